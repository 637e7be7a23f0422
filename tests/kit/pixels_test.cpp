// Pixel images: exact channel values of 24- and 32-bit BMP and PNG files, sizes and the
// handling of bad handles and coordinates.
#include "kit/kit.h"
#include "test_files.h"

namespace {

// Channels are held as int so that a -1 can show a channel that ReadPixel never wrote.
struct Rgba {
  int r, g, b, a;
};

// Writes a 3 x 2 image of known colours in the given SDL format.
std::string WriteBmp(const std::string& folder, const char* name, Uint32 format) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, format);
  const Rgba colours[6] = {{1, 2, 3, 255},    {250, 128, 0, 255},   {0, 0, 255, 255},
                           {17, 34, 51, 255}, {255, 255, 255, 255}, {9, 8, 7, 255}};
  for (int i = 0; i < 6; ++i) {
    // The cell index runs across the rows: column i % 3 and row i / 3, so i = 4 fills (1, 1) with
    // white and i = 5 fills (2, 1).
    const SDL_Rect cell = {i % 3, i / 3, 1, 1};
    const Rgba& c = colours[i];
    // Every colour is fully opaque, so the same expected values hold for RGB24, which stores no
    // alpha, and for ARGB8888.
    SDL_FillRect(surface, &cell, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
  }
  const std::string path = folder + "/" + name;
  // A failed save is only reported here, because the path is still returned and the later load
  // then fails the test.
  EXPECT_EQ(SDL_SaveBMP(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
  return path;
}

void ExpectPixel(int handle, int x, int y, Rgba expected) {
  // The -1 start values make a channel that the call left unwritten fail the comparison.
  Rgba got = {-1, -1, -1, -1};
  EXPECT_EQ(ReadPixel(handle, x, y, &got.r, &got.g, &got.b, &got.a), 0);
  EXPECT_EQ(got.r, expected.r) << x << "," << y;
  EXPECT_EQ(got.g, expected.g) << x << "," << y;
  EXPECT_EQ(got.b, expected.b) << x << "," << y;
  EXPECT_EQ(got.a, expected.a) << x << "," << y;
}

TEST(PixelImageTest, BitmapsOfBothDepthsReadExactly) {
  const std::string folder = TestFolder();
  // The same checks run for a 24-bit and a 32-bit file. Both are written to one name, so each pass
  // overwrites the file and frees its handle before the next pass.
  for (Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_ARGB8888}) {
    const std::string path = WriteBmp(folder, "map.bmp", format);
    const int handle = LoadPixelImage(path.c_str());
    ASSERT_GT(handle, 0) << SDL_GetPixelFormatName(format);
    int w = 0, h = 0;
    EXPECT_EQ(GetPixelImageSize(handle, &w, &h), 0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    ExpectPixel(handle, 0, 0, {1, 2, 3, 255});
    ExpectPixel(handle, 1, 0, {250, 128, 0, 255});
    ExpectPixel(handle, 0, 1, {17, 34, 51, 255});
    ExpectPixel(handle, 2, 1, {9, 8, 7, 255});
    EXPECT_EQ(FreePixelImage(handle), 0);
  }
}

TEST(PixelImageTest, PngKeepsItsAlpha) {
  const std::string folder = TestFolder();
  // The expectations read each value with alpha in the top byte, then red, green and blue:
  // 0x80102030 gives r 0x10, g 0x20, b 0x30, a 0x80.
  const std::string path = WritePng(folder, "a.png", 2, 1, {0x80102030u, 0x00FFFFFFu});
  const int handle = LoadPixelImage(path.c_str());
  ASSERT_GT(handle, 0);
  ExpectPixel(handle, 0, 0, {0x10, 0x20, 0x30, 0x80});
  // The fully transparent pixel keeps its white colour channels instead of reading as zeros.
  ExpectPixel(handle, 1, 0, {255, 255, 255, 0});
  FreePixelImage(handle);
}

TEST(PixelImageTest, BadHandlesAndCoordinatesAreRefused) {
  const std::string folder = TestFolder();
  EXPECT_EQ(LoadPixelImage((folder + "/none.bmp").c_str()), -1);
  const int handle = LoadPixelImage(WriteBmp(folder, "m.bmp", SDL_PIXELFORMAT_RGB24).c_str());
  ASSERT_GT(handle, 0);
  int r = 7, g = 7, b = 7, a = 7;
  // The points lie one step past each edge: x = 3 equals the width and y = 2 equals the height.
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
    EXPECT_EQ(ReadPixel(handle, x, y, &r, &g, &b, &a), -1);
    // A refused read zeroes all four outputs, so the sum drops from 28 to 0.
    EXPECT_EQ(r + g + b + a, 0);
  }
  EXPECT_EQ(FreePixelImage(handle), 0);
  // A handle that was already freed is refused, and so is handle 0.
  EXPECT_EQ(FreePixelImage(handle), -1);
  EXPECT_EQ(ReadPixel(handle, 0, 0, &r, &g, &b, &a), -1);
  EXPECT_EQ(GetPixelImageSize(0, &r, &g), -1);
}

TEST(PixelImageTest, SlotsAreReusedAfterFreeing) {
  const std::string folder = TestFolder();
  const std::string path = WriteBmp(folder, "m.bmp", SDL_PIXELFORMAT_RGB24);
  // Each handle is freed before the next load, so all 200 loads pass only if freeing gives its
  // slot back.
  for (int i = 0; i < 200; ++i) {
    const int handle = LoadPixelImage(path.c_str());
    ASSERT_GT(handle, 0) << i;
    FreePixelImage(handle);
  }
}

}  // namespace

namespace {
// A file of these bytes in the test's folder.
std::string WriteBytes(const std::string& folder, const char* name,
                       const std::vector<unsigned char>& bytes) {
  const std::string path = folder + "/" + name;
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

// A BMP header that claims `w` x `h` pixels of 24 bits, followed by a few bytes of data.
std::vector<unsigned char> BmpHeader(int32_t w, int32_t h) {
  // The 64 bytes hold the 54-byte header and only 10 bytes of data, far fewer than any of the
  // claimed sizes needs.
  std::vector<unsigned char> b(64, 0);
  auto put = [&](int at, uint32_t v) {
    // Each value is stored little-endian: v = 54 at offset 10 gives the bytes 54, 0, 0, 0.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  // The BMP header fields are the file size at 2, the data offset at 10, the 40-byte info header
  // size at 14, then width, height, one plane and 24 bits per pixel.
  put(2, 64);
  put(10, 54);
  put(14, 40);
  put(18, static_cast<uint32_t>(w));
  // A negative height in a BMP means rows stored top-down. The cast keeps its two's complement
  // bits.
  put(22, static_cast<uint32_t>(h));
  b[26] = 1;
  b[28] = 24;
  return b;
}
}  // namespace

TEST(PixelImageTest, HugeOrForeignImagesAreRefusedBeforeDecoding) {
  const std::string folder = TestFolder();
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"huge.bmp", BmpHeader(24672, 45107)},
      {"tall.bmp", BmpHeader(16, -5000)},
      {"empty.bmp", BmpHeader(0, 4)},
      {"vector.svg", {'<', 's', 'v', 'g', ' ', 'w', 'i', 'd', 't', 'h', '=', '1', '>'}},
  };
  // Every case must be refused both by the pixel-image loader and by LoadImage.
  for (const Case& c : cases) {
    const std::string path = WriteBytes(folder, c.name, c.bytes);
    EXPECT_EQ(LoadPixelImage(path.c_str()), -1) << c.name;
    EXPECT_EQ(LoadImage(path.c_str(), 0), -1) << c.name;
  }
  // A small real bitmap still loads.
  const std::string ok = WriteBmp(folder, "ok.bmp", SDL_PIXELFORMAT_RGB24);
  // After the refusals, a valid file still gets a handle.
  const int handle = LoadPixelImage(ok.c_str());
  EXPECT_GT(handle, 0);
  FreePixelImage(handle);
}
