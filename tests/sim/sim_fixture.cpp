// The simulation test world: kit start-up, world reset between tests and test images.
#include "sim_fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "kit/kit.h"
#include "script/script.h"
#include "world/assets.h"
#include "state/snapshot.h"

namespace {

class KitEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    kit_options.headless = true;
    kit_options.unpaced = true;
    OpenScreen(kScreenWidth, kScreenHeight, 32, 60);
    ASSERT_EQ(StartLibrary(), 0);
  }
  void TearDown() override { StopLibrary(); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

using PixelFn = unsigned (*)(int x, int y, unsigned a, unsigned b);
// A PixelFn result for a wholly transparent pixel; any other result is an opaque 0xRRGGBB.
constexpr unsigned kClearPixel = 0x01000000u;

// Writes a w x h PNG whose pixels come from fn and loads it. Each distinct image gets its
// own file, because the kit reuses the handle of a path it has already loaded.
int WriteAndLoad(const std::string& name, int w, int h, PixelFn fn, unsigned a, unsigned b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return -1;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const unsigned rgb = fn(x, y, a, b);
      row[x] = rgb == kClearPixel ? 0u : 0xFF000000u | rgb;
    }
  }
  // Per process, so that test programs run in parallel never read each other's half-written files.
  const std::string path =
      std::string(AWDN_BINARY_DIR) + "/sim_test_" + std::to_string(getpid()) + "_" + name + ".png";
  const int saved = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (saved != 0) return -1;
  const int handle = LoadImage(path.c_str(), 0);
  std::remove(path.c_str());  // the kit keeps the pixels it loaded
  return handle;
}

unsigned Solid(int, int, unsigned a, unsigned) {
  return a;
}
unsigned Split(int x, int, unsigned a, unsigned b) {
  return x < 16 ? a : b;
}
unsigned Pattern(int x, int y, unsigned, unsigned) {
  return (static_cast<unsigned>(x % 256) << 16) | (static_cast<unsigned>(x / 256 * 64) << 8) |
         static_cast<unsigned>(y % 256);
}

// Colour a, except one clear pixel at (100, 100).
unsigned Holed(int x, int y, unsigned a, unsigned) {
  return x == 100 && y == 100 ? kClearPixel : a;
}

// Clear in the top third, gaps of one pixel in five down to half height, colour a below;
// b is the height.
unsigned Ridge(int x, int y, unsigned a, unsigned b) {
  const int h = static_cast<int>(b);
  if (y < h / 3) return kClearPixel;
  if (y < h / 2 && (x + y) % 5 == 0) return kClearPixel;
  return a;
}

}  // namespace

int SolidImage(unsigned rgb, int w, int h) {
  char name[64];
  std::snprintf(name, sizeof name, "solid_%06x_%dx%d", rgb, w, h);
  return WriteAndLoad(name, w, h, Solid, rgb, 0);
}

int SplitImage(unsigned left, unsigned right) {
  char name[64];
  std::snprintf(name, sizeof name, "split_%06x_%06x", left, right);
  return WriteAndLoad(name, 32, 32, Split, left, right);
}

int PatternImage() {
  return WriteAndLoad("pattern", 960, 540, Pattern, 0, 0);
}
int HoledScreenImage(unsigned rgb) {
  char name[64];
  std::snprintf(name, sizeof name, "holed_%06x", rgb);
  return WriteAndLoad(name, 960, 540, Holed, rgb, 0);
}
int RidgeImage(unsigned rgb, int w, int h) {
  char name[64];
  std::snprintf(name, sizeof name, "ridge_%06x_%dx%d", rgb, w, h);
  return WriteAndLoad(name, w, h, Ridge, rgb, static_cast<unsigned>(h));
}
int PatternX(unsigned rgb) {
  return static_cast<int>(((rgb >> 8) & 0xFF) / 64 * 256 + (rgb >> 16));
}
int PatternY(unsigned rgb) {
  return static_cast<int>(rgb & 0xFF);
}

void SimTest::SetUp() {
  ResetGameState();
  map_width = 40;
  map_height = 20;
  std::memset(shot_sheet, 0, sizeof shot_sheet);
  std::memset(block_sheet, 0, sizeof block_sheet);
  std::memset(backblock_sheet, 0, sizeof backblock_sheet);
  BuildWorkingLists();
  ClearScreen();
}

void SimTest::TearDown() {
  ResetGameState();
}

int32_t SimTest::Spawn(float x, float y, uint32_t attributes, int32_t half_width,
                       int32_t half_height) {
  const int32_t i = CreateCharacter();
  EXPECT_GE(i, 0);
  if (i < 0) return 0;
  Character& c = characters[i];
  c.pos_x = c.prev_x = x;
  c.pos_y = c.prev_y = y;
  c.attributes = attributes;
  c.half_width = half_width;
  c.half_height = half_height;
  c.task_block = AllocTaskBlock();
  return i;
}

void SimTest::Frames(int n) {
  for (int i = 0; i < n; ++i) UpdateGameFrame();
}

void SimTest::ClearScreen() {
  SetBlend(0, 255);
  DrawRectangle(0, 0, kScreenWidth, kScreenHeight, MakeColor(0, 0, 0), 1);
}

unsigned SimTest::Pixel(int x, int y) {
  return ReadBackBufferPixel(x, y) & 0xFFFFFF;
}
