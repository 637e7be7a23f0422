// The palette on the right of the editor: the cells of block.png or backblock.png for the tile
// tools, every character kind with its picture for the character tool (narrowed by the text
// filter), and the blue value for the blue tool.
#include <cstring>

#include "editor/editor_internal.h"
#include "editor/editor_layout.h"
#include "kit/kit.h"
#include "world/assets.h"

namespace {

// Draws and serves the palette of the current tool: tile tools show cells 1 to 255 of their sheet
// in a five-column grid, the character tool lists the kinds whose name contains the filter, and
// the blue tool shows its value. Clicks and the wheel write the picked cell, kind or blue value
// into ed_view. Scroll is kept per tool in palette_scroll as a count of rows, so each tool keeps
// its place. CellBox and EdPaletteClick do the same grid arithmetic in opposite directions and
// must stay in step.
constexpr int kCells = 256;

// Any tool but kToolBlock gets the scenery sheet; only the two tile tools call this.
const int* SheetOfTool() {
  return ed_view.tool == kToolBlock ? block_sheet : backblock_sheet;
}

// A reference, so callers assign the picked cell through it.
int32_t& CellOfTool() {
  return ed_view.tool == kToolBlock ? ed_view.block_cell : ed_view.back_cell;
}

// Cell n of the palette grid (cells 1..255; 0 is the empty tile) at its screen position.
void CellBox(int32_t n, int* x, int* y) {
  // k counts from the first visible row: scroll 2 and cell 12 give k = 12 - 1 - 10 = 1, column 1
  // of the top row; scrolled-off cells get a negative k and a y above kEdPaletteTop.
  const int32_t k = n - 1 - ed_view.palette_scroll[ed_view.tool] * kEdPaletteColumns;
  *x = kEdViewWidth + 6 + (k % kEdPaletteColumns) * kEdPaletteCell;
  *y = kEdPaletteTop + (k / kEdPaletteColumns) * kEdPaletteCell;
}

void DrawTiles() {
  const int* sheet = SheetOfTool();
  for (int32_t n = 1; n < kCells; ++n) {
    int x = 0, y = 0;
    CellBox(n, &x, &y);
    if (y < kEdPaletteTop || y + kEdPaletteCell > kEdViewHeight) continue;
    // A sheet entry of 0 or less has no picture; the cell is still drawn as selectable.
    if (sheet[n] > 0) DrawImage(x + 3, y + 3, sheet[n], 1);
    if (n == CellOfTool()) DrawRectangle(x + 1, y + 1, x + 37, y + 37, MakeColor(255, 255, 0), 0);
  }
}

bool Matches(const char* name) {
  // An empty filter lets every name through; otherwise a case-sensitive byte substring match.
  return ed_view.filter[0] == '\0' || std::strstr(name, ed_view.filter) != nullptr;
}

void DrawKinds() {
  int32_t kinds[kChrFileCapacity];
  const int32_t n = EdFilteredKinds(kinds, kChrFileCapacity);
  const int32_t first = ed_view.palette_scroll[kToolChar];
  for (int32_t i = first; i < n; ++i) {
    const int y = kEdPaletteTop + (i - first) * kEdKindRow;
    if (y + kEdKindRow > kEdViewHeight) break;
    const int x = kEdViewWidth + 4;
    // Compared by kind number, so a selected kind the filter hides is simply not shown.
    if (kinds[i] == ed_view.kind) {
      SetBlend(1, 96);
      DrawRectangle(x, y, kScreenWidth - 2, y + kEdKindRow - 2, MakeColor(255, 255, 0), 1);
      SetBlend(0, 255);
    }
    EdDrawKind(kinds[i], x + 20, y + 4, 0.5);
    DrawTextF(x + 44, y + 12, MakeColor(255, 255, 255), "%s", chr_files[kinds[i]]);
  }
}

void DrawBlue() {
  const int x = kEdViewWidth + 8;
  DrawTextF(x, kEdPaletteTop, MakeColor(255, 255, 255), "blue value %d", ed_view.blue);
  DrawTextF(x, kEdPaletteTop + 20, MakeColor(200, 200, 200), "[ and ] or the wheel");
  DrawTextF(x, kEdPaletteTop + 40, MakeColor(200, 200, 200), "left: set, right: 0");
  DrawTextF(x, kEdPaletteTop + 60, MakeColor(200, 200, 200), "a character placed on");
  DrawTextF(x, kEdPaletteTop + 76, MakeColor(200, 200, 200), "the tile receives it");
}

}  // namespace

int32_t EdFilteredKinds(int32_t* out, int32_t capacity) {
  int32_t n = 0;
  // Limited by kChrFileCapacity as well as by capacity.
  const int32_t kinds = chr_file_count < kChrFileCapacity ? chr_file_count : kChrFileCapacity;
  for (int32_t k = 0; k < kinds && n < capacity; ++k)
    if (Matches(chr_files[k])) out[n++] = k;
  return n;
}

void EdDrawPalette() {
  SetBlend(0, 255);
  DrawRectangle(kEdViewWidth, 0, kScreenWidth, kEdViewHeight, MakeColor(20, 20, 28), 1);
  static const char* const kTitles[kToolCount] = {"1 solid tiles", "2 scenery tiles",
                                                  "3 characters", "4 blue values"};
  DrawTextF(kEdViewWidth + 8, 6, MakeColor(255, 220, 120), "%s", kTitles[ed_view.tool]);
  if (ed_view.tool == kToolChar) {
    DrawTextF(kEdViewWidth + 8, 24,
              ed_view.typing_filter ? MakeColor(255, 255, 0) : MakeColor(160, 160, 160),
              "/ filter: %s%s", ed_view.filter, ed_view.typing_filter ? "_" : "");
    DrawKinds();
  } else if (ed_view.tool == kToolBlue) {
    DrawBlue();
  } else {
    DrawTiles();
  }
}

void EdPaletteClick(const MouseInput& m) {
  if (ed_view.tool == kToolChar) {
    int32_t kinds[kChrFileCapacity];
    const int32_t n = EdFilteredKinds(kinds, kChrFileCapacity);
    if (m.y < kEdPaletteTop) return;
    // Row under the mouse plus scroll indexes the filtered list as DrawKinds lays it out: y = 44 +
    // 85 with scroll 3 gives 85 / 40 + 3 = 5.
    const int32_t i = (m.y - kEdPaletteTop) / kEdKindRow + ed_view.palette_scroll[kToolChar];
    if (i >= 0 && i < n) ed_view.kind = kinds[i];
    return;
  }
  if (ed_view.tool == kToolBlue || m.y < kEdPaletteTop) return;
  // The inverse of CellBox: x = kEdViewWidth + 86, y = 84 and scroll 0 give column 2, row 1 and n
  // = 1 + 5 + 2 = 8.
  const int col = (m.x - kEdViewWidth - 6) / kEdPaletteCell;
  const int row = (m.y - kEdPaletteTop) / kEdPaletteCell;
  if (col < 0 || col >= kEdPaletteColumns) return;
  const int32_t n = 1 + (row + ed_view.palette_scroll[ed_view.tool]) * kEdPaletteColumns + col;
  if (n >= 1 && n < kCells) CellOfTool() = n;
}

void EdPaletteWheel(int steps) {
  if (ed_view.tool == kToolBlue) {
    // Kept in 0..255 to fit the tile's 8-bit blue channel.
    ed_view.blue += steps;
    if (ed_view.blue < 0) ed_view.blue = 0;
    if (ed_view.blue > 255) ed_view.blue = 255;
    return;
  }
  int32_t& scroll = ed_view.palette_scroll[ed_view.tool];
  // A positive step scrolls back toward the top.
  scroll -= steps;
  // One row per kind for characters; for tiles 256 / 5 + 1 = 52 rows.
  const int32_t rows =
      ed_view.tool == kToolChar ? chr_file_count : (kCells / kEdPaletteColumns) + 1;
  // The upper limit is applied first, so a list of fewer than four rows ends at 0.
  if (scroll > rows - 4) scroll = rows - 4;
  if (scroll < 0) scroll = 0;
}
