// The program's icon at the usual desktop sizes, drawn from the game's own art: Mina in front of
// the title's ash forest under an ember glow, on a rounded tile with a warm rim.
#include <algorithm>
#include <cmath>

#include "builder.h"

namespace {

constexpr int kMaster = 256;
constexpr int kSizes[] = {32, 48, 64, 128, 256};

// Area-averaged resize with premultiplied alpha, so edges stay clean at every size.
Image Resample(const Image& src, int sx, int sy, int sw, int sh, int size) {
  Image out = MakeImage(size, size, Rgba{0, 0, 0, 0});
  const double fx = static_cast<double>(sw) / size;
  const double fy = static_cast<double>(sh) / size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0, a = 0, area = 0;
      for (int v = static_cast<int>(y * fy); v < std::ceil((y + 1) * fy); ++v)
        for (int u = static_cast<int>(x * fx); u < std::ceil((x + 1) * fx); ++u) {
          const double w = (std::min((x + 1) * fx, u + 1.0) - std::max(x * fx, 1.0 * u)) *
                           (std::min((y + 1) * fy, v + 1.0) - std::max(y * fy, 1.0 * v));
          const Rgba c = GetPixel(src, sx + u, sy + v);
          r += c.r * c.a * w, g += c.g * c.a * w, b += c.b * c.a * w, a += c.a * w, area += w;
        }
      if (a <= 0) continue;
      auto channel = [&](double sum) { return static_cast<uint8_t>(std::lround(sum / a)); };
      PutPixel(
          out, x, y,
          Rgba{channel(r), channel(g), channel(b), static_cast<uint8_t>(std::lround(a / area))});
    }
  return out;
}

// Coverage 0..1 of a pixel by a rounded square of the master size (corner radius r), from
// its distance to the inner square.
double TileCoverage(int x, int y, double inset, double r) {
  const double cx = std::clamp(x + 0.5, inset + r, kMaster - inset - r);
  const double cy = std::clamp(y + 0.5, inset + r, kMaster - inset - r);
  const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
  return std::clamp(r - d + 0.5, 0.0, 1.0);
}

// The opaque bounding box of a sheet cell.
void OpaqueBox(const Image& sheet, int cx, int cy, int cell, int* x0, int* y0, int* x1, int* y1) {
  *x0 = *y0 = cell, *x1 = *y1 = -1;
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x)
      if (GetPixel(sheet, cx + x, cy + y).a > 0) {
        *x0 = std::min(*x0, x), *y0 = std::min(*y0, y);
        *x1 = std::max(*x1, x), *y1 = std::max(*y1, y);
      }
}

Image DrawMaster(BuildContext& ctx) {
  // The forest of the title, its lower middle, scaled into the tile.
  Image img = Resample(ctx.sheets["title.png"].image, 300, 180, 360, 360, kMaster);
  for (int y = 0; y < kMaster; ++y)
    for (int x = 0; x < kMaster; ++x) {
      const double glow = std::hypot(x - 128.0, y - 150.0) / 150.0;
      if (glow < 1)
        BlendPixel(img, x, y, Rgba{255, 150, 60, static_cast<uint8_t>(110 * (1 - glow))});
    }
  // Mina, her first cell, each pixel a 4 x 4 block, standing on the tile's lower edge.
  const Image& player = ctx.sheets["player.png"].image;
  int x0, y0, x1, y1;
  OpaqueBox(player, 0, 0, 64, &x0, &y0, &x1, &y1);
  if (x1 < 0) Fail("player.png", "the first cell is empty; the icon needs it");
  const int scale = std::clamp(200 / (y1 - y0 + 1), 1, 4);
  Image sprite = MakeImage(x1 - x0 + 1, y1 - y0 + 1, Rgba{0, 0, 0, 0});
  CopyRect(sprite, player, x0, y0, sprite.width, sprite.height, 0, 0);
  BlitScaled(img, sprite, (kMaster - sprite.width * scale) / 2, 236 - sprite.height * scale, scale);
  // The rounded tile: outside transparent, an ember rim inside the edge.
  for (int y = 0; y < kMaster; ++y)
    for (int x = 0; x < kMaster; ++x) {
      const double outer = TileCoverage(x, y, 4, 40);
      const double inner = TileCoverage(x, y, 12, 32);
      Rgba c = Mix(Rgba{120, 52, 24, 255}, GetPixel(img, x, y), inner);
      c.a = static_cast<uint8_t>(std::lround(255 * outer));
      PutPixel(img, x, y, c);
    }
  return img;
}

}  // namespace

void WriteIcons(BuildContext& ctx, const std::string& folder) {
  const Image master = DrawMaster(ctx);
  for (int size : kSizes) {
    const std::string dir = folder + "/" + std::to_string(size) + "x" + std::to_string(size);
    MakeFolder(folder);
    MakeFolder(dir);
    MakeFolder(dir + "/apps");
    const Image icon = size == kMaster ? master : Resample(master, 0, 0, kMaster, kMaster, size);
    if (!WritePng(dir + "/apps/awdn.png", icon, false)) Fail(dir, "cannot write the icon");
  }
}
