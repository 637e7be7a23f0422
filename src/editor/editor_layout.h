// Where the editor's parts sit on the 960 x 540 screen, and the mouse in map terms.
#pragma once

#include "editor/editor_internal.h"
#include "kit/kit.h"

constexpr int kEdPaletteWidth = 200;
constexpr int kEdViewWidth = kScreenWidth - kEdPaletteWidth;  // the map view, left
constexpr int kEdViewHeight = kScreenHeight - 22;             // above the status line
constexpr int kEdPaletteCell = 38;                            // tile palette cell pitch
constexpr int kEdPaletteColumns = 5;
constexpr int kEdPaletteTop = 44;
constexpr int kEdKindRow = 40;  // character palette row pitch

inline bool EdMouseOnMap(const MouseInput& m) {
  return m.x >= 0 && m.y >= 0 && m.x < kEdViewWidth && m.y < kEdViewHeight;
}
inline bool EdMouseOnPalette(const MouseInput& m) {
  return m.x >= kEdViewWidth && m.x < kScreenWidth && m.y >= 0 && m.y < kEdViewHeight;
}
inline int32_t EdFloorDiv(int32_t a, int32_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
inline int32_t EdMouseCol(const MouseInput& m) {
  return EdFloorDiv(m.x + ed_view.cam_x, kTileSize);
}
inline int32_t EdMouseRow(const MouseInput& m) {
  return EdFloorDiv(m.y + ed_view.cam_y, kTileSize);
}

// editor_palette.cpp: the palette of the current tool and what a click on it picks.
void EdDrawPalette();
void EdPaletteClick(const MouseInput& m);
void EdPaletteWheel(int steps);
// The character kinds the filter lets through, in kind order; returns how many.
int32_t EdFilteredKinds(int32_t* out, int32_t capacity);
// editor_overview.cpp: the whole map small; a click moves the view there.
void EdDrawOverview();
void EdOverviewClick(const MouseInput& m);
// editor_settings.cpp: the stage settings panel (F2).
void EdDrawSettingsPanel();
bool EdSettingsPanelOpen();
void EdToggleSettingsPanel();
// True when the panel took the click or key.
bool EdSettingsPanelInput(const MouseInput& m, bool clicked);
// editor_tools.cpp: the rectangle being dragged, drawn over the map.
void EdDrawToolPreview();
extern bool ed_show_help;
