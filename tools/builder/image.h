// RGBA images for the data builder: pixel access, drawing primitives that wrap around the
// edges when asked, and a deterministic PNG writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
  uint8_t r, g, b, a;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;
};

Image MakeImage(int width, int height, Rgba fill);
Rgba GetPixel(const Image& image, int x, int y);
// Writes one pixel; coordinates outside the image are ignored unless wrap is set.
void PutPixel(Image& image, int x, int y, Rgba colour, bool wrap = false);
// Alpha-blends colour over the pixel (source-over).
void BlendPixel(Image& image, int x, int y, Rgba colour, bool wrap = false);
void FillRect(Image& image, int x, int y, int w, int h, Rgba colour, bool wrap = false);
// Copies src onto dst with its top-left at (x, y), each source pixel as a scale x scale block.
// Transparent source pixels leave dst untouched.
void BlitScaled(Image& dst, const Image& src, int x, int y, int scale);
// Copies a rectangle of src into dst at (x, y), replacing the pixels.
void CopyRect(Image& dst, const Image& src, int sx, int sy, int w, int h, int x, int y);
// Linear mix of two colours, t in 0..1.
Rgba Mix(Rgba a, Rgba b, double t);
Rgba HexColour(const std::string& hex);
// Writes a PNG (RGBA, or RGB when opaque is set) with fixed compression settings. Returns false
// when the file cannot be written.
bool WritePng(const std::string& path, const Image& image, bool opaque);

// A small deterministic random source used by every generator of the builder.
struct Rng {
  uint32_t state;
  explicit Rng(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {}
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  double Unit() { return (Next() >> 8) / 16777216.0; }
  int Range(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<uint32_t>(n)) : 0; }
};
