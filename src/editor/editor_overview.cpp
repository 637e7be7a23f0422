// The whole map at a glance (O): every tile as a small block of colour (solid tiles light,
// scenery dim), the placed characters as red marks and the view as a frame; a click moves the
// view there and goes back to the map.
#include "editor/editor_internal.h"
#include "editor/editor_layout.h"
#include "kit/kit.h"

namespace {

int Scale() {
  int s = kEdViewWidth / (ed_stage.width > 0 ? ed_stage.width : 1);
  const int t = kEdViewHeight / (ed_stage.height > 0 ? ed_stage.height : 1);
  if (t < s) s = t;
  return s < 1 ? 1 : (s > 16 ? 16 : s);
}

}  // namespace

void EdDrawOverview() {
  SetBlend(0, 255);
  DrawRectangle(0, 0, kEdViewWidth, kEdViewHeight, MakeColor(8, 8, 16), 1);
  const int s = Scale();
  const unsigned solid = MakeColor(200, 200, 210), back = MakeColor(70, 70, 100);
  for (int32_t y = 0; y < ed_stage.height && y * s < kEdViewHeight; ++y)
    for (int32_t x = 0; x < ed_stage.width && x * s < kEdViewWidth; ++x) {
      const EdTile t = ed_stage.tiles[y * kEdSide + x];
      if (t.red || t.green)
        DrawRectangle(x * s, y * s, x * s + s, y * s + s, t.red ? solid : back, 1);
    }
  for (int32_t i = 0; i < ed_stage.place_count; ++i) {
    const EdPlace& p = ed_stage.places[i];
    DrawRectangle(p.col * s, p.row * s, p.col * s + s, p.row * s + s, MakeColor(255, 60, 60), 1);
  }
  const int vx = ed_view.cam_x * s / kTileSize, vy = ed_view.cam_y * s / kTileSize;
  DrawRectangle(vx, vy, vx + kEdViewWidth * s / kTileSize, vy + kEdViewHeight * s / kTileSize,
                MakeColor(255, 255, 0), 0);
  DrawTextF(8, kEdViewHeight - 20, MakeColor(255, 255, 255),
            "overview: click to go there, O to close");
}

void EdOverviewClick(const MouseInput& m) {
  if (!EdMouseOnMap(m)) return;
  const int s = Scale();
  ed_view.cam_x = m.x * kTileSize / s - kEdViewWidth / 2;
  ed_view.cam_y = m.y * kTileSize / s - kEdViewHeight / 2;
  ed_view.overview = false;
}
