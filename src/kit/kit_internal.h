// State shared between the kit's source files: the back buffer, the image table, the
// current blend, the SDL objects and the per-pass input snapshot. Not for game code.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "kit/kit.h"

// ---- Back buffer ------------------------------------------------------------------------
extern uint32_t back_buffer[kScreenHeight * kScreenWidth];  // 0x00RRGGBB

// ---- Images: pixel sheets and the handles that cut rectangles out of them ----------------
constexpr int kMaxSheets = 512;
constexpr int kMaxImages = 16384;
// What a whole sheet row holds, for drawing with the image's alpha: a clear row changes no
// pixel in any blend mode and is skipped; an opaque row blends exactly as without alpha.
enum RowAlpha : uint8_t { kRowMixed, kRowClear, kRowOpaque };
constexpr int kAlphaGroup = 8;
inline int AlphaGroups(int w) {
  return (w + kAlphaGroup - 1) / kAlphaGroup;
}
struct ImageSheet {
  uint32_t* pixels;  // 0xAARRGGBB, straight alpha, row by row; nullptr = free
  int w, h;
  bool opaque;         // every pixel has alpha 255: drawn as a plain copy, with the same result
  uint8_t* row_alpha;  // RowAlpha of each row, h of them (nullptr for an opaque sheet)
  // RowAlpha of each group of kAlphaGroup pixels of each row, counted from the sheet's left edge,
  // AlphaGroups(w) per row (the last may be narrower); nullptr for an opaque sheet.
  uint8_t* group_alpha;
  char path[256];  // the CP932 path it was loaded from, for reuse of single images
  bool pending;    // preloaded, pixels not taken over yet: w and h are set, pixels nullptr
  int job;         // the preload job of a pending sheet
};
struct ImageEntry {
  int sheet;  // index into image_sheets, -1 = free
  int x, y, w, h;
};
extern ImageSheet image_sheets[kMaxSheets];
extern ImageEntry image_entries[kMaxImages];
// The entry of a drawable handle, or nullptr for 0, -1 and anything not loaded.
const ImageEntry* FindImage(int handle);

// ---- Blending -------------------------------------------------------------------------------
// The blend kinds the rasteriser implements; every mode number maps to one of them.
enum BlendKind { kBlendCopy, kBlendAlpha, kBlendAdd, kBlendInvert, kBlendAdd4 };
struct BlendState {
  BlendKind kind;
  int opacity;  // 0..255
};
extern BlendState blend_state;
// True when the processor has 256-bit integer vectors and the copy-mode paths use them; tests
// turn it off to check the four-pixel paths.
extern bool kit_wide_blend;
// Blends one row of source pixels (stepping `step` = +1 or -1 through src) onto dst.
// `use_alpha` false treats every source pixel as opaque.
void BlendRow(uint32_t* dst, const uint32_t* src, int count, int step, bool use_alpha);
// Copy mode over an opaque layer: each dst pixel becomes `over` blended by its alpha onto
// `under`, as copying `under` and then blending `over` onto it would give, in one pass.
void BlendRowOverOpaque(uint32_t* dst, const uint32_t* under, const uint32_t* over, int count);
// The same where over[0] starts an alpha group of its sheet row and groups[k] is the RowAlpha of
// the group over[8k] starts: opaque groups are copied from over and clear ones from under
// without reading the other layer.
void BlendGroupsOverOpaque(uint32_t* dst, const uint32_t* under, const uint32_t* over, int count,
                           const uint8_t* groups);
// Blends one solid colour over a run of pixels with coverage 255.
void BlendFill(uint32_t* dst, int count, uint32_t color);
// Blends one colour over a run of pixels with per-pixel coverage 0..255.
void BlendCoverage(uint32_t* dst, const uint8_t* coverage, int count, uint32_t color);

// ---- SDL objects ----------------------------------------------------------------------------
struct KitSdl {
  bool started;
  bool audio_open;
  bool quit;  // a quit request or a closed window was seen
  SDL_Window* window;
  SDL_Renderer* renderer;
  SDL_Texture* texture;
  bool vsync;
  Uint64 last_present;  // performance counter at the last paced present
};
extern KitSdl kit_sdl;

// ---- Input snapshot -------------------------------------------------------------------------
void OpenInputDevices();
void CloseInputDevices();
// Handles the input-related SDL events (controllers plugged in or out).
void HandleInputEvent(const SDL_Event& event);

// ---- Sound and text life cycle -------------------------------------------------------------
void OpenSoundDevice();
void CloseSoundDevice();

// ---- Final mix (audio thread) ---------------------------------------------------------------
// Effects play at this fraction of their own level, so that several at once and the music
// still fit under full scale; the limiter catches the rare pile-up that does not.
constexpr float kEffectHeadroom = 0.3f;     // -10.5 dB
constexpr float kLimitThreshold = 0.8913f;  // -1 dBFS: the loudest sample the output holds
constexpr float kLimitHoldSeconds = 0.02f;
constexpr float kLimitReleaseSeconds = 0.15f;

// One playing effect: interleaved 16-bit frames in the output's channel count.
struct MixVoice {
  const int16_t* samples;  // nullptr = silent
  int frames;
  int pos;     // next frame to play
  float gain;  // 0..1, the effect's volume times the headroom
};
struct PeakLimiter {
  float cut;  // how far the gain in force is below 1 (0 = the sum passes as it is)
  int hold;   // frames left before the gain may rise again
  int hold_frames;
  float keep;  // share of the cut left after each frame once the hold is over
};
void ResetLimiter(PeakLimiter* limiter, int rate);
// Adds the voices to the music already in `stream` (`frames` interleaved frames of
// `channels` 16-bit samples), limits the sum and writes it back; voices advance and stop at
// their end.
void MixFinal(int16_t* stream, int frames, int channels, MixVoice* voices, int voice_count,
              PeakLimiter* limiter);
void CloseTextFonts();
// Draws the debug print area over the back buffer (called by PresentFrame).
void DrawDebugText();

// ---- Text helpers ---------------------------------------------------------------------------
// True for the first byte of a two-byte CP932 character.
bool IsCp932LeadByte(unsigned char byte);
// Adds the game-controller mappings of an SDL mapping file (gamecontrollerdb.txt in the game
// folder) once the controller subsystem runs. Returns the mappings added, 0 when there is no such
// file, -1 for a file that cannot be used; a file that is there always gets a log line.
int LoadPadMappings(const char* path);

// The largest image side the loaders accept.
constexpr int kMaxImageSide = 4096;
// True when the file is a PNG or BMP whose header gives a size within kMaxImageSide; logs why not.
bool ImageHeaderAcceptable(const char* utf8_path);
// Why the file's header is refused (as ImageHeaderAcceptable would log it), or nullptr; logs
// nothing, so it may run on any thread.
const char* ImageHeaderProblem(const char* utf8_path, int* w = nullptr, int* h = nullptr);

// ---- Sheet decoding (image_decode.cpp) ----------------------------------------------------
// A sheet decoded into its final form, before it takes a slot of the table.
struct DecodedSheet {
  uint32_t* pixels;  // as ImageSheet::pixels; its own mapping
  int w, h;
  bool opaque;
  uint8_t* row_alpha;
  uint8_t* group_alpha;
};
// Decodes an image file straight into a DecodedSheet; false (and nothing kept) when it cannot.
// Logs nothing and touches no table, so it may run on any thread.
bool DecodeSheetFile(const char* utf8_path, DecodedSheet* out);
// Frees a decoded sheet that will not go into the table.
void DiscardDecodedSheet(DecodedSheet* sheet);
// Puts a decoded sheet into a free slot of the table under its CP932 path and returns the slot;
// -1 (the sheet discarded) when the table is full or the path is already loaded.
int InstallSheet(const char* path, DecodedSheet* decoded);
bool SheetIsLoaded(const char* path);
// The file name a sheet's CP932 path stands for, in UTF-8 with '/' for '\\'; false when the path
// is too long for the table or has no UTF-8 form.
bool SheetFileName(const char* path, char* utf8, size_t size);
// Preload jobs (image_decode.cpp): the job still open for `path` that no load asked for, or -1;
// a load asking for it (its size from the header comes back); and its result once decoded,
// waiting for it if the helper thread has it (false: not decodable after all).
int PreloadJobFor(const char* path);
void RequestPreloadJob(int job, const char* what, int* w, int* h);
bool FinishPreloadJob(int job, DecodedSheet* sheet, const char** what);
// Gives every waiting sheet its pixels (images.cpp).
void FinishPendingSheets();
