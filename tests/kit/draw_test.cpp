// Drawing into the back buffer and reading it back: rectangles, image parts, mirrored,
// rotated and scaled images, the transparent flag and the blend modes.
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "test_files.h"

namespace {

constexpr unsigned kBackground = 0x6496C8;  // (100, 150, 200)

// Distinct opaque colours per pixel position: (x * 40, y * 40, 7).
uint32_t Cell(int x, int y) {
  return 0xFF000000u | (x * 40u) << 16 | (y * 40u) << 8 | 7u;
}

class DrawTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = TestFolder();
    SetBlend(0, 255);
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kBackground, 1);
  }
  // A w x h image of Cell colours.
  int CellImage(const char* name, int w, int h) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) pixels.push_back(Cell(x, y));
    }
    return LoadImage(WritePng(folder_, name, w, h, pixels).c_str(), 0);
  }
  int SolidImage(const char* name, uint32_t argb) {
    return LoadImage(WritePng(folder_, name, 1, 1, {argb}).c_str(), 0);
  }
  std::string folder_;
};

TEST_F(DrawTest, FilledRectangleExcludesItsEndCoordinates) {
  DrawRectangle(10, 20, 14, 23, 0xFF0000, 1);
  EXPECT_EQ(ReadBackBufferPixel(10, 20), 0xFF0000u);
  EXPECT_EQ(ReadBackBufferPixel(13, 22), 0xFF0000u);
  EXPECT_EQ(ReadBackBufferPixel(14, 20), kBackground);
  EXPECT_EQ(ReadBackBufferPixel(10, 23), kBackground);
  EXPECT_EQ(ReadBackBufferPixel(9, 20), kBackground);
  EXPECT_EQ(ReadBackBufferPixel(10, 19), kBackground);
}

TEST_F(DrawTest, OutlineRectangleDrawsOnlyTheBorder) {
  DrawRectangle(10, 10, 15, 14, 0x00FF00, 0);
  for (int x = 10; x < 15; ++x) {
    EXPECT_EQ(ReadBackBufferPixel(x, 10), 0x00FF00u) << x;
    EXPECT_EQ(ReadBackBufferPixel(x, 13), 0x00FF00u) << x;
  }
  for (int y = 11; y < 13; ++y) {
    EXPECT_EQ(ReadBackBufferPixel(10, y), 0x00FF00u);
    EXPECT_EQ(ReadBackBufferPixel(14, y), 0x00FF00u);
    for (int x = 11; x < 14; ++x) EXPECT_EQ(ReadBackBufferPixel(x, y), kBackground);
  }
  EXPECT_EQ(ReadBackBufferPixel(15, 10), kBackground);
  EXPECT_EQ(ReadBackBufferPixel(10, 14), kBackground);
}

TEST_F(DrawTest, OutlineBlendsEachCornerOnce) {
  SetBlend(2, 255);
  DrawRectangle(0, 0, 3, 3, 0x010101, 0);
  EXPECT_EQ(ReadBackBufferPixel(0, 0), kBackground + 0x010101u);
  EXPECT_EQ(ReadBackBufferPixel(2, 2), kBackground + 0x010101u);
  EXPECT_EQ(ReadBackBufferPixel(1, 1), kBackground);
}

TEST_F(DrawTest, RectanglesAreClippedToTheScreen) {
  DrawRectangle(-50, -50, 2, 2, 0x123456, 1);
  DrawRectangle(958, 538, 5000, 5000, 0x654321, 1);
  DrawRectangle(-100, 100, -10, 200, 0xFFFFFF, 1);  // wholly outside
  EXPECT_EQ(ReadBackBufferPixel(0, 0), 0x123456u);
  EXPECT_EQ(ReadBackBufferPixel(1, 1), 0x123456u);
  EXPECT_EQ(ReadBackBufferPixel(2, 2), kBackground);
  EXPECT_EQ(ReadBackBufferPixel(959, 539), 0x654321u);
  EXPECT_EQ(ReadBackBufferPixel(0, 150), kBackground);
}

TEST_F(DrawTest, ImagePartShowsTheAskedRectangle) {
  const int image = CellImage("cells.png", 4, 4);
  ASSERT_GT(image, 0);
  DrawImagePart(100, 100, 1, 2, 2, 2, image, 0);
  EXPECT_EQ(ReadBackBufferPixel(100, 100), Cell(1, 2) & 0xFFFFFF);
  EXPECT_EQ(ReadBackBufferPixel(101, 100), Cell(2, 2) & 0xFFFFFF);
  EXPECT_EQ(ReadBackBufferPixel(101, 101), Cell(2, 3) & 0xFFFFFF);
  EXPECT_EQ(ReadBackBufferPixel(102, 100), kBackground);
  EXPECT_EQ(ReadBackBufferPixel(100, 102), kBackground);
}

TEST_F(DrawTest, ImagePartReachingOutsideTheImageDrawsOnlyTheInside) {
  const int image = CellImage("cells.png", 4, 4);
  DrawImagePart(100, 100, 3, -1, 3, 3, image, 0);
  EXPECT_EQ(ReadBackBufferPixel(100, 100), kBackground);  // source row -1
  EXPECT_EQ(ReadBackBufferPixel(100, 101), Cell(3, 0) & 0xFFFFFF);
  EXPECT_EQ(ReadBackBufferPixel(101, 101), kBackground);  // source column 4
}

TEST_F(DrawTest, MirroredPartIsFlippedLeftToRight) {
  const int image = CellImage("cells.png", 4, 4);
  DrawImagePart(100, 100, 1, 0, 3, 1, image, 0, 1);
  EXPECT_EQ(ReadBackBufferPixel(100, 100), Cell(3, 0) & 0xFFFFFF);
  EXPECT_EQ(ReadBackBufferPixel(101, 100), Cell(2, 0) & 0xFFFFFF);
  EXPECT_EQ(ReadBackBufferPixel(102, 100), Cell(1, 0) & 0xFFFFFF);
  // Clipped at the screen's left edge: the visible columns keep their mirrored colours.
  DrawImagePart(-1, 200, 0, 0, 4, 1, image, 0, 1);
  EXPECT_EQ(ReadBackBufferPixel(0, 200), Cell(2, 0) & 0xFFFFFF);
  EXPECT_EQ(ReadBackBufferPixel(2, 200), Cell(0, 0) & 0xFFFFFF);
}

TEST_F(DrawTest, WholeImageClippedAtEveryEdge) {
  const int image = CellImage("cells.png", 4, 4);
  DrawImage(-2, -3, image, 0);
  DrawImage(958, 537, image, 0);
  EXPECT_EQ(ReadBackBufferPixel(0, 0), Cell(2, 3) & 0xFFFFFF);
  EXPECT_EQ(ReadBackBufferPixel(959, 539), Cell(1, 2) & 0xFFFFFF);
}

TEST_F(DrawTest, TransparentFlagUsesThePngAlpha) {
  const int image =
      LoadImage(WritePng(folder_, "holes.png", 2, 1, {0x00FF0000u, 0xFF00FF00u}).c_str(), 0);
  DrawImage(10, 10, image, 1);
  EXPECT_EQ(ReadBackBufferPixel(10, 10), kBackground);
  EXPECT_EQ(ReadBackBufferPixel(11, 10), 0x00FF00u);
  DrawImage(10, 20, image, 0);
  EXPECT_EQ(ReadBackBufferPixel(10, 20), 0xFF0000u);
}

TEST_F(DrawTest, MissingHandlesDrawNothing) {
  EXPECT_EQ(LoadImage((folder_ + "/missing.png").c_str(), 0), -1);
  for (int handle : {-1, 0, 99999}) {
    DrawImage(0, 0, handle, 0);
    DrawImagePart(0, 0, 0, 0, 10, 10, handle, 0);
    DrawImageRotated(10, 10, 1.0, 0.5, handle, 0, 0);
  }
  const uint32_t* pixels = BackBufferPixels();
  for (int i = 0; i < 20 * kScreenWidth; ++i) ASSERT_EQ(pixels[i], kBackground) << i;
}

TEST_F(DrawTest, GridCellsRunRowByRow) {
  const std::string path = WritePng(folder_, "grid.png", 4, 4, [] {
    std::vector<uint32_t> p;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) p.push_back(Cell(x, y));
    }
    return p;
  }());
  int cells[4];
  ASSERT_EQ(LoadImageGrid(path.c_str(), 4, 2, 2, 2, 2, cells, 0), 0);
  const int expected_corner[4][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
  for (int i = 0; i < 4; ++i) {
    int w = 0, h = 0;
    GetImageSize(cells[i], &w, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    DrawImage(50 * i, 0, cells[i], 0);
    EXPECT_EQ(ReadBackBufferPixel(50 * i, 0),
              Cell(expected_corner[i][0], expected_corner[i][1]) & 0xFFFFFF);
    EXPECT_EQ(ReadBackBufferPixel(50 * i + 1, 1),
              Cell(expected_corner[i][0] + 1, expected_corner[i][1] + 1) & 0xFFFFFF);
  }
  int too_many[5] = {7, 7, 7, 7, 7};
  EXPECT_EQ(LoadImageGrid(path.c_str(), 5, 2, 3, 2, 2, too_many, 0), -1);
  for (int handle : too_many) EXPECT_EQ(handle, -1);
  const int big = std::numeric_limits<int>::max();
  EXPECT_EQ(LoadImageGrid(path.c_str(), 4, big, 2, big, 2, cells, 0), -1);
  EXPECT_EQ(LoadImageGrid(path.c_str(), 4, 2, big, 2, big, cells, 0), -1);
}

// A row of an image cut from a sheet is opaque when its own pixels are, whatever the rest of
// the sheet's row holds: cells of 12 x 3 from a 48 x 3 sheet whose row 0 is opaque left of
// x = 32, row 1 opaque but for one soft pixel at x = 5, and row 2 clear right of x = 24.
TEST_F(DrawTest, ImageRowsAreOpaqueByTheirOwnPixels) {
  std::vector<uint32_t> p;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 48; ++x) {
      const bool clear = (y == 0 && x >= 32) || (y == 2 && x >= 24);
      const uint32_t alpha = clear ? 0u : (y == 1 && x == 5) ? 0x80u : 0xFFu;
      p.push_back(alpha << 24 | (Cell(x % 6, y) & 0xFFFFFF));
    }
  }
  int cells[4];
  ASSERT_EQ(
      LoadImageGrid(WritePng(folder_, "rows.png", 48, 3, p).c_str(), 4, 4, 1, 12, 3, cells, 0), 0);
  // Cell k covers x = 12k .. 12k + 11.
  const bool want[4][3] = {
      {true, false, true}, {true, true, true}, {false, true, false}, {false, true, false}};
  for (int k = 0; k < 4; ++k) {
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(ImageRowIsOpaque(cells[k], row), want[k][row]) << "cell " << k << " row " << row;
    }
  }
  EXPECT_FALSE(ImageRowIsOpaque(cells[0], 3));
  EXPECT_FALSE(ImageRowIsOpaque(cells[0], -1));
  EXPECT_FALSE(ImageRowIsOpaque(0, 0));
}

// The spans of a row that covered cells leave, for cells 32 wide as the tile grid lays them:
// slots 0 and 1 on the same column at x = -16 (a column drawn twice), then one column each.
TEST(UncoveredSpans, AreThePartsOfTheRowNoCoveredCellTouches) {
  static CoveredCells covered;
  covered.cell_x[0] = -16;
  for (int k = 1; k < kCoverCells; ++k) covered.cell_x[k] = -16 + 32 * (k - 1);
  covered.cell_w = 32;
  const struct {
    uint32_t cells;
    std::vector<std::pair<int, int>> want;
  } cases[] = {
      {0u, {{0, 960}}},
      {~0u, {}},
      {1u, {{16, 960}}},       // half off the left edge
      {0b11u, {{16, 960}}},    // the column drawn twice
      {1u << 31, {{0, 944}}},  // reaching past the right edge
      {1u << 2, {{0, 16}, {48, 960}}},
      {0b1010u, {{16, 48}, {80, 960}}},
      {0b10110u, {{48, 80}, {112, 960}}},
  };
  for (const auto& c : cases) {
    covered.rows[7] = c.cells;
    int spans[kCoverCells + 1][2];
    const int count = UncoveredSpans(covered, 7, spans);
    std::vector<std::pair<int, int>> got;
    for (int i = 0; i < count; ++i) got.emplace_back(spans[i][0], spans[i][1]);
    EXPECT_EQ(got, c.want) << std::hex << c.cells;
  }
  // Cells at the far ends of the int range cover nothing on screen.
  int spans[kCoverCells + 1][2];
  covered.rows[7] = 0b11u;
  for (int x : {std::numeric_limits<int>::max() - 5, std::numeric_limits<int>::min()}) {
    covered.cell_x[0] = covered.cell_x[1] = x;
    ASSERT_EQ(UncoveredSpans(covered, 7, spans), 1) << x;
    EXPECT_EQ(spans[0][0], 0);
    EXPECT_EQ(spans[0][1], kScreenWidth);
  }
}

TEST_F(DrawTest, LoadingTheSameImageAgainGivesTheSameHandle) {
  const int first = CellImage("cells.png", 4, 4);
  const int again = LoadImage((folder_ + "/cells.png").c_str(), 0);
  EXPECT_EQ(first, again);
}

// Rotations, scales and mirroring: each case names screen pixels and the source cell they show
// (or -1 for untouched) for a 4 x 2 image centred at (200, 200).
struct RotationCase {
  const char* name;
  double scale, radians;
  int mirrored;
  struct Probe {
    int x, y, src_x, src_y;
  } probes[4];
};

class RotationTest : public DrawTest, public testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTest, ShowsTheExpectedSourcePixels) {
  const RotationCase& c = GetParam();
  const int image = CellImage("wide.png", 4, 2);
  DrawImageRotated(200, 200, c.scale, c.radians, image, 0, c.mirrored);
  for (const auto& p : c.probes) {
    const unsigned expected = p.src_x < 0 ? kBackground : Cell(p.src_x, p.src_y) & 0xFFFFFF;
    EXPECT_EQ(ReadBackBufferPixel(p.x, p.y), expected) << c.name << " at " << p.x << "," << p.y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RotationTest,
    testing::Values(
        RotationCase{"upright",
                     1.0,
                     0.0,
                     0,
                     {{198, 199, 0, 0}, {201, 200, 3, 1}, {197, 199, -1, 0}, {198, 201, -1, 0}}},
        // A quarter turn clockwise: the top-left corner goes to the top right.
        RotationCase{"quarter",
                     1.0,
                     M_PI / 2,
                     0,
                     {{200, 198, 0, 0}, {199, 198, 0, 1}, {199, 201, 3, 1}, {201, 198, -1, 0}}},
        RotationCase{"half",
                     1.0,
                     M_PI,
                     0,
                     {{201, 200, 0, 0}, {198, 199, 3, 1}, {198, 200, 3, 0}, {202, 200, -1, 0}}},
        RotationCase{"mirrored",
                     1.0,
                     0.0,
                     1,
                     {{198, 199, 3, 0}, {201, 199, 0, 0}, {200, 200, 1, 1}, {202, 199, -1, 0}}},
        RotationCase{"mirrored quarter",
                     1.0,
                     M_PI / 2,
                     1,
                     {{200, 198, 3, 0}, {199, 201, 0, 1}, {200, 201, 0, 0}, {198, 198, -1, 0}}},
        RotationCase{"double",
                     2.0,
                     0.0,
                     0,
                     {{196, 198, 0, 0}, {197, 199, 0, 0}, {203, 201, 3, 1}, {204, 199, -1, 0}}},
        RotationCase{"full turn",
                     1.0,
                     2 * M_PI,
                     0,
                     {{198, 199, 0, 0}, {201, 200, 3, 1}, {197, 199, -1, 0}, {202, 200, -1, 0}}}),
    [](const testing::TestParamInfo<RotationCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) ch = ch == ' ' ? '_' : ch;
      return name;
    });

TEST_F(DrawTest, RotatedImageFarOffScreenOrNonPositiveScaleIsSafe) {
  const int image = CellImage("cells.png", 4, 4);
  DrawImageRotated(-100000, 300, 1.0, 0.3, image, 0, 0);
  DrawImageRotated(300, 300, 0.0, 0.3, image, 0, 0);
  DrawImageRotated(300, 300, -2.0, 0.3, image, 0, 0);
  DrawImageRotated(300, 300, 1.0, NAN, image, 0, 0);
  EXPECT_EQ(ReadBackBufferPixel(300, 300), kBackground);
  DrawImageRotated(300, 300, 1e-9, 0.3, image, 0, 1);   // far below a pixel
  DrawImageRotated(480, 270, 500.0, 0.7, image, 0, 0);  // covers the whole screen, clipped
  EXPECT_NE(ReadBackBufferPixel(0, 0), kBackground);
}

// Blend modes on known colours: an opaque source pixel over the background (100, 150, 200).
struct BlendCase {
  int mode, param;
  uint32_t source;  // 0xAARRGGBB
  unsigned expected;
};

class BlendTest : public DrawTest, public testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, ImagePixel) {
  const BlendCase& c = GetParam();
  const int image = SolidImage("pixel.png", c.source);
  SetBlend(c.mode, c.param);
  DrawImage(5, 5, image, 1);
  EXPECT_EQ(ReadBackBufferPixel(5, 5), c.expected) << std::hex << ReadBackBufferPixel(5, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BlendTest,
    testing::Values(BlendCase{0, 10, 0xFFC86432, 0xC86432},   // copy ignores the parameter
                    BlendCase{1, 128, 0xFFC86432, 0x967D7D},  // (150, 125, 125)
                    BlendCase{1, 255, 0x80C86432, 0x967D7D},  // half alpha in the image itself
                    BlendCase{1, 0, 0xFFC86432, kBackground},
                    BlendCase{2, 128, 0xFFC86432, 0xC8C8E1},     // (200, 200, 225)
                    BlendCase{2, 255, 0xFFC86432, 0xFFFAFA},     // red saturates
                    BlendCase{15, 128, 0xFFC86432, 0xC8C8E1},    // half additive maps to additive
                    BlendCase{10, 255, 0xFFC86432, 0x379BCD},    // inverted (55, 155, 205)
                    BlendCase{10, 128, 0xFFC86432, 0x4D99CB},    // (77, 153, 203)
                    BlendCase{13, 255, 0xFF14283C, 0xB4FFFF},    // (180, 310, 440) saturated
                    BlendCase{13, 64, 0xFF14283C, 0x78BEFF},     // 4 x (5, 10, 15) added
                    BlendCase{40, 128, 0xFFC86432, 0x967D7D}));  // out of range: alpha

TEST_F(DrawTest, RectanglesFollowTheBlendMode) {
  SetBlend(1, 128);
  DrawRectangle(0, 0, 2, 2, 0xC86432, 1);
  EXPECT_EQ(ReadBackBufferPixel(1, 1), 0x967D7Du);
  SetBlend(13, 64);
  DrawRectangle(4, 0, 6, 2, 0x14283C, 1);
  EXPECT_EQ(ReadBackBufferPixel(4, 0), 0x78BEFFu);
}

TEST_F(DrawTest, ExtremeCoordinatesDrawNothingAndStaySafe) {
  const int image = CellImage("cells.png", 4, 4);
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  for (int v : {kMax, kMin, kMax - 2, kMin + 2}) {
    DrawImage(v, 10, image, 1);
    DrawImage(10, v, image, 1);
    DrawImagePart(10, 10, v, 0, 4, 4, image, 1, 1);
    DrawImagePart(10, 10, 0, 0, v, 4, image, 1, 0);
    DrawImagePart(v, v, 0, 0, 4, 4, image, 1, 1);
    DrawImageRotated(v, 10, 1.5, 0.5, image, 1, 0);
    DrawImageRotated(10, v, 1.0, 0.0, image, 1, 0);
    DrawRectangle(v, 10, 20, 20, 0xFFFFFF, 0);
    DrawRectangle(10, 10, v, v, 0xFFFFFF, 0);
    DrawText(v, 10, "X", 0xFFFFFF, 0xFF0000);
  }
  // The outline with far-away corners still shows its on-screen sides.
  EXPECT_EQ(ReadBackBufferPixel(10, 10), 0xFFFFFFu);
  EXPECT_EQ(ReadBackBufferPixel(10, 539), 0xFFFFFFu);     // left side of (10, 10)-(far, far)
  EXPECT_EQ(ReadBackBufferPixel(959, 10), 0xFFFFFFu);     // its top
  EXPECT_EQ(ReadBackBufferPixel(500, 539), kBackground);  // its bottom is off the screen
  EXPECT_EQ(ReadBackBufferPixel(11, 11), kBackground);
}

TEST_F(DrawTest, MakeColorPacksAndClamps) {
  EXPECT_EQ(MakeColor(1, 2, 3), 0x010203u);
  EXPECT_EQ(MakeColor(300, -5, 255), 0xFF00FFu);
}

}  // namespace

namespace {

// Every blend mode, opacity, mirroring and transparent flag over a row long enough for the
// four-pixel paths and their one-pixel tails, against a plain reference of the blend rules.
constexpr int kRowLength = 11;
constexpr uint32_t kRow[kRowLength] = {0xFFC86432, 0x00FFFFFF, 0x80102030, 0xFF000000,
                                       0x01FFFFFF, 0xFEABCDEF, 0xFFFFFFFF, 0x7F808080,
                                       0xFF14283C, 0x40FF0000, 0xC000FF00};

unsigned Background(int i) {
  return MakeColor(10 + 20 * i, 250 - 15 * i, 99);
}

unsigned Reference(int mode, int opacity, uint32_t source, unsigned dest, bool use_alpha) {
  const int sa = static_cast<int>(source >> 24);
  const int a = mode == 0
                    ? (use_alpha ? sa : 255)
                    : (use_alpha ? static_cast<int>(std::lround(sa * opacity / 255.0)) : opacity);
  unsigned out = 0;
  for (int shift : {16, 8, 0}) {
    int s = static_cast<int>((source >> shift) & 0xFF);
    const int d = static_cast<int>((dest >> shift) & 0xFF);
    int v = 0;
    if (mode == 2 || mode == 13) {
      v = std::min(255, d + (mode == 13 ? 4 : 1) * static_cast<int>(std::lround(s * a / 255.0)));
    } else {
      if (mode == 10) s = 255 - s;
      v = static_cast<int>(std::lround((s * a + d * (255 - a)) / 255.0));
    }
    out |= static_cast<unsigned>(v) << shift;
  }
  return out;
}

// Each case runs on the four-pixel paths and on the eight-pixel ones (where the processor has
// them; elsewhere both runs take the four-pixel paths).
class BlendRowTest : public DrawTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    wide_ = kit_wide_blend;
    kit_wide_blend = wide_ && GetParam();
  }
  void TearDown() override { kit_wide_blend = wide_; }
  bool wide_ = false;
};
INSTANTIATE_TEST_SUITE_P(Paths, BlendRowTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "EightPixels" : "FourPixels";
                         });

TEST_P(BlendRowTest, WideRowsMatchTheBlendRules) {
  const int image = LoadImage(
      WritePng(folder_, "row.png", kRowLength, 1, std::vector<uint32_t>(kRow, kRow + kRowLength))
          .c_str(),
      0);
  ASSERT_GT(image, 0);
  for (int mode : {0, 1, 2, 10, 13}) {
    for (int opacity : {255, 100}) {
      for (int mirrored : {0, 1}) {
        for (int transparent : {0, 1}) {
          SetBlend(0, 255);
          for (int i = 0; i < kRowLength; ++i) DrawRectangle(3 + i, 7, 4 + i, 8, Background(i), 1);
          SetBlend(mode, opacity);
          DrawImagePart(3, 7, 0, 0, kRowLength, 1, image, transparent, mirrored);
          for (int i = 0; i < kRowLength; ++i) {
            const uint32_t source = kRow[mirrored ? kRowLength - 1 - i : i];
            EXPECT_EQ(ReadBackBufferPixel(3 + i, 7),
                      Reference(mode, opacity, source, Background(i), transparent != 0))
                << "mode " << mode << " opacity " << opacity << " mirrored " << mirrored
                << " transparent " << transparent << " pixel " << i;
          }
        }
      }
    }
  }
}

// A sheet whose rows are mixed, wholly clear and wholly opaque: the clear row changes nothing
// and the opaque row blends as its pixels say, in every mode.
TEST_P(BlendRowTest, ClearAndOpaqueRowsMatchTheBlendRules) {
  std::vector<uint32_t> pixels(kRow, kRow + kRowLength);
  for (int i = 0; i < kRowLength; ++i) pixels.push_back(kRow[i] & 0x00FFFFFFu);
  for (int i = 0; i < kRowLength; ++i) pixels.push_back(kRow[i] | 0xFF000000u);
  const int image = LoadImage(WritePng(folder_, "rows.png", kRowLength, 3, pixels).c_str(), 0);
  ASSERT_GT(image, 0);
  for (int mode : {0, 1, 2, 10, 13}) {
    for (int opacity : {255, 100}) {
      for (int row = 0; row < 3; ++row) {
        SetBlend(0, 255);
        for (int i = 0; i < kRowLength; ++i) DrawRectangle(3 + i, 7, 4 + i, 8, Background(i), 1);
        SetBlend(mode, opacity);
        DrawImagePart(3, 7, 0, row, kRowLength, 1, image, 1, 0);
        for (int i = 0; i < kRowLength; ++i) {
          EXPECT_EQ(ReadBackBufferPixel(3 + i, 7),
                    Reference(mode, opacity, pixels[row * kRowLength + i], Background(i), true))
              << "mode " << mode << " opacity " << opacity << " row " << row << " pixel " << i;
        }
      }
    }
  }
}

TEST_P(BlendRowTest, WideRectanglesMatchTheBlendRules) {
  for (int mode : {0, 1, 2, 10, 13}) {
    SetBlend(0, 255);
    for (int i = 0; i < kRowLength; ++i) DrawRectangle(3 + i, 7, 4 + i, 8, Background(i), 1);
    SetBlend(mode, 77);
    DrawRectangle(3, 7, 3 + kRowLength, 8, 0x3C7FE1, 1);
    for (int i = 0; i < kRowLength; ++i) {
      EXPECT_EQ(ReadBackBufferPixel(3 + i, 7),
                Reference(mode, 77, 0xFF3C7FE1, Background(i), false))
          << "mode " << mode << " pixel " << i;
    }
  }
}

// Two screen-sized layers wrapping around the screen: the one-pass drawing gives the pixels
// of drawing the opaque one and then the other with its alpha, each in four pieces, for
// shifts at and between the edges and rows of every kind (soft, clear, opaque, mixed, and
// clear, opaque and soft spans in one row).
TEST_P(BlendRowTest, WrappedLayersInOnePassMatchDrawingThemInPieces) {
  constexpr int w = kScreenWidth, h = kScreenHeight;
  std::vector<uint32_t> under, over;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      under.push_back(0xFF000000u | static_cast<uint32_t>(x * 7 + y) << 8 | (y & 0xFF));
      const uint32_t rgb = static_cast<uint32_t>(x * 131 + y * 17) & 0x00FFFFFFu;
      const uint32_t soft = static_cast<uint32_t>((x * 37 + y) & 0xFF);
      // Spans: clear, opaque and soft stretches of uneven widths, so whole groups of pixels of
      // each kind follow one another with edges inside groups.
      const int span = (x + 5 * y) / (11 + y % 17);
      const uint32_t alpha = y % 5 == 0      ? 0u                         // clear
                             : y % 5 == 1    ? 255u                       // opaque
                             : y % 5 == 2    ? soft                       // soft
                             : y % 5 == 3    ? ((x / 3) % 2 ? 255u : 0u)  // mixed
                             : span % 3 == 0 ? 0u
                             : span % 3 == 1 ? 255u
                                             : soft;
      over.push_back(alpha << 24 | rgb);
    }
  }
  const int u = LoadImage(WritePng(folder_, "under.png", w, h, under).c_str(), 0);
  const int o = LoadImage(WritePng(folder_, "over.png", w, h, over).c_str(), 0);
  ASSERT_GT(u, 0);
  ASSERT_GT(o, 0);
  const auto pieces = [](int image, int sx, int sy, int transparent) {
    DrawImagePart(0, 0, sx, sy, w - sx, h - sy, image, transparent, 0);
    DrawImagePart(w - sx, 0, 0, sy, sx, h - sy, image, transparent, 0);
    DrawImagePart(0, h - sy, sx, 0, w - sx, sy, image, transparent, 0);
    DrawImagePart(w - sx, h - sy, 0, 0, sx, sy, image, transparent, 0);
  };
  const int shifts[][4] = {
      {0, 0, 0, 0}, {1, 2, 3, 4}, {481, 17, 5, 539}, {959, 539, 959, 1}, {300, 100, 301, 100}};
  for (const auto& k : shifts) {
    SCOPED_TRACE(testing::Message() << k[0] << " " << k[1] << " " << k[2] << " " << k[3]);
    SetBlend(0, 255);
    pieces(u, k[0], k[1], 0);
    pieces(o, k[2], k[3], 1);
    const std::vector<uint32_t> want(BackBufferPixels(), BackBufferPixels() + w * h);
    DrawRectangle(0, 0, w, h, kBackground, 1);
    ASSERT_EQ(DrawWrappedLayers(u, k[0], k[1], o, k[2], k[3]), 0);
    int differ = 0;
    for (int i = 0; i < w * h; ++i) differ += BackBufferPixels()[i] != want[i];
    EXPECT_EQ(differ, 0);
  }
  // Refused, drawing nothing: a layer under with alpha, a layer smaller than the screen, a
  // blend mode other than copy, and shifts outside the screen.
  const int small = CellImage("small.png", 4, 4);
  DrawRectangle(0, 0, w, h, kBackground, 1);
  EXPECT_EQ(DrawWrappedLayers(o, 0, 0, u, 0, 0), -1);
  EXPECT_EQ(DrawWrappedLayers(small, 0, 0, o, 0, 0), -1);
  EXPECT_EQ(DrawWrappedLayers(u, 0, 0, small, 0, 0), -1);
  EXPECT_EQ(DrawWrappedLayers(u, w, 0, o, 0, 0), -1);
  EXPECT_EQ(DrawWrappedLayers(u, 0, 0, o, 0, -1), -1);
  SetBlend(1, 255);
  EXPECT_EQ(DrawWrappedLayers(u, 0, 0, o, 0, 0), -1);
  SetBlend(0, 255);
  EXPECT_EQ(ReadBackBufferPixel(0, 0), kBackground);
  EXPECT_EQ(ReadBackBufferPixel(959, 539), kBackground);
}

}  // namespace
