// Text rendering with FreeType: the two glyph sheets (font.png, fontb.png) with outlined glyphs
// in the byte-code grid, and outlined gradient text for banners and the logo.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

#include "builder.h"

namespace {

// The glyph sheets use the fixed-width face; titles and banners may use the proportional one.
const char* const kFontPaths[2] = {"/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf",
                                   "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf"};

FT_Library library = nullptr;
FT_Face faces[2] = {nullptr, nullptr};
FT_Face face = nullptr;  // the face in use

void OpenFace(int which = 0) {
  if (!library && FT_Init_FreeType(&library) != 0) Fail("FreeType", "cannot start");
  if (!faces[which] && FT_New_Face(library, kFontPaths[which], 0, &faces[which]) != 0)
    Fail(kFontPaths[which], "cannot open the font");
  face = faces[which];
}

// A coverage mask: 0..255 per pixel.
struct Mask {
  int w = 0, h = 0;
  std::vector<uint8_t> a;
  uint8_t At(int x, int y) const {
    return x < 0 || y < 0 || x >= w || y >= h ? 0 : a[static_cast<size_t>(y) * w + x];
  }
};

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    uint8_t c = static_cast<uint8_t>(s[i]);
    int n = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    uint32_t cp = n == 0 ? c : c & (0x3F >> n);
    for (int k = 1; k <= n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += n + 1;
  }
  return out;
}

// Renders code points on one baseline into a mask; the pen box starts at (pad, pad).
Mask RenderLine(const std::vector<uint32_t>& text, int px, double xscale, double bold, int pad,
                int* baseline, int which = 0) {
  OpenFace(which);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
  FT_Matrix m{static_cast<FT_Fixed>(xscale * 65536), 0, 0, 0x10000};
  FT_Set_Transform(face, &m, nullptr);
  int asc = static_cast<int>(face->size->metrics.ascender >> 6);
  int desc = static_cast<int>(-face->size->metrics.descender >> 6);
  int width = 0;
  for (uint32_t cp : text) {
    if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0)
      width += static_cast<int>((face->glyph->advance.x >> 6) + bold);
  }
  Mask mask;
  mask.w = width + 2 * pad + 2;
  mask.h = asc + desc + 2 * pad + 2;
  mask.a.assign(static_cast<size_t>(mask.w) * mask.h, 0);
  *baseline = pad + asc;
  int pen = pad;
  for (uint32_t cp : text) {
    if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) != 0) continue;
    FT_GlyphSlot g = face->glyph;
    if (bold > 0 && g->format == FT_GLYPH_FORMAT_OUTLINE)
      FT_Outline_Embolden(&g->outline, static_cast<FT_Pos>(bold * 64));
    FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL);
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned y = 0; y < bm.rows; ++y)
      for (unsigned x = 0; x < bm.width; ++x) {
        int dx = pen + g->bitmap_left + static_cast<int>(x),
            dy = *baseline - g->bitmap_top + static_cast<int>(y);
        if (dx < 0 || dy < 0 || dx >= mask.w || dy >= mask.h) continue;
        uint8_t& d = mask.a[static_cast<size_t>(dy) * mask.w + dx];
        d = std::max(d, bm.buffer[y * bm.pitch + x]);
      }
    pen += static_cast<int>((g->advance.x >> 6) + bold);
  }
  FT_Set_Transform(face, nullptr, nullptr);
  return mask;
}

// Draws the mask at (x, y): first the outline (the mask grown by a disc of radius ow), then the
// glyphs filled with a gradient between the rows of the inked area.
void Composite(Image& img, const Mask& mask, int x, int y, Rgba top, Rgba bottom, Rgba outline,
               int ow) {
  int y0 = mask.h, y1 = 0;
  for (int j = 0; j < mask.h; ++j)
    for (int i = 0; i < mask.w; ++i)
      if (mask.At(i, j) > 96) y0 = std::min(y0, j), y1 = std::max(y1, j);
  for (int j = -ow; j < mask.h + ow; ++j)
    for (int i = -ow; i < mask.w + ow; ++i) {
      int best = 0;
      for (int v = -ow; v <= ow && best < 255; ++v)
        for (int u = -ow; u <= ow; ++u)
          if (u * u + v * v <= ow * ow + ow) best = std::max<int>(best, mask.At(i + u, j + v));
      if (best > 0) {
        Rgba o = outline;
        o.a = static_cast<uint8_t>(outline.a * std::min(255, best * 2) / 255);
        BlendPixel(img, x + i, y + j, o);
      }
    }
  for (int j = 0; j < mask.h; ++j)
    for (int i = 0; i < mask.w; ++i) {
      int a = mask.At(i, j);
      if (a == 0) continue;
      Rgba c = Mix(top, bottom, y1 > y0 ? static_cast<double>(j - y0) / (y1 - y0) : 0);
      c.a = static_cast<uint8_t>(c.a * a / 255);
      BlendPixel(img, x + i, y + j, c);
    }
}

// The code point drawn for a byte of the glyph sheets: ASCII, the half-width katakana of
// 161..223, a blank for 160 (code 0, the end mark, is drawn by EndMark).
uint32_t GlyphFor(int code) {
  if (code >= 33 && code <= 126) return static_cast<uint32_t>(code);
  if (code >= 161 && code <= 223) return static_cast<uint32_t>(0xFF61 + code - 161);
  return 0;  // 32, 160 and the unused codes stay empty
}

// The inked box of a mask: columns x0..x1, rows y0..y1 (x1 < 0 when nothing is inked).
struct Ink {
  int x0, x1, y0, y1;
};
Ink InkOf(const Mask& m) {
  Ink ink{m.w, -1, m.h, -1};
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i)
      if (m.At(i, j) > 32)
        ink = {std::min(ink.x0, i), std::max(ink.x1, i), std::min(ink.y0, j), std::max(ink.y1, j)};
  return ink;
}

// Code 0, the name entry's end mark: the word END in capitals pressed together to fill the
// cell, in ember colours so that it stands apart from the letters around it in the ring.
void EndMark(Image& img, int cell, int ow, Rgba outline) {
  const std::vector<uint32_t> word = {'E', 'N', 'D'};
  const int room = cell - 2 * ow - 1;
  int px = cell * 5 / 8, baseline = 0;
  Mask m = RenderLine(word, px, 1.0, 1.0, 0, &baseline);
  Ink ink = InkOf(m);
  if (ink.x1 - ink.x0 + 1 > room)
    m = RenderLine(word, px, static_cast<double>(room) / (ink.x1 - ink.x0 + 1), 1.0, 0, &baseline);
  ink = InkOf(m);
  if (ink.x1 < 0) return;
  int dx = (cell - (ink.x1 - ink.x0 + 1)) / 2 - ink.x0;
  int dy = (cell - (ink.y1 - ink.y0 + 1)) / 2 - ink.y0;
  Image glyph = MakeImage(cell, cell, Rgba{0, 0, 0, 0});
  Composite(glyph, m, dx, dy, Rgba{255, 236, 160, 255}, Rgba{244, 150, 64, 255}, outline, ow);
  CopyRect(img, glyph, 0, 0, cell, cell, 0, 0);
}

void GlyphSheet(BuildContext& ctx, const std::string& name, int cell, int px, double xscale,
                double bold, int ow) {
  Image& img = ctx.sheets[name].image;
  Rgba top{255, 255, 255, 255}, bottom{200, 214, 236, 255}, outline{16, 12, 28, 255};
  EndMark(img, cell, ow, outline);
  for (int code = 1; code < 256; ++code) {
    uint32_t cp = GlyphFor(code);
    if (cp == 0) continue;
    int baseline = 0;
    Mask m = RenderLine({cp}, px, xscale, bold, 0, &baseline);
    // Centre the inked box of the glyph horizontally; put the baseline at 80 % of the cell.
    int ix0 = m.w, ix1 = -1;
    for (int j = 0; j < m.h; ++j)
      for (int i = 0; i < m.w; ++i)
        if (m.At(i, j)) ix0 = std::min(ix0, i), ix1 = std::max(ix1, i);
    if (ix1 < 0) continue;
    int gx = (code % 16) * cell, gy = (code / 16) * cell;
    int dx = gx + (cell - (ix1 - ix0 + 1)) / 2 - ix0;
    int dy = gy + cell * 4 / 5 - baseline;
    Image glyph = MakeImage(cell, cell, Rgba{0, 0, 0, 0});
    Composite(glyph, m, dx - gx, dy - gy, top, bottom, outline, ow);
    CopyRect(img, glyph, 0, 0, cell, cell, gx, gy);
  }
}

}  // namespace

int MeasureText(int px, const std::string& utf8, bool proportional) {
  int baseline = 0;
  Mask m = RenderLine(DecodeUtf8(utf8), px, 1.0, px / 24.0, 0, &baseline, proportional ? 1 : 0);
  return m.w;
}

int DrawText(Image& image, int x, int y, int px, const std::string& utf8, Rgba top, Rgba bottom,
             Rgba outline, int ow, bool proportional) {
  int baseline = 0;
  Mask m = RenderLine(DecodeUtf8(utf8), px, 1.0, px / 24.0, 0, &baseline, proportional ? 1 : 0);
  Composite(image, m, x, y, top, bottom, outline, ow);
  return m.w;
}

void DrawFonts(BuildContext& ctx) {
  GlyphSheet(ctx, "font.png", 32, 27, 1.6, 1.0, 2);
  GlyphSheet(ctx, "fontb.png", 24, 20, 1.35, 0.6, 2);
}
