// Drawing the editor: the stage as in play (backgrounds with their scroll factors, scenery and
// solid tiles, every placed character), the grid, the tile under the mouse with what is on it,
// the palette of the current tool, the status line, and the whole-map overview.
#include <cstring>

#include "editor/editor_internal.h"
#include "editor/editor_layout.h"
#include "kit/kit.h"
#include "sim/sim.h"
#include "stage/stage.h"
#include "world/assets.h"

namespace {

// Indexed by ed_view.tool in the status line, so the order must follow the EdTool values.
const char* const kToolNames[kToolCount] = {"solid tiles", "scenery tiles", "characters",
                                            "blue values"};

unsigned White() {
  return MakeColor(255, 255, 255);
}

// x0 is the screen position of the first tile boundary at or left of the view's edge. The double
// modulo keeps it in (-kTileSize, 0] for negative cameras: with a 32-pixel tile and cam_x -10, the
// sum is -10 + 32 = 22, so x0 = -22 and the next line falls at 10.
void DrawGrid() {
  SetBlend(1, 56);
  const unsigned grey = MakeColor(255, 255, 255);
  const int x0 = -(((ed_view.cam_x % kTileSize) + kTileSize) % kTileSize);
  const int y0 = -(((ed_view.cam_y % kTileSize) + kTileSize) % kTileSize);
  for (int x = x0; x < kEdViewWidth; x += kTileSize)
    DrawRectangle(x, 0, x + 1, kEdViewHeight, grey, 1);
  for (int y = y0; y < kEdViewHeight; y += kTileSize)
    DrawRectangle(0, y, kEdViewWidth, y + 1, grey, 1);
  SetBlend(0, 255);
}

// The map's edge, so that a map smaller than the view shows where it ends.
void DrawMapEdge() {
  // The outline sits one pixel outside the map, so it does not cover the edge tiles.
  const int x1 = -ed_view.cam_x, y1 = -ed_view.cam_y;
  const int x2 = x1 + ed_stage.width * kTileSize, y2 = y1 + ed_stage.height * kTileSize;
  DrawRectangle(x1 - 1, y1 - 1, x2 + 1, y2 + 1, MakeColor(255, 160, 0), 0);
}

// Outside the map the game repeats the edge tiles; the editor shades it.
void ShadeOutside() {
  // The side strips span the full height, while the top and bottom strips span only between them,
  // so no corner is darkened twice.
  const int x1 = -ed_view.cam_x, y1 = -ed_view.cam_y;
  const int x2 = x1 + ed_stage.width * kTileSize, y2 = y1 + ed_stage.height * kTileSize;
  SetBlend(1, 170);
  const unsigned dark = MakeColor(0, 0, 0);
  if (x1 > 0) DrawRectangle(0, 0, x1, kEdViewHeight, dark, 1);
  if (x2 < kEdViewWidth) DrawRectangle(x2, 0, kEdViewWidth, kEdViewHeight, dark, 1);
  const int left = x1 > 0 ? x1 : 0, right = x2 < kEdViewWidth ? x2 : kEdViewWidth;
  if (y1 > 0) DrawRectangle(left, 0, right, y1, dark, 1);
  if (y2 < kEdViewHeight) DrawRectangle(left, y2, right, kEdViewHeight, dark, 1);
  SetBlend(0, 255);
}

void DrawPlacements() {
  for (int32_t i = 0; i < ed_stage.place_count; ++i) {
    const EdPlace& p = ed_stage.places[i];
    // Anchored at the middle of the tile's top edge. Characters more than 128 pixels outside the
    // view are skipped.
    const int x = p.col * kTileSize + kTileSize / 2 - ed_view.cam_x;
    const int y = p.row * kTileSize - ed_view.cam_y;
    if (x < -128 || y < -128 || x > kEdViewWidth + 128 || y > kEdViewHeight + 128) continue;
    EdDrawKind(FindCharacterKind(p.kind), x, y, 1.0);
    if (i == ed_view.selected) {
      // Two nested outlines make the selection box two pixels thick.
      DrawRectangle(x - 16, y, x + 16, y + 32, MakeColor(255, 255, 0), 0);
      DrawRectangle(x - 17, y - 1, x + 17, y + 33, MakeColor(255, 255, 0), 0);
    }
  }
}

// The tile under the mouse: its box, column and row, and what is placed there.
void DrawHover() {
  // The box is red when the mouse is over the map area but the tile lies outside the stage.
  const MouseInput m = ReadMouse();
  if (!EdMouseOnMap(m)) return;
  const int32_t col = EdMouseCol(m), row = EdMouseRow(m);
  const int x = col * kTileSize - ed_view.cam_x, y = row * kTileSize - ed_view.cam_y;
  DrawRectangle(x, y, x + kTileSize, y + kTileSize,
                EdInMap(col, row) ? White() : MakeColor(255, 0, 0), 0);
  const EdTile t = EdTileAt(col, row);
  char text[192];
  int n = PrintTo(text, sizeof text, "%d, %d  block %d back %d blue %d", col, row, t.red, t.green,
                  t.blue);
  const int32_t at = EdPlaceAt(col, row);
  // The kind is appended after the PrintTo count, and only when that count is positive.
  if (at >= 0 && n > 0) PrintTo(text + n, sizeof text - n, "  %s", ed_stage.places[at].kind);
  // The label goes to the right of the tile unless it would come within 300 pixels of the view's
  // right edge; then it sits 300 pixels to the left.
  const int tx = x + kTileSize + 4 > kEdViewWidth - 300 ? x - 300 : x + kTileSize + 4;
  SetBlend(1, 180);
  DrawRectangle(tx - 2, y - 18, tx + 296, y - 1, MakeColor(0, 0, 0), 1);
  SetBlend(0, 255);
  DrawTextF(tx, y - 17, White(), "%s", text);
}

void DrawStatus() {
  SetBlend(0, 255);
  DrawRectangle(0, kEdViewHeight, kScreenWidth, kScreenHeight, MakeColor(24, 24, 32), 1);
  static const char* const kLevels[3] = {"NORMAL", "HARD", "GOD"};
  // The level is taken mod 3 to index kLevels. Heroine 0 shows one name and any other value shows
  // the other.
  DrawTextF(6, kEdViewHeight + 3, White(),
            "%s%s  %dx%d  %s%s  undo %d redo %d  heroine %s  level %s  F1 keys", ed_files.name,
            ed_files.dirty ? "*" : "", ed_stage.width, ed_stage.height, kToolNames[ed_view.tool],
            ed_view.rect ? " (rectangle)" : "", EdUndoSteps(), EdRedoSteps(),
            ed_view.heroine == 0 ? "Mina" : "Rutile", kLevels[ed_view.level % 3]);
}

// Seven lines; DrawHelp's box is 20 * 8 pixels tall.
const char* const kHelp[] = {
    "1 solid tiles  2 scenery  3 characters  4 blue values   R rectangle fill",
    "left: paint / place / pick and drag   right: erase / delete   Shift+left: take tile",
    "Ctrl+left on a character: copy it   Delete: delete the selected character",
    "wheel: scroll (Shift: sideways; over the palette: palette)  middle drag / arrows: scroll",
    "[ ]: blue value   /: filter characters   G grid   O overview   F2 stage settings",
    "Ctrl+Z undo  Ctrl+Y redo  Ctrl+S save   F8 play (Shift+F8: from the mouse tile)",
    "F9 can it be cleared? (reach check)  H heroine  L level   Escape: back / leave",
};

void DrawHelp() {
  SetBlend(1, 210);
  DrawRectangle(40, 60, 720, 60 + 20 * 8, MakeColor(0, 0, 0), 1);
  SetBlend(0, 255);
  int y = 66;
  for (const char* line : kHelp) {
    DrawTextF(50, y, White(), "%s", line);
    y += 20;
  }
}

}  // namespace

bool ed_show_help = false;

// The editor camera is copied into camera_x and camera_y, so the shared stage drawing scrolls with
// the editor. The map is drawn back to front; the palette, panel, status, help and message go over
// both the map and the overview.
void EdDrawFrame() {
  camera_x = static_cast<float>(ed_view.cam_x);
  camera_y = static_cast<float>(ed_view.cam_y);
  if (ed_view.overview) {
    EdDrawOverview();
  } else {
    DrawBackgrounds();
    DrawTileMap();
    DrawPlacements();
    ShadeOutside();
    if (ed_view.grid) DrawGrid();
    DrawMapEdge();
    EdDrawToolPreview();
    EdDrawReachMark();
    EdDrawSearch();
    DrawHover();
  }
  EdDrawPalette();
  EdDrawSettingsPanel();
  DrawStatus();
  if (ed_show_help) DrawHelp();
  DrawEdMessage();
}
