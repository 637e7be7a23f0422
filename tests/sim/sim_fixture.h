// A small hand-made play world for the simulation tests: the kit started headless, a blank
// map, characters made directly, and solid or patterned test images written as PNG files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "sim/sim.h"
#include "world/world.h"

// 0xRRGGBB colours used by the drawing tests.
constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kCyan = 0x00FFFF;
constexpr unsigned kGreen = 0x00FF00;
constexpr unsigned kBlue = 0x0000FF;
constexpr unsigned kBlack = 0x000000;

// An image handle of w x h pixels of one opaque colour.
int SolidImage(unsigned rgb, int w = 32, int h = 32);
// A 32 x 32 image whose left half is `left` and right half `right`.
int SplitImage(unsigned left, unsigned right);
// A 960 x 540 image whose pixel (x, y) encodes x and y (see PatternX / PatternY).
int PatternImage();
// A 960 x 540 image of one opaque colour with a single clear pixel at (100, 100).
int HoledScreenImage(unsigned rgb);
// A w x h image like a far ridge: clear in its top third, then rows with clear gaps down to
// half height, and opaque `rgb` below.
int RidgeImage(unsigned rgb, int w, int h);
int PatternX(unsigned rgb);
int PatternY(unsigned rgb);

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A live character with a task block and no task, at (x, y) standing still.
  int32_t Spawn(float x, float y, uint32_t attributes, int32_t half_width = 16,
                int32_t half_height = 16);
  Character& C(int32_t i) { return characters[i]; }
  // Runs UpdateGameFrame n times.
  void Frames(int n);
  // Fills the back buffer black with blending off.
  void ClearScreen();
  unsigned Pixel(int x, int y);
};
