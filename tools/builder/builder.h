// Shared declarations of the data builder: the build context, text helpers and the entry point
// of every generator (images, fonts, sounds, music, stages, scripts).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "image.h"
#include "stage/stage_text.h"  // Token, Tokens, TokenTail: one reading of a source line

// One image the builder writes to data/img, with the cell size its art is addressed by.
struct Sheet {
  Image image;
  int cell_w = 32;
  int cell_h = 32;
  bool opaque = false;
};

// The parts of the data a build makes; a build with --only makes some and keeps the others'
// files from the data folder's last complete build.
#define AWDN_BUILD_PARTS(X)  \
  X(kPartScripts, "scripts") \
  X(kPartStages, "stages")   \
  X(kPartImages, "images")   \
  X(kPartSounds, "sounds")   \
  X(kPartMusic, "music")

enum BuildPart {
#define AWDN_PART_ENUM(id, name) id,
  AWDN_BUILD_PARTS(AWDN_PART_ENUM)
#undef AWDN_PART_ENUM
      kPartCount
};

inline constexpr const char* kPartNames[] = {
#define AWDN_PART_NAME(id, name) name,
    AWDN_BUILD_PARTS(AWDN_PART_NAME)
#undef AWDN_PART_NAME
};

struct BuildContext {
  std::string content;                  // the content folder
  std::string out;                      // the folder written: a scratch folder beside the data
  std::string final_out;                // the data folder, as an absolute path
  bool parts[kPartCount] = {};          // the parts this build makes
  std::map<std::string, Sheet> sheets;  // data/img files by name
  std::map<std::string, Rgba> palette;  // palette key -> colour
};

// A fault in the sources or in writing the data: the build stops, the data folder stays as it
// was. `where` is "file:line:column" (or "file" for a whole file), `what` the message.
struct BuildError {
  std::string where;
  std::string what;
};

// Reports a fault: throws a BuildError, which main prints before it ends the build.
[[noreturn]] void Fail(const std::string& where, const std::string& what);
// Sets how source paths are shown in messages: `folder` (the content folder as given) is shown
// as `shown` ("content"), so that a message names "content/stage/0_0.stage:49:17".
void ShowContentAs(const std::string& folder, const std::string& shown);
// A path as messages show it.
std::string ShownPath(const std::string& path);
std::string ReadText(const std::string& path);
// Writes a new file (an existing one, or a link, of that name is removed first).
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// Like WriteBytes; a failure ends the build with the system's reason.
void WriteOrFail(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<std::string> SplitLines(const std::string& text);

// "file:line" of a line and a token of it: "file:line:column".
std::string At(const std::string& where, const Token& t);
// The regular files of a folder with the given extension, sorted by name.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& ext);
void MakeFolder(const std::string& path);
int ToInt(const std::string& token, const std::string& where);
double ToReal(const std::string& token, const std::string& where);
int ToInt(const Token& token, const std::string& where);
double ToReal(const Token& token, const std::string& where);

// Generators, run in this order by main.
void LoadPalette(BuildContext& ctx);
void CreateSheets(BuildContext& ctx);
void DrawArt(BuildContext& ctx);
void DrawFonts(BuildContext& ctx);
void DrawTiles(BuildContext& ctx);
void DrawBackgrounds(BuildContext& ctx);
void WriteSheets(BuildContext& ctx);
void BuildSounds(BuildContext& ctx);
void BuildMusic(BuildContext& ctx);
void BuildStages(BuildContext& ctx);
void BuildScripts(BuildContext& ctx);

// Text rendering with FreeType for glyph sheets, banners and the logo: draws UTF-8 text with its
// top-left pen box at (x, y), pixel height px, filled with a vertical gradient top..bottom and
// an outline of the given width, in the fixed-width face or the proportional one. Returns the
// drawn width.
int DrawText(Image& image, int x, int y, int px, const std::string& utf8, Rgba top, Rgba bottom,
             Rgba outline, int outline_width, bool proportional);
int MeasureText(int px, const std::string& utf8, bool proportional);
// Parses a colour token: a palette key, "#rrggbb" or "#rrggbbaa", optionally followed by "@alpha".
Rgba ParseColour(const BuildContext& ctx, const std::string& token, const std::string& where);
Rgba ParseColour(const BuildContext& ctx, const Token& token, const std::string& where);

// The data folder's output, made atomic (output.cpp): the build writes into a scratch folder
// beside the data folder, which replaces the data folder in one step once everything succeeded.
// Prepares the scratch folder and returns its path; fills ctx.final_out.
std::string StartOutput(BuildContext& ctx, const std::string& data);
// True when the data folder holds a complete build of every part (its completion mark).
bool HasCompleteBuild(const std::string& data);
// Brings over, from the data folder, every file this build does not make: the player's files
// and the generated files of the parts not rebuilt. Then writes the completion mark.
void FinishOutput(const BuildContext& ctx);
// Puts the scratch folder in the data folder's place and removes the old one.
void SwapOutput(const BuildContext& ctx);
// Removes the scratch folder after a failure.
void AbandonOutput(const BuildContext& ctx);
// The completion mark, written last into the data folder.
constexpr const char kBuiltMark[] = ".built";

// Converts UTF-8 text to CP932 bytes; a character CP932 lacks fails the build.
std::string ToCp932(const std::string& utf8, const std::string& where);

// A background layer drawn by DrawBackgrounds, by file name; null when there is none.
const Image* BackgroundLayer(const std::string& name);
// Writes preview pictures of the built images (title screen, sheets, a play screen with the
// HUD) into a documentation folder.
void WriteDocs(BuildContext& ctx, const std::string& folder);
// Writes the program's icon, drawn from the built images, as <folder>/<N>x<N>/apps/awdn.png for
// the usual desktop sizes (32 to 256).
void WriteIcons(BuildContext& ctx, const std::string& folder);
