// The screen behind and between the characters: background colour, the two wrapping background
// images and the tile map drawn around the camera.
#include <cstdint>

#include "kit/kit.h"
#include "sim/sim.h"
#include "world/assets.h"

// Wraps an offset into 0..size-1 (a negative one counts back from the far edge).
static int32_t WrapOffset(int32_t value, int32_t size) {
  const int32_t r = value % size;
  return r < 0 ? r + size : r;
}

// Draws an image as four pieces so that it wraps around the screen edges, shifted left by sx
// and up by sy.
static void DrawWrappedImage(int image, int32_t sx, int32_t sy) {
  if (image <= 0) return;
  const int w = kScreenWidth, h = kScreenHeight;
  DrawImagePart(0, 0, sx, sy, w - sx, h - sy, image, 1, 0);
  DrawImagePart(w - sx, 0, 0, sy, sx, h - sy, image, 1, 0);
  DrawImagePart(0, h - sy, sx, 0, w - sx, sy, image, 1, 0);
  DrawImagePart(w - sx, h - sy, 0, 0, sx, sy, image, 1, 0);
}

// True when BACK covers the whole screen with opaque pixels, so the colour under it never shows.
static bool BackCoversScreen() {
  int w = 0, h = 0;
  return back_image > 0 && ImageIsOpaque(back_image) && GetImageSize(back_image, &w, &h) == 0 &&
         w >= kScreenWidth && h >= kScreenHeight;
}

void DrawBackgrounds() {
  SetBlend(0, 255);
  if (!BackCoversScreen()) {
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, MakeColor(bg_color_r, bg_color_g, bg_color_b),
                  1);
  }
  // BACK: one screen width and height added before the remainder.
  const int32_t sx = TruncToInt(back_scroll_x * camera_x + kScreenWidth);
  const int32_t sy = TruncToInt(back_scroll_y * camera_y + kScreenHeight);
  DrawWrappedImage(back_image, WrapOffset(sx, kScreenWidth), WrapOffset(sy, kScreenHeight));
  // BACK2: nothing added, so a negative product is wrapped back into the screen.
  const int32_t sx2 = TruncToInt(back2_scroll_x * camera_x);
  const int32_t sy2 = TruncToInt(back2_scroll_y * camera_y);
  DrawWrappedImage(back2_image, WrapOffset(sx2, kScreenWidth), WrapOffset(sy2, kScreenHeight));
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
