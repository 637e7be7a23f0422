// Shared set-up of the fuzz targets: a private scratch folder as the working directory (the
// log file goes to /dev/null unless AWDN_FUZZ_LOG is set), the kit started headless, file
// writers, a reader that cuts one fuzz input into parts, and a fresh play world.
#pragma once

#include <cstddef>
#include <cstdint>

// Once per process: makes the scratch folder, enters it and starts the kit without window or
// sound. Every target calls it at the top of its entry.
void FuzzSetUp();
// Writes the bytes to a file under the scratch folder, making its folders.
void FuzzWriteFile(const char* path, const uint8_t* data, size_t size);
void FuzzWriteText(const char* path, const char* text);
// Copies a UTF-8 text as a CP932 file (for the fixed scripts the targets compile).
void FuzzWriteCp932(const char* path, const char* utf8);

// Takes parts off the front of one fuzz input.
struct FuzzInput {
  const uint8_t* data;
  size_t size;
  // A little-endian 16-bit number, 0 when the input has run out.
  uint16_t TakeU16();
  uint8_t TakeU8();
  // The next `n` bytes (fewer when the input is shorter).
  const uint8_t* TakeBytes(size_t n, size_t* taken);
};

// Empties the character table, the task blocks, registrations, the map and the per-game cells,
// as a game start leaves them; the stage scene afterwards.
void FuzzResetWorld();
// A small walled test map of 40 x 20 tiles with a floor, a ledge and a few loose blocks.
void FuzzSmallMap();

// A 24-bit bottom-up BMP file image of w x h pixels; pixel(x, y) gives 0xRRGGBB.
void FuzzWriteBmp(const char* path, int w, int h, uint32_t (*pixel)(int x, int y));

// Plays up to `frames` frames of the play scene while it stays scene 11. Every `full_every`-th
// frame (and the last) is the whole play scene; the others leave out the full-screen drawing
// (backgrounds, tile map, HUD, fade), which costs most of a frame and reads no outside data.
// Stops early after two seconds: busy scripts are slow by design, not hung.
void FuzzPlayFrames(int frames, int full_every);
