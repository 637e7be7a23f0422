// Shared set-up of the stage tests: a scratch working directory with a data folder, writers for
// map bitmaps and CP932 text files, a fresh world, recorded music requests and the log.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rgb {
  int r, g, b;
};

// Writes a 24-bit bottom-up BMP of w x h pixels; pixel(x, y) gives the colour, y = 0 on top.
void WriteBmp(const std::string& path, int w, int h, const std::function<Rgb(int, int)>& pixel);
// Writes the bytes as they are (CP932 text is given in escapes).
void WriteBytes(const std::string& path, const std::string& bytes);
// Writes a 32-bit PNG with alpha; pixel(x, y) gives 0xAARRGGBB.
void WritePng(const std::string& path, int w, int h,
              const std::function<uint32_t(int, int)>& pixel);
// The whole log file of the run.
std::string ReadLog();
// CP932 bytes of a UTF-8 text.
std::string Cp932(const char* utf8);

// Colours of the test sysb.png (0xRRGGBB): gauge parts and weapon frames; weapon icon i is
// IconColour(i). Borders and the weapon overlay are transparent.
constexpr uint32_t kEmptyColour = 0x0000ff;
constexpr uint32_t kCurrentColour = 0x00ff00;
constexpr uint32_t kLostColour = 0xff0000;
// The second piece of the boss gauge has its own shades.
constexpr uint32_t kEmptyColour2 = 0x0000fe;
constexpr uint32_t kCurrentColour2 = 0x00fe00;
constexpr uint32_t kLostColour2 = 0xfe0000;
constexpr uint32_t kSelectedColour = 0xffff00;
constexpr uint32_t kUnselectedColour = 0xff00ff;
constexpr uint32_t kClearColour = 0x010203;
inline uint32_t IconColour(int i) {
  return static_cast<uint32_t>((20 + 15 * i) << 16) | 0x64c8;
}
// Colour of glyph `code` in the test fontb.png; each 24 x 24 cell is filled with it.
inline uint32_t GlyphColour(unsigned char code) {
  return (code << 16) | 0x8040;
}
// Writes and loads the test sysb.png and fontb.png once; sets sysb_image and fontb_image.
void LoadHudImages();
// Fills the back buffer with kClearColour.
void ClearScreen();

// One music request made by a stage's settings: "stop", "play" or "load <path>".
extern std::vector<std::string> music_requests;

class StageTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Makes the named script files the character kinds (each runs "#script 0" .. "#end").
  void CompileKinds(const std::vector<std::string>& names);
  // Writes a stage's three files; the map's pixel (x, y) is (x % 7, y % 5, (x + y) % 11).
  void WriteStage(int world, int stage, int w, int h, const std::string& myc,
                  const std::string& mys);
  // Characters of the live list in order.
  std::vector<int32_t> LiveCharacters() const;
  size_t log_mark_ = 0;
  // Log lines written since SetUp.
  std::string NewLog() const;
};
