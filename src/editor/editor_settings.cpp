// The stage settings panel (F2): music from data/bgm, BACK and BACK2 from data/back, the four
// scroll factors, the background colour and the map size, each with a "<" and a ">" to click.
// Every change is one undo step.
#include <cstdlib>
#include <cstring>

#include "editor/editor_internal.h"
#include "editor/editor_layout.h"
#include "kit/kit.h"
#include "world/assets.h"

namespace {

// Panel geometry in pixels: a 30-pixel title band, then one kRowH row per entry of kRows. Drawing
// and hit-testing both derive the panel height from these, so they stay in step.
constexpr int kPanelX = 200, kPanelY = 40, kPanelW = 460, kRowH = 24;
constexpr int kMaxBacks = 64;

bool open_panel = false;
// Background image names. They are refilled from data/back each time the panel opens, and AddBack
// drops any name past kMaxBacks.
char backs[kMaxBacks][kFileNameSize];
int32_t back_count = 0;

enum RowKind { kRowMusic, kRowImage, kRowNumber, kRowWidth, kRowHeight };
struct Row {
  const char* key;
  RowKind kind;
  int step;
};
// The order here is both the order on screen and the row index that EdSettingsPanelInput computes.
// The step is how far one click moves a number row; width and height ignore it and move by one.
const Row kRows[] = {
    {"BGM", kRowMusic, 1},      {"BACK", kRowImage, 1},    {"BACK2", kRowImage, 1},
    {"BGSCSX", kRowNumber, 5},  {"BGSCSY", kRowNumber, 5}, {"BGSCSX2", kRowNumber, 5},
    {"BGSCSY2", kRowNumber, 5}, {"BGC_R", kRowNumber, 4},  {"BGC_G", kRowNumber, 4},
    {"BGC_B", kRowNumber, 4},   {"width", kRowWidth, 1},   {"height", kRowHeight, 1},
};
constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);

void AddBack(const char* name, void*) {
  if (back_count < kMaxBacks) PrintTo(backs[back_count++], kFileNameSize, "%s", name);
}

// A missing setting reads as an empty string, which the panel shows as "(not set)" and Step treats
// as unset.
const char* ValueOf(const char* key) {
  const int32_t i = EdFindSetting(key);
  return i >= 0 ? ed_stage.settings[i].value : "";
}

// The next (or previous) entry of a list of names after `current`; "" (not set) is one entry.
const char* Cycle(const char* current, const char* const* names, int32_t count, int dir) {
  // A name that is not found leaves at at -1, the "not set" entry. With count 3, going right from
  // index 2 gives 3 and wraps to -1 (""). Going left from -1 gives -2 and wraps to index 2.
  int32_t at = -1;
  for (int32_t i = 0; i < count; ++i)
    if (std::strcmp(names[i], current) == 0) at = i;
  at += dir;
  if (at < -1) at = count - 1;
  if (at >= count) at = -1;
  return at < 0 ? "" : names[at];
}

void Step(const Row& row, int dir) {
  const int mult = IsKeyDown(42) || IsKeyDown(54) ? 10 : 1;
  // Begin and end bracket the whole change, so one click is one undo step.
  EdBeginStep();
  if (row.kind == kRowWidth || row.kind == kRowHeight) {
    // The size is clamped to 1..kEdSide. For example, width 5 stepped left by 10 gives -5, which
    // becomes 1.
    const int32_t w = ed_stage.width + (row.kind == kRowWidth ? dir * mult : 0);
    const int32_t h = ed_stage.height + (row.kind == kRowHeight ? dir * mult : 0);
    EdResize(w < 1 ? 1 : (w > kEdSide ? kEdSide : w), h < 1 ? 1 : (h > kEdSide ? kEdSide : h));
  } else if (row.kind == kRowNumber) {
    char text[16];
    const char* value = ValueOf(row.key);
    // An unset number starts at the row's step on ">" and at 0 on "<", rather than stepping from
    // zero. For example, unset BGSCSX goes to 5, while "20" with "<" goes to 15.
    int v = value[0] ? std::atoi(value) + dir * row.step * mult : (dir > 0 ? row.step : 0);
    // Only the colour components (keys starting with BGC) are clamped to 0..255; the scroll
    // factors may go negative.
    if (std::strncmp(row.key, "BGC", 3) == 0) v = v < 0 ? 0 : (v > 255 ? 255 : v);
    PrintTo(text, sizeof text, "%d", v);
    EdSetSetting(row.key, text);
  } else {
    // Room for every music file plus the two fixed entries, or for every back image.
    const char* names[kBgmFileCapacity + kMaxBacks + 2];
    int32_t count = 0;
    if (row.kind == kRowMusic) {
      for (int32_t i = 0; i < bgm_file_count && i < kBgmFileCapacity; ++i)
        names[count++] = bgm_files[i];
      names[count++] = "\x88\xf8\x8c\x70\x82\xac";  // carry over
      names[count++] = "\x96\xb3\x82\xb5";          // none
    } else {
      for (int32_t i = 0; i < back_count; ++i) names[count++] = backs[i];
    }
    char value[kEdNameSize];
    PrintTo(value, sizeof value, "%s", Cycle(ValueOf(row.key), names, count, dir));
    EdSetSetting(row.key, value);
  }
  EdEndStep();
}

}  // namespace

bool EdSettingsPanelOpen() {
  return open_panel;
}

void EdToggleSettingsPanel() {
  open_panel = !open_panel;
  if (!open_panel) return;
  // Rescanning on every open keeps the list current with the folder.
  back_count = 0;
  ListFolder("./data/back/*.png", AddBack, nullptr);
}

void EdDrawSettingsPanel() {
  if (!open_panel) return;
  SetBlend(1, 230);
  DrawRectangle(kPanelX, kPanelY, kPanelX + kPanelW, kPanelY + 30 + kRowH * kRowCount,
                MakeColor(16, 16, 40), 1);
  SetBlend(0, 255);
  DrawTextF(kPanelX + 10, kPanelY + 6, MakeColor(255, 220, 120),
            "stage settings (F2 closes; Shift: steps of ten)");
  for (int i = 0; i < kRowCount; ++i) {
    const int y = kPanelY + 30 + i * kRowH;
    const Row& row = kRows[i];
    char value[kEdNameSize];
    if (row.kind == kRowWidth || row.kind == kRowHeight)
      PrintTo(value, sizeof value, "%d", row.kind == kRowWidth ? ed_stage.width : ed_stage.height);
    else
      PrintTo(value, sizeof value, "%s", ValueOf(row.key)[0] ? ValueOf(row.key) : "(not set)");
    DrawTextF(kPanelX + 10, y, MakeColor(200, 200, 255), "%s", row.key);
    DrawTextF(kPanelX + 110, y, MakeColor(255, 255, 255), "<");
    DrawTextF(kPanelX + 140, y, MakeColor(255, 255, 255), "%s", value);
    DrawTextF(kPanelX + kPanelW - 24, y, MakeColor(255, 255, 255), ">");
  }
}

bool EdSettingsPanelInput(const MouseInput& m, bool clicked) {
  if (!open_panel) return false;
  // Returning true tells the caller the panel took the mouse, even on a hover or a click between
  // the arrows.
  const bool inside = m.x >= kPanelX && m.x < kPanelX + kPanelW && m.y >= kPanelY &&
                      m.y < kPanelY + 30 + kRowH * kRowCount;
  if (!inside) return false;
  if (!clicked) return true;
  const int i = (m.y - kPanelY - 30) / kRowH;
  // Integer division truncates toward zero, so a click in the title band (y 41..69) would
  // otherwise map to row 0.
  if (m.y < kPanelY + 30 || i < 0 || i >= kRowCount) return true;
  // The hit zones surround the drawn arrows: "<" is drawn at 110 and hit from 100 to 130, and ">"
  // covers the last 34 pixels. Clicks on the value text do nothing.
  if (m.x >= kPanelX + 100 && m.x < kPanelX + 130) Step(kRows[i], -1);
  if (m.x >= kPanelX + kPanelW - 34) Step(kRows[i], +1);
  return true;
}
