// Preview pictures for the documentation: the title screen as the game composes it, the
// sprite sheets on a dark ground, and a play screen with every HUD piece in place.
#include <cstring>

#include "builder.h"

namespace {

const Image& Img(BuildContext& ctx, const char* name) {
  return ctx.sheets[name].image;
}

// Blends a rectangle of src onto dst at (dx, dy), each pixel as a scale x scale block.
void Put(Image& dst, const Image& src, int sx, int sy, int w, int h, int dx, int dy,
         int scale = 1) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba c = GetPixel(src, sx + x, sy + y);
      if (c.a == 0) continue;
      for (int v = 0; v < scale; ++v)
        for (int u = 0; u < scale; ++u) BlendPixel(dst, dx + x * scale + u, dy + y * scale + v, c);
    }
}

// Text from a glyph sheet, one byte per glyph, as the game's bitmap font draws it.
void Glyphs(Image& dst, const Image& sheet, int cell, int advance, int x, int y, const char* text) {
  for (size_t i = 0; i < std::strlen(text); ++i) {
    unsigned c = static_cast<unsigned char>(text[i]);
    Put(dst, sheet, static_cast<int>(c % 16) * cell, static_cast<int>(c / 16) * cell, cell, cell,
        x + static_cast<int>(i) * advance, y);
  }
}

void Save(const Image& img, const std::string& path) {
  if (!WritePng(path, img, true)) Fail(path, "cannot write");
}

void TitlePreview(BuildContext& ctx, const std::string& folder) {
  Image img = Img(ctx, "title.png");
  Put(img, Img(ctx, "titlelogo.png"), 0, 0, 960, 540, 0, 0);
  FillRect(img, 360, 318, 200, 34, Rgba{255, 0, 0, 150});
  const char* items[3] = {"START", "OPTION", "END"};
  for (int i = 0; i < 3; ++i)
    Glyphs(img, Img(ctx, "font.png"), 32, 32, 360, 320 + 48 * i, items[i]);
  Save(img, folder + "/title.png");
}

// A sheet region scaled up on a dark ground, one picture per group of sheets.
void SheetPreview(
    BuildContext& ctx, const std::string& path, int w, int h,
    std::initializer_list<std::tuple<const char*, int, int, int, int, int, int>> parts) {
  Image img = MakeImage(w, h, Rgba{46, 40, 58, 255});
  for (int y = 0; y < h; y += 16)
    for (int x = (y / 16) % 2 * 16; x < w; x += 32)
      FillRect(img, x, y, 16, 16, Rgba{54, 48, 68, 255});
  for (const auto& [sheet, sx, sy, sw, sh, dx, dy] : parts)
    Put(img, Img(ctx, sheet), sx, sy, sw, sh, dx, dy);
  Save(img, path);
}

void HudPreview(BuildContext& ctx, const std::string& folder) {
  Image img = MakeImage(960, 540, Rgba{28, 20, 40, 255});
  for (const char* layer : {"ash_far.png", "ash_near.png"})
    if (const Image* l = BackgroundLayer(layer)) Put(img, *l, 0, 0, 960, 540, 0, 0);
  const Image& block = Img(ctx, "block.png");
  for (int x = 0; x < 30; ++x) {
    Put(img, block, 32, 0, 32, 32, x * 32, 416);
    for (int y = 448; y < 540; y += 32) Put(img, block, 64, 0, 32, 32, x * 32, y);
  }
  Put(img, Img(ctx, "player.png"), 64, 0, 64, 64, 180, 354);
  Put(img, Img(ctx, "shot.png"), 0, 0, 32, 32, 262, 368);
  Put(img, Img(ctx, "chr_64_0.png"), 0, 0, 64, 64, 420, 354);
  Put(img, Img(ctx, "chr_128_0.png"), 0, 0, 128, 128, 700, 290);
  const Image& sysb = Img(ctx, "sysb.png");
  // Weapon bar: three weapons, the middle one selected, centred on the screen.
  int owned[3] = {0, 2, 5};
  for (int i = 0, x = 480 - 32 * 3; i < 3; ++i, x += 64) {
    Put(img, sysb, i == 1 ? 384 : 320, 128, 64, 64, x, 0);
    Put(img, sysb, 64 + 64 * owned[i], 0, 64, 64, x, 0);
    Put(img, sysb, 256, 128, 64, 64, x, 0);
  }
  // Life gauge at 70 %, recently lost down from 85 %.
  int t = 208, u = 171;
  Put(img, sysb, t, 96, 245 - t, 22, 10 + t, 10);
  Put(img, sysb, 0, 128, u, 22, 10, 10);
  Put(img, sysb, u, 160, t - u, 22, 10 + u, 10);
  Put(img, sysb, 0, 64, 256, 32, 5, 5);
  // Boss gauge at 600 of 928.
  Put(img, sysb, 0, 256, 480, 22, 21, 513);
  Put(img, sysb, 0, 192, 480, 32, 16, 508);
  Put(img, sysb, 120, 352, 448 - 120, 22, 501 + 120, 513);
  Put(img, sysb, 0, 384, 120, 22, 501, 513);
  Put(img, sysb, 0, 320, 448, 32, 496, 508);
  Glyphs(img, Img(ctx, "fontb.png"), 24, 18, 5, 36, "Life:5");
  Glyphs(img, Img(ctx, "fontb.png"), 24, 18, 703, 5, "Score:00012340");
  Save(img, folder + "/hud.png");
}

}  // namespace

void WriteDocs(BuildContext& ctx, const std::string& folder) {
  MakeFolder(folder);
  TitlePreview(ctx, folder);
  HudPreview(ctx, folder);
  SheetPreview(ctx, folder + "/sheets-heroines.png", 512, 256,
               {{"player.png", 0, 0, 512, 128, 0, 0}, {"chr_64_3.png", 0, 192, 512, 128, 0, 128}});
  SheetPreview(ctx, folder + "/sheets-enemies.png", 768, 256,
               {{"chr_64_0.png", 0, 0, 256, 256, 0, 0},
                {"chr_64_1.png", 0, 0, 256, 256, 256, 0},
                {"chr_64_2.png", 0, 0, 256, 256, 512, 0}});
  SheetPreview(ctx, folder + "/sheets-bosses.png", 512, 512,
               {{"chr_128_0.png", 0, 0, 512, 512, 0, 0}});
  SheetPreview(ctx, folder + "/sheets-items-effects.png", 512, 512,
               {{"chr_64_3.png", 0, 0, 512, 128, 0, 0}, {"chr_64_4.png", 0, 0, 512, 384, 0, 128}});
  SheetPreview(ctx, folder + "/sheets-shots-tiles.png", 512, 704,
               {{"shot.png", 0, 0, 256, 512, 0, 0},
                {"block.png", 0, 0, 512, 96, 0, 512},
                {"backblock.png", 0, 0, 512, 96, 0, 608}});
  SheetPreview(ctx, folder + "/sheets-font.png", 512, 512, {{"font.png", 0, 0, 512, 512, 0, 0}});
}
