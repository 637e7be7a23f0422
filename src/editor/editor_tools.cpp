// The editor's input: keys (tools, undo, redo, save, play, view), the mouse on the map (paint,
// erase, rectangle fill, place, move, copy and delete characters, blue values), scrolling with
// the arrows, the wheel and a middle-button drag.
#include <cstring>

#include "editor/editor_internal.h"
#include "editor/editor_layout.h"
#include "kit/kit.h"
#include "world/assets.h"

namespace {

// Key codes passed to IsKeyDown and EdPressed; each modifier has a left and a right code, and
// Ctrl() and Shift() accept either one.
constexpr int kCtrl = 29, kRightCtrl = 157, kShift = 42, kRightShift = 54;
constexpr int kKeyF1 = 59, kKeyF2 = 60, kKeyF8 = 66, kKeyDelete = 211;

// Mouse state kept between passes of EdServeInput: buttons lets the next pass find presses and
// releases, start_col and start_row anchor a rectangle fill and its preview, and pan_x and pan_y
// hold the last mouse position of a middle-button drag.
struct Drag {
  int buttons = 0;  // buttons held last pass
  int32_t start_col = 0, start_row = 0;
  // An index into ed_stage.places, or -1; Release writes the new tile into it and then resets it
  // to -1.
  int32_t moving = -1;    // placement being dragged
  // Set by PressTiles and cleared by Release, so a whole freehand stroke becomes one undo step.
  bool painting = false;  // a step is open
  int pan_x = 0, pan_y = 0;
};
Drag drag;

bool Held(int code) {
  return IsKeyDown(code) != 0;
}
bool Ctrl() {
  return Held(kCtrl) || Held(kRightCtrl);
}
bool Shift() {
  return Held(kShift) || Held(kRightShift);
}

// The camera may go at most half a view past either end, so the middle of the view stays within
// the map's pixels: cam_x runs from -kEdViewWidth/2 up to width*kTileSize - kEdViewWidth/2.
void ClampView() {
  const int32_t max_x = ed_stage.width * kTileSize - kEdViewWidth / 2;
  const int32_t max_y = ed_stage.height * kTileSize - kEdViewHeight / 2;
  if (ed_view.cam_x > max_x) ed_view.cam_x = max_x;
  if (ed_view.cam_y > max_y) ed_view.cam_y = max_y;
  if (ed_view.cam_x < -kEdViewWidth / 2) ed_view.cam_x = -kEdViewWidth / 2;
  if (ed_view.cam_y < -kEdViewHeight / 2) ed_view.cam_y = -kEdViewHeight / 2;
}

// The tile the tool paints with the left button (or erases with the right one) over `t`.
EdTile Painted(EdTile t, bool erase) {
  // Only the channel that belongs to the tool changes. The character tool falls to default and
  // returns the tile unchanged, and EdSetTile records nothing for an unchanged tile.
  switch (ed_view.tool) {
    case kToolBlock:
      t.red = static_cast<uint8_t>(erase ? 0 : ed_view.block_cell);
      break;
    case kToolBack:
      t.green = static_cast<uint8_t>(erase ? 0 : ed_view.back_cell);
      break;
    case kToolBlue:
      t.blue = static_cast<uint8_t>(erase ? 0 : ed_view.blue);
      break;
    default:
      break;
  }
  return t;
}

void PaintRect(int32_t c0, int32_t r0, int32_t c1, int32_t r1, bool erase) {
  // The swaps let a drag go up or left. Both corners are inclusive, so a press and release on the
  // same tile fills that one tile.
  if (c0 > c1) std::swap(c0, c1);
  if (r0 > r1) std::swap(r0, r1);
  for (int32_t r = r0; r <= r1; ++r)
    for (int32_t c = c0; c <= c1; ++c) EdSetTile(c, r, Painted(EdTileAt(c, r), erase));
}

// Shift+click takes the tile under the mouse into the palette.
void TakeTile(int32_t col, int32_t row) {
  // A zero red or green value under the mouse leaves the palette as it is; the blue value is taken
  // even when it is 0.
  const EdTile t = EdTileAt(col, row);
  if (ed_view.tool == kToolBlock && t.red) ed_view.block_cell = t.red;
  if (ed_view.tool == kToolBack && t.green) ed_view.back_cell = t.green;
  if (ed_view.tool == kToolBlue) ed_view.blue = t.blue;
}

void PressTiles(const MouseInput& m, bool erase) {
  const int32_t col = EdMouseCol(m), row = EdMouseRow(m);
  // Shift with the left button only picks the tile and opens no step.
  if (!erase && Shift()) return TakeTile(col, row);
  // The press tile is kept for Release and for the preview. In rectangle mode nothing is painted
  // until the button comes up.
  drag.start_col = col, drag.start_row = row;
  if (ed_view.rect) return;
  // The step stays open while the button is held. ServeMapMouse paints into it on each pass and
  // Release closes it.
  EdBeginStep();
  drag.painting = true;
  EdSetTile(col, row, Painted(EdTileAt(col, row), erase));
}

void PressCharacter(const MouseInput& m, bool right) {
  const int32_t col = EdMouseCol(m), row = EdMouseRow(m);
  // A negative result means no placement is on that tile.
  const int32_t at = EdPlaceAt(col, row);
  // The right button deletes the placement under the mouse as its own undo step and clears the
  // selection.
  if (right) {
    if (at < 0) return;
    EdBeginStep();
    EdErasePlace(at);
    EdEndStep();
    ed_view.selected = -1;
    return;
  }
  if (!EdInMap(col, row)) return;
  // Without Ctrl, a click on a placement only selects it and starts a drag; any move is recorded
  // in Release.
  if (at >= 0 && !Ctrl()) {
    ed_view.selected = drag.moving = at;
    return;
  }
  EdPlace p{};
  if (at >= 0) {
    p = ed_stage.places[at];  // Ctrl: a copy of it, dragged away
  } else {
    // A kind index outside chr_files places nothing. strncpy copies at most kEdNameSize - 1 bytes
    // into the zeroed EdPlace, so the name stays terminated.
    if (ed_view.kind < 0 || ed_view.kind >= chr_file_count) return;
    std::strncpy(p.kind, chr_files[ed_view.kind], kEdNameSize - 1);
    p.col = col, p.row = row;
  }
  p.origin = -1;
  EdBeginStep();
  // Appended at the end, so after the insert its index is place_count - 1.
  EdInsertPlace(ed_stage.place_count, p);
  EdEndStep();
  ed_view.selected = drag.moving = ed_stage.place_count - 1;
}

// Closes what the press opened: a stroke's step, or a rectangle from the press tile to this tile,
// where the released button decides between paint and erase. A dragged placement then moves to
// this tile as a separate step, and only when the tile differs, so a plain click records nothing.
void Release(const MouseInput& m, bool erase) {
  const int32_t col = EdMouseCol(m), row = EdMouseRow(m);
  if (drag.painting) {
    EdEndStep();
    drag.painting = false;
  } else if (ed_view.rect && ed_view.tool != kToolChar) {
    EdBeginStep();
    PaintRect(drag.start_col, drag.start_row, col, row, erase);
    EdEndStep();
  }
  // A release off the map leaves the dragged placement where it was.
  if (drag.moving >= 0 && drag.moving < ed_stage.place_count && EdInMap(col, row)) {
    EdPlace p = ed_stage.places[drag.moving];
    if (p.col != col || p.row != row) {
      p.col = col, p.row = row;
      EdBeginStep();
      EdSetPlace(drag.moving, p);
      EdEndStep();
    }
  }
  drag.moving = -1;
}

// A new left or right press on the map goes to the character handler or the tile handler. While a
// stroke is open, each later pass with a button held paints only the tile under the mouse on that
// pass.
void ServeMapMouse(const MouseInput& m, int pressed, int released) {
  const bool on_map = EdMouseOnMap(m);
  if (on_map && (pressed & (kMouseLeft | kMouseRight))) {
    const bool right = (pressed & kMouseRight) != 0;
    if (ed_view.tool == kToolChar)
      PressCharacter(m, right);
    else
      PressTiles(m, right);
  } else if (drag.painting && (m.buttons & (kMouseLeft | kMouseRight))) {
    // When both buttons are held, the right one wins and the tile is erased.
    const bool erase = (m.buttons & kMouseRight) != 0;
    EdSetTile(EdMouseCol(m), EdMouseRow(m), Painted(EdTileAt(EdMouseCol(m), EdMouseRow(m)), erase));
  }
  // Releases are handled even off the map, so a stroke or drag that ends outside still closes its
  // step.
  if (released & (kMouseLeft | kMouseRight)) Release(m, (released & kMouseRight) != 0);
  // A press only records the anchor. On later passes the camera moves against the mouse, so the
  // map follows the pointer: moving the mouse 10 pixels right lowers cam_x by 10.
  if (pressed & kMouseMiddle) drag.pan_x = m.x, drag.pan_y = m.y;
  if ((m.buttons & kMouseMiddle) && !(pressed & kMouseMiddle)) {
    ed_view.cam_x -= m.x - drag.pan_x;
    ed_view.cam_y -= m.y - drag.pan_y;
    drag.pan_x = m.x, drag.pan_y = m.y;
  }
  // One wheel notch scrolls three tiles, vertically by default and sideways with Shift.
  if (m.wheel != 0 && on_map) {
    if (Shift())
      ed_view.cam_x -= m.wheel * 3 * kTileSize;
    else
      ed_view.cam_y -= m.wheel * 3 * kTileSize;
  }
}

void ServeArrows() {
  // Shift makes the step 24 pixels per pass instead of 8; nothing scrolls while Ctrl is held.
  const int step = Shift() ? 24 : 8;
  if (Ctrl()) return;
  if (Held(203)) ed_view.cam_x -= step;
  if (Held(205)) ed_view.cam_x += step;
  if (Held(200)) ed_view.cam_y -= step;
  if (Held(208)) ed_view.cam_y += step;
}

// Letters, digits, '_', '-' and '.' typed into the character filter.
void ServeFilterTyping() {
  // Each string lists one key row in order, and kFirst holds the key code of that row's first
  // character, so character i of row r is key kFirst[r] + i; for example 'w' is 16 + 1 = 17.
  static const char* const kRows[] = {"1234567890-", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const int kFirst[] = {2, 16, 30, 44};
  size_t n = std::strlen(ed_view.filter);
  for (int r = 0; r < 4; ++r)
    for (int i = 0; kRows[r][i]; ++i) {
      // The check keeps room for the terminator, and keys beyond that are dropped. Keys pressed in
      // the same pass are appended in row order, not in the order they were pressed.
      if (!EdPressed(kFirst[r] + i) || n + 1 >= sizeof ed_view.filter) continue;
      char c = kRows[r][i];
      if (c == '-' && Shift()) c = '_';
      ed_view.filter[n++] = c;
      ed_view.filter[n] = '\0';
    }
  if (EdPressed(52) && n + 1 < sizeof ed_view.filter)
    ed_view.filter[n++] = '.', ed_view.filter[n] = '\0';
  // Removes one character per press and does nothing on an empty filter.
  if (EdPressed(14) && n > 0) ed_view.filter[n - 1] = '\0';
  // The text is kept. ServeCommandKeys is skipped on this pass, so this press does not also cycle
  // the tool.
  if (EdPressed(28) || EdPressed(15)) ed_view.typing_filter = false;
}

// With Ctrl held, only undo, redo and save are checked on that pass. Otherwise the keys choose
// tools and toggle the grid, the overview, rectangle mode, the heroine (0 or 1) and the level (0
// to 2).
void ServeCommandKeys() {
  if (Ctrl()) {
    if (EdPressed(44) && !EdUndo()) EdMessage("nothing to undo");
    if (EdPressed(21) && !EdRedo()) EdMessage("nothing to redo");
    if (EdPressed(31)) EdSave();
    return;
  }
  // Tool t is key 2 + t, the same codes the filter uses for its digit row.
  for (int t = 0; t < kToolCount; ++t)
    if (EdPressed(2 + t)) ed_view.tool = static_cast<EdTool>(t);
  if (EdPressed(15)) ed_view.tool = static_cast<EdTool>((ed_view.tool + 1) % kToolCount);
  if (EdPressed(34)) ed_view.grid = !ed_view.grid;
  if (EdPressed(24)) ed_view.overview = !ed_view.overview;
  if (EdPressed(19)) ed_view.rect = !ed_view.rect;
  if (EdPressed(35)) ed_view.heroine = 1 - ed_view.heroine;
  if (EdPressed(38)) ed_view.level = (ed_view.level + 1) % 3;
  if (EdPressed(kKeyF1)) ed_show_help = !ed_show_help;
  if (EdPressed(kKeyF2)) EdToggleSettingsPanel();
  if (EdPressed(67)) EdCheckReach();     // F9
  if (EdPressed(68)) EdWatchFoundRun();  // F10
  // Steps by one and stays within 0 to 255, the range of the uint8_t it paints.
  if (EdPressed(26) && ed_view.blue > 0) ed_view.blue -= 1;
  if (EdPressed(27) && ed_view.blue < 255) ed_view.blue += 1;
  // Opening the filter switches to the character tool and clears the old text.
  if (EdPressed(53)) {
    ed_view.tool = kToolChar;
    ed_view.typing_filter = true;
    ed_view.filter[0] = '\0';
  }
  // The selection is checked as an index, so a stale or -1 selection deletes nothing.
  if (EdPressed(kKeyDelete) && ed_view.selected >= 0 && ed_view.selected < ed_stage.place_count) {
    EdBeginStep();
    EdErasePlace(ed_view.selected);
    EdEndStep();
    ed_view.selected = -1;
  }
}

// Shift with the mouse on the map passes the tile under the mouse; otherwise (-1, -1) is passed.
void ServePlayKey(const MouseInput& m) {
  if (!EdPressed(kKeyF8)) return;
  if (Shift() && EdMouseOnMap(m))
    EdStartPlay(EdMouseCol(m), EdMouseRow(m));
  else
    EdStartPlay(-1, -1);
}

}  // namespace

// The mouse is read once, and its buttons are compared with those of the last pass. The mouse goes
// to one area only, in this order: the settings panel if it takes it, the overview, the palette,
// then the map. The palette is skipped during a stroke or drag, so dragging over it keeps working
// on the map. ClampView runs after every camera change in the pass.
void EdServeInput() {
  const MouseInput m = ReadMouse();
  const int pressed = m.buttons & ~drag.buttons;
  const int released = drag.buttons & ~m.buttons;
  drag.buttons = m.buttons;
  if (ed_view.typing_filter) {
    ServeFilterTyping();
  } else {
    ServeCommandKeys();
  }
  // Empty branch: when the panel takes the mouse, nothing else sees it on this pass.
  if (EdSettingsPanelInput(m, (pressed & kMouseLeft) != 0)) {
  } else if (ed_view.overview) {
    if (pressed & kMouseLeft) EdOverviewClick(m);
  } else if (EdMouseOnPalette(m) && !drag.painting && drag.moving < 0) {
    if (pressed & kMouseLeft) EdPaletteClick(m);
    if (m.wheel) EdPaletteWheel(m.wheel);
  } else {
    ServeMapMouse(m, pressed, released);
  }
  if (!ed_view.typing_filter) ServeArrows();
  ClampView();
  ServePlayKey(m);
}

// Shows the box a rectangle fill would cover while a button is held, using the same drag anchor
// Release paints from. The far corner is c1 + 1 and r1 + 1 tiles, so the last column and row are
// inside the box. It draws a translucent fill and then an opaque outline.
void EdDrawToolPreview() {
  const MouseInput m = ReadMouse();
  if (!ed_view.rect || ed_view.tool == kToolChar || !(m.buttons & (kMouseLeft | kMouseRight)) ||
      drag.painting)
    return;
  int32_t c0 = drag.start_col, r0 = drag.start_row, c1 = EdMouseCol(m), r1 = EdMouseRow(m);
  if (c0 > c1) std::swap(c0, c1);
  if (r0 > r1) std::swap(r0, r1);
  const int x0 = c0 * kTileSize - ed_view.cam_x, y0 = r0 * kTileSize - ed_view.cam_y;
  const int x1 = (c1 + 1) * kTileSize - ed_view.cam_x, y1 = (r1 + 1) * kTileSize - ed_view.cam_y;
  SetBlend(1, 64);
  DrawRectangle(x0, y0, x1, y1, MakeColor(80, 160, 255), 1);
  SetBlend(0, 255);
  DrawRectangle(x0, y0, x1, y1, MakeColor(80, 160, 255), 0);
}
