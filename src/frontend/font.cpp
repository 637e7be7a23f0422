// Bitmap-font text: one glyph per byte from the 32-pixel or 24-pixel glyph sheet.
#include "frontend/frontend.h"
#include "kit/kit.h"
#include "world/assets.h"

namespace {
struct FontKind {
  int cell;
  int advance;
};
// cell is the glyph's square in the sheet and advance is the pen step, so the 24-pixel glyphs are
// placed 18 pixels apart and overlap.
constexpr FontKind kFontKinds[2] = {{32, 32}, {24, 18}};
}  // namespace

void DrawFontText(int32_t x, int32_t y, int32_t kind, unsigned length, const char* text) {
  if (kind < 0 || kind > 1 || text == nullptr) return;
  const FontKind& font = kFontKinds[kind];
  const int sheet = kind == 0 ? font_image : fontb_image;
  for (unsigned i = 0; i < length; ++i) {
    const unsigned c = static_cast<unsigned char>(text[i]);
    // The sheet is 16 glyphs wide: byte c sits in column c % 16 and row c / 16, so 65 is column 1,
    // row 4.
    DrawImagePart(x, y, static_cast<int>(c % 16) * font.cell, static_cast<int>(c / 16) * font.cell,
                  font.cell, font.cell, sheet, 1, 0);
    x += font.advance;
  }
}
