// Every change to the edited stage, recorded for undo and redo: tile changes in one fixed
// array, placement, setting and size changes in another, grouped into steps. When the arrays
// fill up, the oldest steps are forgotten; the history holds at least kEdMinSteps steps of
// ordinary edits.
#include <cstring>

#include "editor/editor_internal.h"

namespace {

constexpr int32_t kMaxTileChanges = 1 << 20;
constexpr int32_t kMaxObjChanges = 1 << 14;
constexpr int32_t kMaxSteps = 512;

struct TileChange {
  int32_t at;
  EdTile before, after;
};

enum ObjKind : uint8_t { kObjInsert, kObjErase, kObjSet, kObjSetting, kObjSize };
struct ObjChange {
  ObjKind kind;
  int32_t index;
  EdPlace before, after;            // placements
  EdSetting set_before, set_after;  // settings (set_before.key[0] == 0: the key was absent)
  int32_t w0, h0, w1, h1;           // sizes
};

struct Step {
  int32_t tile_begin, tile_end, obj_begin, obj_end;
};

TileChange tile_changes[kMaxTileChanges];
ObjChange obj_changes[kMaxObjChanges];
Step steps[kMaxSteps];
int32_t step_count = 0;  // steps recorded (done and undone)
int32_t step_done = 0;   // steps in force; the ones after it can be redone
int32_t tile_used = 0, obj_used = 0;
int32_t open_depth = 0;

// Drops the oldest step and moves the rest down.
void ForgetOldest() {
  if (step_count == 0) return;
  const Step first = steps[0];
  const int32_t tiles = first.tile_end, objs = first.obj_end;
  std::memmove(tile_changes, tile_changes + tiles, sizeof(TileChange) * (tile_used - tiles));
  std::memmove(obj_changes, obj_changes + objs, sizeof(ObjChange) * (obj_used - objs));
  tile_used -= tiles, obj_used -= objs;
  for (int32_t i = 1; i < step_count; ++i) {
    steps[i - 1] = Step{steps[i].tile_begin - tiles, steps[i].tile_end - tiles,
                        steps[i].obj_begin - objs, steps[i].obj_end - objs};
  }
  step_count -= 1;
  step_done -= 1;
}

Step& Current() {
  return steps[step_count - 1];
}

// Room for one more change in the open step; false when even a lone step cannot take it.
bool MakeRoom(bool tile) {
  while ((tile ? tile_used >= kMaxTileChanges : obj_used >= kMaxObjChanges) && step_count > 1)
    ForgetOldest();
  return tile ? tile_used < kMaxTileChanges : obj_used < kMaxObjChanges;
}

void ApplyTile(int32_t at, EdTile t) {
  ed_stage.tiles[at] = t;
  const int32_t col = at % kEdSide, row = at / kEdSide;
  map_block[row][col] = t.red;
  map_back[row][col] = t.green;
}

void InsertAt(int32_t index, const EdPlace& p) {
  std::memmove(&ed_stage.places[index + 1], &ed_stage.places[index],
               sizeof(EdPlace) * (ed_stage.place_count - index));
  ed_stage.places[index] = p;
  ed_stage.place_count += 1;
}

void EraseAt(int32_t index) {
  std::memmove(&ed_stage.places[index], &ed_stage.places[index + 1],
               sizeof(EdPlace) * (ed_stage.place_count - index - 1));
  ed_stage.place_count -= 1;
}

void SetSettingRecord(int32_t index, const EdSetting& s) {
  if (s.key[0] == '\0') {  // absent: remove
    std::memmove(&ed_stage.settings[index], &ed_stage.settings[index + 1],
                 sizeof(EdSetting) * (ed_stage.setting_count - index - 1));
    ed_stage.setting_count -= 1;
    return;
  }
  if (index == ed_stage.setting_count) ed_stage.setting_count += 1;
  ed_stage.settings[index] = s;
}

void ApplyObj(const ObjChange& c, bool forward) {
  switch (c.kind) {
    case kObjInsert:
      forward ? InsertAt(c.index, c.after) : EraseAt(c.index);
      break;
    case kObjErase:
      forward ? EraseAt(c.index) : InsertAt(c.index, c.before);
      break;
    case kObjSet:
      ed_stage.places[c.index] = forward ? c.after : c.before;
      break;
    case kObjSetting:
      SetSettingRecord(c.index, forward ? c.set_after : c.set_before);
      break;
    case kObjSize:
      ed_stage.width = forward ? c.w1 : c.w0;
      ed_stage.height = forward ? c.h1 : c.h0;
      break;
  }
}

ObjChange* NewObj(ObjKind kind, int32_t index) {
  if (!MakeRoom(false)) return nullptr;
  ObjChange& c = obj_changes[obj_used++];
  std::memset(&c, 0, sizeof c);
  c.kind = kind;
  c.index = index;
  Current().obj_end = obj_used;
  return &c;
}

}  // namespace

void EdBeginStep() {
  if (open_depth++ > 0) return;
  step_count = step_done;  // a new edit ends the redo chain
  if (step_count > 0) {
    tile_used = steps[step_count - 1].tile_end;
    obj_used = steps[step_count - 1].obj_end;
  } else {
    tile_used = obj_used = 0;
  }
  if (step_count == kMaxSteps) ForgetOldest();
  steps[step_count++] = Step{tile_used, tile_used, obj_used, obj_used};
  step_done = step_count;
}

void EdEndStep() {
  if (open_depth == 0 || --open_depth > 0) return;
  const Step& s = Current();
  if (s.tile_begin == s.tile_end && s.obj_begin == s.obj_end) {  // nothing changed
    step_count -= 1;
    step_done = step_count;
    return;
  }
  ed_files.dirty = true;
}

void EdSetTile(int32_t col, int32_t row, EdTile tile) {
  if (!EdInMap(col, row) || open_depth == 0) return;
  const int32_t at = row * kEdSide + col;
  if (ed_stage.tiles[at] == tile || !MakeRoom(true)) return;
  tile_changes[tile_used++] = TileChange{at, ed_stage.tiles[at], tile};
  Current().tile_end = tile_used;
  ApplyTile(at, tile);
}

void EdInsertPlace(int32_t index, const EdPlace& place) {
  if (ed_stage.place_count >= kMaxCharacters || index < 0 || index > ed_stage.place_count) return;
  ObjChange* c = open_depth ? NewObj(kObjInsert, index) : nullptr;
  if (!c) return;
  c->after = place;
  ApplyObj(*c, true);
}

void EdErasePlace(int32_t index) {
  if (index < 0 || index >= ed_stage.place_count) return;
  ObjChange* c = open_depth ? NewObj(kObjErase, index) : nullptr;
  if (!c) return;
  c->before = ed_stage.places[index];
  ApplyObj(*c, true);
}

void EdSetPlace(int32_t index, const EdPlace& place) {
  if (index < 0 || index >= ed_stage.place_count) return;
  ObjChange* c = open_depth ? NewObj(kObjSet, index) : nullptr;
  if (!c) return;
  c->before = ed_stage.places[index];
  c->after = place;
  ApplyObj(*c, true);
}

void EdSetSetting(const char* key, const char* value) {
  int32_t index = EdFindSetting(key);
  if (index < 0 && (value[0] == '\0' || ed_stage.setting_count >= kEdMaxSettings)) return;
  if (index >= 0 && std::strcmp(ed_stage.settings[index].value, value) == 0) return;
  ObjChange* c =
      open_depth ? NewObj(kObjSetting, index < 0 ? ed_stage.setting_count : index) : nullptr;
  if (!c) return;
  if (index >= 0) c->set_before = ed_stage.settings[index];
  if (value[0] != '\0') {
    c->set_after = index >= 0 ? ed_stage.settings[index] : EdSetting{{}, {}, -1};
    std::strncpy(c->set_after.key, key, sizeof c->set_after.key - 1);
    std::strncpy(c->set_after.value, value, sizeof c->set_after.value - 1);
  }
  ApplyObj(*c, true);
  EdPushToWorld();
}

// A smaller map forgets the placements outside it and the tiles outside keep their values in
// the arrays (so undo brings them back); a larger one starts empty where it grew.
void EdResize(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || width > kEdSide || height > kEdSide || open_depth == 0) return;
  for (int32_t i = ed_stage.place_count - 1; i >= 0; --i)
    if (ed_stage.places[i].col >= width || ed_stage.places[i].row >= height) EdErasePlace(i);
  const int32_t w0 = ed_stage.width, h0 = ed_stage.height;
  ObjChange* c = NewObj(kObjSize, 0);
  if (!c) return;
  c->w0 = w0, c->h0 = h0, c->w1 = width, c->h1 = height;
  ApplyObj(*c, true);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      if (x >= w0 || y >= h0) EdSetTile(x, y, EdTile{0, 0, 0});
  EdPushToWorld();
}

bool EdUndo() {
  if (open_depth > 0 || step_done == 0) return false;
  const Step& s = steps[--step_done];
  for (int32_t i = s.obj_end - 1; i >= s.obj_begin; --i) ApplyObj(obj_changes[i], false);
  for (int32_t i = s.tile_end - 1; i >= s.tile_begin; --i)
    ApplyTile(tile_changes[i].at, tile_changes[i].before);
  // Tiles and objects of one step are undone in reverse order each; a step that mixes them
  // (resize) undoes its tiles last, which is right because its tiles were set after its size.
  ed_files.dirty = true;
  EdPushToWorld();
  return true;
}

bool EdRedo() {
  if (open_depth > 0 || step_done >= step_count) return false;
  const Step& s = steps[step_done++];
  for (int32_t i = s.obj_begin; i < s.obj_end; ++i) ApplyObj(obj_changes[i], true);
  for (int32_t i = s.tile_begin; i < s.tile_end; ++i)
    ApplyTile(tile_changes[i].at, tile_changes[i].after);
  ed_files.dirty = true;
  EdPushToWorld();
  return true;
}

void EdClearHistory() {
  step_count = step_done = tile_used = obj_used = open_depth = 0;
}

int32_t EdUndoSteps() {
  return step_done;
}

int32_t EdRedoSteps() {
  return step_count - step_done;
}
