// The library in headless mode: start, present, the message pump seeing a quit request, and
// a screenshot that reads back as the back buffer.
#include "kit/kit.h"
#include "test_files.h"

namespace {

class HeadlessTest : public testing::Test {
 protected:
  void SetUp() override {
    // Headless is set before StartLibrary runs, so the start needs no window; a failed start
    // prints SDL's own error text.
    kit_options.headless = true;
    ASSERT_EQ(StartLibrary(), 0) << SDL_GetError();
  }
  void TearDown() override { StopLibrary(); }
};

TEST_F(HeadlessTest, PresentsAndSeesAQuitRequest) {
  const long before = PresentedFrames();
  EXPECT_EQ(PresentFrame(), 0);
  // Each PresentFrame call adds exactly one to the presented-frame count.
  EXPECT_EQ(PresentedFrames(), before + 1);
  EXPECT_EQ(PumpMessages(), 0);
  SDL_Event quit = {};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // A quit request sitting in SDL's queue turns the next pump's result from 0 into -1.
  EXPECT_EQ(PumpMessages(), -1);
  // The queue is now empty, yet the pump still answers -1, so the quit state is remembered and not
  // read afresh from each event.
  EXPECT_EQ(PumpMessages(), -1);  // stays closed
}

TEST_F(HeadlessTest, ScreenshotHoldsTheBackBuffer) {
  const std::string folder = TestFolder();
  SetBlend(0, 255);
  DrawRectangle(0, 0, kScreenWidth, kScreenHeight, 0x102030, 1);
  // The rectangle's corners are (10,20) and (11,21) with the far edge left out, so only pixel
  // (10,20) turns 0xFF8001 and (11,20) keeps the background, as the reads below check.
  DrawRectangle(10, 20, 11, 21, 0xFF8001, 1);
  const std::string path = folder + "/shot.png";
  ASSERT_EQ(SaveScreenPng(0, 0, kScreenWidth, kScreenHeight, path.c_str(), -1), 0);
  const int image = LoadPixelImage(path.c_str());
  ASSERT_GT(image, 0);
  int w = 0, h = 0, r = 0, g = 0, b = 0, a = 0;
  GetPixelImageSize(image, &w, &h);
  EXPECT_EQ(w, kScreenWidth);
  EXPECT_EQ(h, kScreenHeight);
  ReadPixel(image, 10, 20, &r, &g, &b, &a);
  // The channels are packed back into 0xRRGGBB to compare with the drawn colour; alpha is read but
  // not checked.
  EXPECT_EQ((r << 16) | (g << 8) | b, 0xFF8001);
  ReadPixel(image, 11, 20, &r, &g, &b, &a);
  EXPECT_EQ((r << 16) | (g << 8) | b, 0x102030);
  FreePixelImage(image);
  // The x corners are both 5, so the area has no width and the save is refused with -1.
  EXPECT_EQ(SaveScreenPng(5, 5, 5, 10, path.c_str(), -1), -1);  // empty area
}

TEST_F(HeadlessTest, DebugTextIsDrawnAtPresentUntilCleared) {
  SetBlend(0, 255);
  DrawRectangle(0, 0, kScreenWidth, kScreenHeight, 0, 1);
  // Nothing is checked before PresentFrame, because the debug text only reaches the back buffer
  // when the frame is presented.
  PrintDebugText("DEBUG %d", 1);
  PresentFrame();
  bool inked = false;
  // The text is looked for in the top-left 100 by 20 pixels, where any non-black pixel counts as
  // ink.
  for (int y = 0; y < 20 && !inked; ++y) {
    for (int x = 0; x < 100 && !inked; ++x) inked = ReadBackBufferPixel(x, y) != 0;
  }
  EXPECT_TRUE(inked);
  ClearDebugText();
  // The screen is blackened again, since the text from the last present is still in the back
  // buffer and clearing the debug text does not wipe it.
  DrawRectangle(0, 0, kScreenWidth, kScreenHeight, 0, 1);
  PresentFrame();
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 100; ++x) ASSERT_EQ(ReadBackBufferPixel(x, y), 0u);
  }
}

}  // namespace
