// RGBA image helpers and the PNG writer of the data builder.
#include "image.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

Image MakeImage(int width, int height, Rgba fill) {
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height, fill);
  return image;
}

// With wrap, both coordinates are brought into range modulo the image size (x = -1 on a width of
// 32 becomes 31) and the call always succeeds; without wrap, it only reports whether the point
// lies inside.
static bool Locate(const Image& image, int& x, int& y, bool wrap) {
  if (wrap) {
    x = ((x % image.width) + image.width) % image.width;
    y = ((y % image.height) + image.height) % image.height;
    return true;
  }
  return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

Rgba GetPixel(const Image& image, int x, int y) {
  // A read outside the image gives transparent black, so callers can sample past an edge and get
  // nothing drawn.
  if (!Locate(image, x, y, false)) return Rgba{0, 0, 0, 0};
  return image.pixels[static_cast<size_t>(y) * image.width + x];
}

void PutPixel(Image& image, int x, int y, Rgba colour, bool wrap) {
  if (!Locate(image, x, y, wrap)) return;
  image.pixels[static_cast<size_t>(y) * image.width + x] = colour;
}

void BlendPixel(Image& image, int x, int y, Rgba c, bool wrap) {
  if (!Locate(image, x, y, wrap) || c.a == 0) return;
  Rgba& d = image.pixels[static_cast<size_t>(y) * image.width + x];
  // An opaque source or an empty destination is a plain replacement, which also avoids dividing by
  // a zero alpha.
  if (c.a == 255 || d.a == 0) {
    d = c;
    return;
  }
  // This is source-over compositing: out alpha = sa + da·(1 − sa). For example, 128 over 255 gives
  // 128 + 127 = 255.
  int out_a = c.a + d.a * (255 - c.a) / 255;
  // Integer rounding can push a channel one past 255; it is clamped, never wrapped.
  auto channel = [&](int s, int t) {
    // Each channel is the alpha-weighted sum of both colours divided by the output alpha, because
    // the pixels are stored unpremultiplied.
    int v = (s * c.a + t * d.a * (255 - c.a) / 255) / std::max(out_a, 1);
    return static_cast<uint8_t>(std::min(v, 255));
  };
  d = Rgba{channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), static_cast<uint8_t>(out_a)};
}

// Fills blend rather than overwrite, so a translucent colour tints what is already there.
void FillRect(Image& image, int x, int y, int w, int h, Rgba colour, bool wrap) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) BlendPixel(image, x + i, y + j, colour, wrap);
}

// Each source pixel becomes a scale × scale block, transparent pixels are skipped, and any part
// outside dst is clipped by BlendPixel.
void BlitScaled(Image& dst, const Image& src, int x, int y, int scale) {
  for (int j = 0; j < src.height; ++j)
    for (int i = 0; i < src.width; ++i) {
      Rgba c = src.pixels[static_cast<size_t>(j) * src.width + i];
      if (c.a == 0) continue;
      for (int v = 0; v < scale; ++v)
        for (int u = 0; u < scale; ++u) BlendPixel(dst, x + i * scale + u, y + j * scale + v, c);
    }
}

// Copies replace alpha too, and source pixels outside src read as transparent, so they clear those
// destination pixels.
void CopyRect(Image& dst, const Image& src, int sx, int sy, int w, int h, int x, int y) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) PutPixel(dst, x + i, y + j, GetPixel(src, sx + i, sy + j));
}

// Adding 0.5 rounds to the nearest value, so Mix(0, 255, 0.5) gives 128.
Rgba Mix(Rgba a, Rgba b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](int p, int q) { return static_cast<uint8_t>(p + (q - p) * t + 0.5); };
  return Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// More than six digits is read as rrggbbaa; anything else is read as rrggbb and made opaque.
Rgba HexColour(const std::string& hex) {
  unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
  if (hex.size() > 6)
    return Rgba{static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  return Rgba{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
              255};
}

static void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length is written big-endian and excludes the type. The CRC covers the type and data but not
// the length.
static void PutChunk(std::vector<uint8_t>& out, const char* type,
                     const std::vector<uint8_t>& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBe32(out, static_cast<uint32_t>(crc));
}

// Filters one row with the filter (0 none, 1 sub, 2 up) of the smallest absolute sum.
static void FilterRow(const uint8_t* row, const uint8_t* prev, int bytes, int bpp,
                      std::vector<uint8_t>& out) {
  std::vector<uint8_t> best;
  // The -1 marks that no filter has been scored yet. On a tie, the earlier filter is kept.
  long best_sum = -1;
  for (int f = 0; f < 3; ++f) {
    std::vector<uint8_t> cand(bytes + 1);
    cand[0] = static_cast<uint8_t>(f);
    long sum = 0;
    for (int i = 0; i < bytes; ++i) {
      // The left byte is the same channel one pixel back; the first pixel's bytes are predicted
      // from 0.
      int left = i >= bpp ? row[i - bpp] : 0;
      int up = prev ? prev[i] : 0;
      int pred = f == 0 ? 0 : (f == 1 ? left : up);
      uint8_t v = static_cast<uint8_t>(row[i] - pred);
      cand[i + 1] = v;
      // Differences wrap modulo 256 and are scored by their signed size, so a byte of 255 counts
      // as 1.
      sum += v < 128 ? v : 256 - v;
    }
    if (best_sum < 0 || sum < best_sum) {
      best_sum = sum;
      best.swap(cand);
    }
  }
  out.insert(out.end(), best.begin(), best.end());
}

bool WritePng(const std::string& path, const Image& image, bool opaque) {
  int bpp = opaque ? 3 : 4;
  int bytes = image.width * bpp;
  std::vector<uint8_t> raw;
  std::vector<uint8_t> row(bytes), prev(bytes);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      Rgba c = image.pixels[static_cast<size_t>(y) * image.width + x];
      uint8_t* p = &row[static_cast<size_t>(x) * bpp];
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
      if (!opaque) p[3] = c.a;
    }
    // The first row has no row above, so its up prediction is 0.
    FilterRow(row.data(), y > 0 ? prev.data() : nullptr, bytes, bpp, raw);
    // After the swap, prev holds the row just filtered; row is fully rewritten on the next pass.
    prev.swap(row);
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    return false;
  packed.resize(packed_size);
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> ihdr;
  PutBe32(ihdr, static_cast<uint32_t>(image.width));
  PutBe32(ihdr, static_cast<uint32_t>(image.height));
  // Bit depth 8, colour type 2 (RGB) or 6 (RGBA), then zero compression, filter and interlace
  // methods.
  ihdr.insert(ihdr.end(), {8, static_cast<uint8_t>(opaque ? 2 : 6), 0, 0, 0});
  PutChunk(out, "IHDR", ihdr);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // The result of fclose is checked as well, since buffered write errors may only show up when the
  // file is closed.
  return std::fclose(f) == 0 && ok;
}
