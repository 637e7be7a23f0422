// Shared declarations of the data builder: the build context, text helpers and the entry point
// of every generator (images, fonts, sounds, music, stages, scripts).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "image.h"

// One image the builder writes to data/img, with the cell size its art is addressed by.
struct Sheet {
  Image image;
  int cell_w = 32;
  int cell_h = 32;
  bool opaque = false;
};

struct BuildContext {
  std::string content;                  // the content folder
  std::string out;                      // the data folder
  std::map<std::string, Sheet> sheets;  // data/img files by name
  std::map<std::string, Rgba> palette;  // palette key -> colour
};

// Reports a fault in the sources and ends the build with a failure status.
[[noreturn]] void Fail(const std::string& where, const std::string& what);
std::string ReadText(const std::string& path);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<std::string> SplitLines(const std::string& text);
// Splits on blanks and tabs; a token starting with ';' ends the line (comment).
std::vector<std::string> Tokens(const std::string& line);
// The regular files of a folder with the given extension, sorted by name.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& ext);
void MakeFolder(const std::string& path);
int ToInt(const std::string& token, const std::string& where);
double ToReal(const std::string& token, const std::string& where);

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

// Converts UTF-8 text to CP932 bytes; a character CP932 lacks fails the build.
std::string ToCp932(const std::string& utf8, const std::string& where);
// Removes the files with the given extension from a folder of generated data (never save.dat).
void RemoveGenerated(const std::string& folder, const std::string& ext);

// A background layer drawn by DrawBackgrounds, by file name; null when there is none.
const Image* BackgroundLayer(const std::string& name);
// Writes preview pictures of the built images (title screen, sheets, a play screen with the
// HUD) into a documentation folder.
void WriteDocs(BuildContext& ctx, const std::string& folder);
// Writes the program's icon, drawn from the built images, as <folder>/<N>x<N>/apps/awdn.png for
// the usual desktop sizes (32 to 256).
void WriteIcons(BuildContext& ctx, const std::string& folder);
