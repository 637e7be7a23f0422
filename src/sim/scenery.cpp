// The screen behind and between the characters: background colour, the two wrapping background
// images and the tile map drawn around the camera.
#include <algorithm>
#include <cstdint>

#include "kit/kit.h"
#include "sim/sim.h"
#include "world/assets.h"

// Wraps an offset into 0..size-1 (a negative one counts back from the far edge).
static int32_t WrapOffset(int32_t value, int32_t size) {
  const int32_t r = value % size;
  return r < 0 ? r + size : r;
}

// Draws screen rows [y0, y1) of an image drawn as four pieces so that it wraps around the
// screen edges, shifted left by sx and up by sy: the screen's rows above h - sy show the
// image's rows from sy on, the rows below show its first rows.
static void DrawWrappedRows(int image, int32_t sx, int32_t sy, int32_t y0, int32_t y1) {
  const int w = kScreenWidth, h = kScreenHeight;
  const int32_t bands[2][3] = {{0, sy, h - sy}, {h - sy, 0, sy}};  // screen y, image y, rows
  for (const auto& band : bands) {
    const int32_t top = std::max(band[0], y0);
    const int32_t bottom = std::min(band[0] + band[2], y1);
    if (top >= bottom) continue;
    const int32_t image_y = band[1] + (top - band[0]);
    DrawImagePart(0, top, sx, image_y, w - sx, bottom - top, image, 1, 0);
    DrawImagePart(w - sx, top, 0, image_y, sx, bottom - top, image, 1, 0);
  }
}

// Marks the screen rows that an image shifted as DrawWrappedRows shifts it covers from edge
// to edge with opaque pixels; nothing under them can show.
static void MarkCoveredRows(int image, int32_t sy, bool (&covered)[kScreenHeight]) {
  int w = 0, h = 0;
  const bool wide = image > 0 && GetImageSize(image, &w, &h) == 0 && w >= kScreenWidth;
  for (int32_t y = 0; y < kScreenHeight; ++y) {
    const int32_t row = y < kScreenHeight - sy ? y + sy : y - (kScreenHeight - sy);
    covered[y] = wide && ImageRowIsOpaque(image, row);
  }
}

// True when BACK covers the whole screen with opaque pixels, so the colour under it never shows.
static bool BackCoversScreen() {
  int w = 0, h = 0;
  return back_image > 0 && ImageIsOpaque(back_image) && GetImageSize(back_image, &w, &h) == 0 &&
         w >= kScreenWidth && h >= kScreenHeight;
}

// The colour (when `fill`) and BACK on the screen rows [y0, y1).
static void DrawBackRows(int32_t sx, int32_t sy, int32_t y0, int32_t y1, bool fill) {
  if (fill) {
    DrawRectangle(0, y0, kScreenWidth, y1, MakeColor(bg_color_r, bg_color_g, bg_color_b), 1);
  }
  if (back_image > 0) DrawWrappedRows(back_image, sx, sy, y0, y1);
}

// The colour, BACK and BACK2, back to front. An opaque BACK and BACK2 that both cover the
// screen are drawn together in one pass. Otherwise the colour and BACK are drawn only on the
// rows that BACK2 does not cover with opaque pixels; the pixels are the same either way.
void DrawBackgrounds() {
  SetBlend(0, 255);
  // BACK: one screen width and height added before the remainder.
  const int32_t sx = WrapOffset(TruncToInt(back_scroll_x * camera_x + kScreenWidth), kScreenWidth);
  const int32_t sy =
      WrapOffset(TruncToInt(back_scroll_y * camera_y + kScreenHeight), kScreenHeight);
  // BACK2: nothing added, so a negative product is wrapped back into the screen.
  const int32_t sx2 = WrapOffset(TruncToInt(back2_scroll_x * camera_x), kScreenWidth);
  const int32_t sy2 = WrapOffset(TruncToInt(back2_scroll_y * camera_y), kScreenHeight);
  // The shipped stages' case: an opaque BACK under BACK2, both screen-sized, in one pass.
  if (back_image > 0 && back2_image > 0 && BackCoversScreen() &&
      DrawWrappedLayers(back_image, sx, sy, back2_image, sx2, sy2) == 0) {
    return;
  }
  bool covered[kScreenHeight];
  MarkCoveredRows(back2_image, sy2, covered);
  const bool fill = !BackCoversScreen();
  for (int32_t y0 = 0; y0 < kScreenHeight;) {
    int32_t y1 = y0;
    while (y1 < kScreenHeight && covered[y1] == covered[y0]) ++y1;
    if (!covered[y0]) DrawBackRows(sx, sy, y0, y1, fill);
    y0 = y1;
  }
  if (back2_image > 0) DrawWrappedRows(back2_image, sx2, sy2, 0, kScreenHeight);
}

// The sheet cell for a map value, or 0 for none (empty cell or beyond the sheet).
static int SheetCell(const int* sheet, int32_t value) {
  return (value > 0 && value < 256) ? sheet[value] : 0;
}

static void DrawTile(int32_t col, int32_t row) {
  const int back = SheetCell(backblock_sheet, MapBackClamped(col, row));
  const int block = SheetCell(block_sheet, MapBlockClamped(col, row));
  if (back <= 0 && block <= 0) return;
  // Drawn at the unclamped position, so the edge tiles repeat beyond the map.
  const int x = TruncToInt(static_cast<float>(int64_t{col} * kTileSize) - camera_x);
  const int y = TruncToInt(static_cast<float>(int64_t{row} * kTileSize) - camera_y);
  if (back > 0) DrawImage(x, y, back, 1);
  if (block > 0) DrawImage(x, y, block, 1);
}

void DrawTileMap() {
  SetBlend(0, 255);
  constexpr int32_t kLastCol = (kScreenWidth + kTileSize - 1) / kTileSize;   // 30
  constexpr int32_t kLastRow = (kScreenHeight + kTileSize - 1) / kTileSize;  // 17
  for (int32_t i = -1; i <= kLastCol; ++i) {
    const int32_t col = TruncToInt(camera_x / 32.0f + static_cast<float>(i));
    for (int32_t j = -1; j <= kLastRow; ++j) {
      DrawTile(col, TruncToInt(camera_y / 32.0f + static_cast<float>(j)));
    }
  }
}
