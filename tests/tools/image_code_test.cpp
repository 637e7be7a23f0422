// The builder's image code: blending and the PNG writer, read back with the game's image library.
#include <gtest/gtest.h>

#include "built_data.h"
#include "image.h"

namespace {

TEST(ImageCode, BlendingLightOverLightStaysLight) {
  // Regression: rounding once pushed the red channel to 256, which wrapped to 0.
  for (int under = 1; under < 256; under += 3)
    for (int over = 1; over < 256; over += 7) {
      Image img = MakeImage(1, 1, Rgba{255, 246, 192, static_cast<uint8_t>(under)});
      BlendPixel(img, 0, 0, Rgba{255, 246, 192, static_cast<uint8_t>(over)});
      Rgba p = GetPixel(img, 0, 0);
      ASSERT_GE(p.r, 250) << under << " " << over;
      ASSERT_GE(p.a, std::max(under, over)) << under << " " << over;
    }
}

TEST(ImageCode, WrappedDrawingLandsOnTheOppositeEdge) {
  Image img = MakeImage(8, 4, Rgba{0, 0, 0, 0});
  FillRect(img, 6, 3, 4, 2, Rgba{9, 9, 9, 255}, true);
  EXPECT_EQ(GetPixel(img, 0, 0).a, 255);  // (8, 4) wraps to (0, 0)
  EXPECT_EQ(GetPixel(img, 7, 3).a, 255);
  EXPECT_EQ(GetPixel(img, 2, 0).a, 0);
  PutPixel(img, 20, 1, Rgba{1, 1, 1, 255});  // without wrap, outside pixels are ignored
  EXPECT_EQ(GetPixel(img, 4, 1).a, 0);
}

TEST(ImageCode, PngRoundTripKeepsEveryPixel) {
  Image img = MakeImage(37, 23, Rgba{0, 0, 0, 0});
  Rng rng(5);
  for (Rgba& p : img.pixels)
    p = Rgba{static_cast<uint8_t>(rng.Next()), static_cast<uint8_t>(rng.Next()),
             static_cast<uint8_t>(rng.Next()), static_cast<uint8_t>(rng.Next())};
  for (bool opaque : {false, true}) {
    std::string path = MakeTempFolder() + "/t.png";
    ASSERT_TRUE(WritePng(path, img, opaque));
    Pixels back = LoadPixels(path);
    ASSERT_EQ(back.width, 37);
    ASSERT_EQ(back.height, 23);
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; ++x) {
        Rgba p = GetPixel(img, x, y);
        const uint8_t* q = back.At(x, y);
        ASSERT_EQ(q[0], p.r);
        ASSERT_EQ(q[1], p.g);
        ASSERT_EQ(q[2], p.b);
        ASSERT_EQ(q[3], opaque ? 255 : p.a);
      }
  }
}

}  // namespace
