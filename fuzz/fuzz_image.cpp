// Fuzz target for images read pixel by pixel (stage maps): the input is one image file (BMP or
// PNG, as the image library recognises it), loaded, measured, read at every pixel and at
// points outside, and freed.
#include <cstdint>

#include "fuzz_support.h"
#include "kit/kit.h"

namespace {
constexpr int kReadLimit = 1 << 20;  // pixels read per input at most
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  FuzzWriteFile("map.bmp", data, size);
  const int image = LoadPixelImage("map.bmp");
  if (image <= 0) return 0;
  int w = -1;
  int h = -1;
  GetPixelImageSize(image, &w, &h);
  volatile unsigned sum = 0;
  int budget = kReadLimit;
  for (int y = -1; y <= h && budget > 0; ++y) {
    for (int x = -1; x <= w && budget > 0; ++x, --budget) {
      int r = 0, g = 0, b = 0, a = 0;
      ReadPixel(image, x, y, &r, &g, &b, &a);
      sum = sum + static_cast<unsigned>(r + g + b + a);
    }
  }
  FreePixelImage(image);
  return 0;
}
