// The screen behind and between the characters: background colour, the two wrapping background
// images and the tile map drawn around the camera.
#include <algorithm>
#include <bit>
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

// The tile map around the camera: columns -1..kLastTileCol and rows -1..kLastTileRow of the
// screen's grid, each cell's back tile and then its block tile.
constexpr int32_t kLastTileCol = (kScreenWidth + kTileSize - 1) / kTileSize;   // 30
constexpr int32_t kLastTileRow = (kScreenHeight + kTileSize - 1) / kTileSize;  // 17

static int32_t TileCol(int32_t i) {
  return TruncToInt(camera_x / 32.0f + static_cast<float>(i));
}
static int32_t TileRow(int32_t j) {
  return TruncToInt(camera_y / 32.0f + static_cast<float>(j));
}
// Screen position of a map column or row, unclamped, so the edge tiles repeat beyond the map.
static int TileX(int32_t col) {
  return TruncToInt(static_cast<float>(int64_t{col} * kTileSize) - camera_x);
}
static int TileY(int32_t row) {
  return TruncToInt(static_cast<float>(int64_t{row} * kTileSize) - camera_y);
}

// The sheet cell for a map value, or 0 for none (empty cell or beyond the sheet).
static int SheetCell(const int* sheet, int32_t value) {
  return (value > 0 && value < 256) ? sheet[value] : 0;
}

static void DrawTile(int32_t col, int32_t row) {
  const int back = SheetCell(backblock_sheet, MapBackClamped(col, row));
  const int block = SheetCell(block_sheet, MapBlockClamped(col, row));
  if (back <= 0 && block <= 0) return;
  const int x = TileX(col), y = TileY(row);
  if (back > 0) DrawImage(x, y, back, 1);
  if (block > 0) DrawImage(x, y, block, 1);
}

// Bit r set when row r of a tile image (r < 32) is opaque across at least a whole cell; 0 for
// no image.
static uint32_t OpaqueTileRows(int image) {
  int w = 0, h = 0;
  if (image <= 0 || GetImageSize(image, &w, &h) != 0 || w < kTileSize) return 0;
  uint32_t rows = 0;
  for (int r = 0; r < std::min(h, kTileSize); ++r) {
    if (ImageRowIsOpaque(image, r)) rows |= 1u << r;
  }
  return rows;
}

// The rows of a tile cell that its back or block tile covers with opaque pixels, each map
// value's image looked at once per call (`seen` and `rows` by layer and value).
struct OpaqueTileCache {
  bool seen[2][256];
  uint32_t rows[2][256];
};
static uint32_t OpaqueCellRows(int32_t col, int32_t row, OpaqueTileCache* cache) {
  const int32_t values[2] = {MapBackClamped(col, row), MapBlockClamped(col, row)};
  const int* const sheets[2] = {backblock_sheet, block_sheet};
  uint32_t rows = 0;
  for (int layer = 0; layer < 2; ++layer) {
    const int32_t v = values[layer];
    if (v <= 0 || v >= 256) continue;
    if (!cache->seen[layer][v]) {
      cache->seen[layer][v] = true;
      cache->rows[layer][v] = OpaqueTileRows(SheetCell(sheets[layer], v));
    }
    rows |= cache->rows[layer][v];
  }
  return rows;
}

// Marks the cells of the tile grid that the tile map, drawn later in the frame in copy mode,
// covers with opaque tile rows: whatever is drawn under them before never shows. Slot k of a
// screen row is the cell of column slot k - 1 of the grid drawn around the camera.
static void MarkTileCoveredCells(CoveredCells* covered) {
  static_assert(kLastTileCol + 2 == kCoverCells, "one slot per column of the grid");
  covered->cell_w = kTileSize;
  for (int32_t i = -1; i <= kLastTileCol; ++i) covered->cell_x[i + 1] = TileX(TileCol(i));
  std::fill(covered->rows, covered->rows + kScreenHeight, 0u);
  OpaqueTileCache cache;
  std::fill(&cache.seen[0][0], &cache.seen[0][0] + 2 * 256, false);
  for (int32_t j = -1; j <= kLastTileRow; ++j) {
    const int32_t row = TileRow(j);
    const int y = TileY(row);
    if (y >= kScreenHeight || y + kTileSize <= 0) continue;
    for (int32_t i = -1; i <= kLastTileCol; ++i) {
      for (uint32_t rows = OpaqueCellRows(TileCol(i), row, &cache); rows != 0; rows &= rows - 1) {
        const int at = y + std::countr_zero(rows);
        if (at >= 0 && at < kScreenHeight) covered->rows[at] |= 1u << (i + 1);
      }
    }
  }
}

// The colour, BACK and BACK2, back to front. An opaque BACK and BACK2 that both cover the
// screen are drawn together in one pass. Otherwise the colour and BACK are drawn only on the
// rows that BACK2 does not cover with opaque pixels. None of them is drawn on the rows that
// the tile map covers; the pixels at the end of the frame are the same either way.
void DrawBackgrounds() {
  CoveredCells under_tiles;
  MarkTileCoveredCells(&under_tiles);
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
      DrawWrappedLayers(back_image, sx, sy, back2_image, sx2, sy2, &under_tiles) == 0) {
    return;
  }
  // Here only whole rows under the tiles are left out.
  bool whole_rows[kScreenHeight], covered[kScreenHeight];
  int spans[kCoverCells + 1][2];
  MarkCoveredRows(back2_image, sy2, covered);
  for (int32_t y = 0; y < kScreenHeight; ++y) {
    // Rows of one row of cells mostly have the same ones covered.
    const bool same = y > 0 && under_tiles.rows[y] == under_tiles.rows[y - 1];
    whole_rows[y] = same ? whole_rows[y - 1] : UncoveredSpans(under_tiles, y, spans) == 0;
    covered[y] = covered[y] || whole_rows[y];
  }
  const bool fill = !BackCoversScreen();
  // Bands of rows alike: the colour and BACK where neither BACK2 nor the tiles cover them,
  // then BACK2 where the tiles do not.
  for (int32_t y0 = 0; y0 < kScreenHeight;) {
    int32_t y1 = y0;
    while (y1 < kScreenHeight && covered[y1] == covered[y0]) ++y1;
    if (!covered[y0]) DrawBackRows(sx, sy, y0, y1, fill);
    y0 = y1;
  }
  for (int32_t y0 = 0; back2_image > 0 && y0 < kScreenHeight;) {
    int32_t y1 = y0;
    while (y1 < kScreenHeight && whole_rows[y1] == whole_rows[y0]) ++y1;
    if (!whole_rows[y0]) DrawWrappedRows(back2_image, sx2, sy2, y0, y1);
    y0 = y1;
  }
}

void DrawTileMap() {
  SetBlend(0, 255);
  for (int32_t i = -1; i <= kLastTileCol; ++i) {
    for (int32_t j = -1; j <= kLastTileRow; ++j) DrawTile(TileCol(i), TileRow(j));
  }
}
