// Library-font text drawn into the back buffer: where it lands, its colour and edge, CP932
// input, and printf formatting.
#include <cstring>

#include "kit/kit.h"
#include "test_files.h"

namespace {

// The box starts inside out, with x0 at the screen width and x1 at -1, so the first inked pixel
// sets all four edges; with count 0 it stays inside out.
struct Box {
  int x0 = kScreenWidth, y0 = kScreenHeight, x1 = -1, y1 = -1;
  int count = 0;
};

// The bounding box of the pixels that differ from black.
Box InkBox() {
  Box box;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (ReadBackBufferPixel(x, y) == 0) continue;
      box.x0 = std::min(box.x0, x);
      box.y0 = std::min(box.y0, y);
      box.x1 = std::max(box.x1, x);
      box.y1 = std::max(box.y1, y);
      ++box.count;
    }
  }
  return box;
}

// The whole 32-bit pixel is compared, so 0xFFFFFF matches only pixels whose top byte is zero.
bool AnyPixelEquals(unsigned color) {
  const uint32_t* pixels = BackBufferPixels();
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
    if (pixels[i] == color) return true;
  }
  return false;
}

class TextTest : public testing::Test {
 protected:
  // Each test starts from a black screen with 16-pixel text.
  void SetUp() override {
    SetBlend(0, 255);
    SetTextSize(16);
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, 0, 1);
  }
};

TEST_F(TextTest, TextLandsBelowAndRightOfItsPosition) {
  DrawText(300, 200, "HELLO", 0xFFFFFF, 0);
  const Box box = InkBox();
  ASSERT_GT(box.count, 20);
  // The left edge may start one pixel before x=300, which allows for a glyph drawn a little left
  // of its origin.
  EXPECT_GE(box.x0, 299);
  EXPECT_LE(box.x0, 304);
  EXPECT_GE(box.y0, 200);
  EXPECT_LE(box.y1, 200 + 20);
  // The width for five letters is kept between 5 and 16 pixels each, so 300+25 < x1 < 300+80.
  EXPECT_GT(box.x1, 300 + 5 * 5);  // five letters wide
  EXPECT_LT(box.x1, 300 + 5 * 16);
  EXPECT_TRUE(AnyPixelEquals(0xFFFFFF));
}

TEST_F(TextTest, EdgeColourOutlinesTheLetters) {
  DrawText(100, 100, "I", 0xFFFFFF, 0xFF0000);
  EXPECT_TRUE(AnyPixelEquals(0xFF0000));
  EXPECT_TRUE(AnyPixelEquals(0xFFFFFF));
  DrawRectangle(0, 0, kScreenWidth, kScreenHeight, 0, 1);
  DrawText(100, 100, "I", 0xFFFFFF, 0);
  // With an edge colour of 0 the red outline is gone, so 0 means no edge is drawn.
  EXPECT_FALSE(AnyPixelEquals(0xFF0000));
}

TEST_F(TextTest, JapaneseCp932TextIsDrawn) {
  char text[16];
  // Each of the two full-width characters takes two bytes in CP932, so the result fits in the
  // 16-byte buffer with its terminator.
  Utf8ToCp932("あい", text, sizeof text);
  DrawText(50, 60, text, 0x00FF00, 0);
  const Box box = InkBox();
  EXPECT_GT(box.count, 30);
  EXPECT_GE(box.x0, 49);
  EXPECT_GE(box.y0, 60);
  EXPECT_GT(box.x1 - box.x0, 16);  // two full-width characters
}

TEST_F(TextTest, LargerSizeGivesLargerLetters) {
  DrawText(10, 10, "M", 0xFFFFFF, 0);
  const Box small = InkBox();
  DrawRectangle(0, 0, kScreenWidth, kScreenHeight, 0, 1);
  SetTextSize(40);
  DrawText(10, 10, "M", 0xFFFFFF, 0);
  const Box large = InkBox();
  // The sizes are 40 and 16, a ratio of 2.5, so the taller glyph must be more than twice the
  // height of the small one.
  EXPECT_GT(large.y1 - large.y0, 2 * (small.y1 - small.y0));
}

TEST_F(TextTest, FormattedTextMatchesThePlainText) {
  DrawTextF(20, 30, 0xFFFFFF, "SCORE %05d", 420);
  // The formatted frame is copied out before the screen is cleared for the plain draw.
  std::vector<uint32_t> formatted(BackBufferPixels(),
                                  BackBufferPixels() + kScreenWidth * kScreenHeight);
  DrawRectangle(0, 0, kScreenWidth, kScreenHeight, 0, 1);
  DrawText(20, 30, "SCORE 00420", 0xFFFFFF, 0);
  // "%05d" with 420 gives "00420", so the two frames must match byte for byte. DrawTextF takes no
  // edge colour, so it is compared with a plain draw using edge 0.
  EXPECT_EQ(std::memcmp(formatted.data(), BackBufferPixels(), formatted.size() * 4), 0);
}

TEST_F(TextTest, TextOffTheScreenIsClipped) {
  // Both strings run past the screen's edges; the calls must clip them and still leave the visible
  // part on screen.
  DrawText(-5, -8, "WWWW", 0xFFFFFF, 0x0000FF);
  DrawText(950, 530, "WWWW", 0xFFFFFF, 0x0000FF);
  EXPECT_NE(InkBox().count, 0);
}

}  // namespace
