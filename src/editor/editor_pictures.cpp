// The picture of each character kind in the editor: the kind's script 0 runs its first frame
// once, alone, when the editor opens, and the picture it chose (image, cell, offset, angle,
// facing) is kept; the world is cleared again afterwards.
#include <cstring>

#include "editor/editor_internal.h"
#include "kit/kit.h"
#include "script/script.h"
#include "script/script_log.h"
#include "world/assets.h"

namespace {

struct KindPicture {
  int image;
  int offset_x, offset_y;
  double radians;
  bool mirror;
  int blend_mode, blend_param;
};
KindPicture pictures[kChrFileCapacity];

void ClearWorldCharacters() {
  ClearAllCharacters();
  char_head = -1;
  char_tail = -1;
  for (int32_t& cell : player_slots) cell = -1;
  for (int32_t& cell : camera_slots) cell = -1;
  for (int32_t& cell : boss_slots) cell = -1;
}

KindPicture Measure(int32_t kind) {
  KindPicture out{};
  ClearWorldCharacters();
  const int32_t c = CreateCharacter();
  if (c < 0) return out;
  Character& ch = characters[c];
  ch.task_block = AllocTaskBlock();
  ch.pos_x = kTileSize / 2;
  if (ch.task_block < 0 || StartTaskInFreeSlot(ch.task_block, kind, 0) < 0) return out;
  cur_char = c;
  BeginScriptFrame();
  RunTaskBlock(ch.task_block);
  const Character& after = characters[c];
  int64_t column = int64_t{after.image_col} + after.anim_frame;
  if (after.attributes & Shot) column += int64_t{4} * after.group;
  if (column >= 0 && column < 4096) {
    out.image = SheetCellImage(after.image_kind, static_cast<int32_t>(column), after.image_row);
  }
  // A first frame that moves the character (onto the ground, to the tile's centre) counts.
  out.offset_x = after.draw_offset_x + static_cast<int>(after.pos_x) - kTileSize / 2;
  out.offset_y = after.draw_offset_y + static_cast<int>(after.pos_y);
  out.radians = after.image_angle / 3600.0 * 3.14159265358979 * 2;
  out.mirror = after.direction == 1;
  out.blend_mode = after.blend_mode;
  out.blend_param = after.blend_param;
  return out;
}

}  // namespace

void EdMeasureKinds() {
  std::memset(pictures, 0, sizeof pictures);
  const int32_t saved_state = play_state, saved_score = score, saved_lives = lives;
  const int32_t kinds = chr_file_count < kChrFileCapacity ? chr_file_count : kChrFileCapacity;
  script_log_quiet = true;
  for (int32_t kind = 0; kind < kinds; ++kind) pictures[kind] = Measure(kind);
  script_log_quiet = false;
  ClearWorldCharacters();
  play_state = saved_state, score = saved_score, lives = saved_lives;
}

void EdDrawKind(int32_t kind, int x, int y, double scale) {
  if (kind < 0 || kind >= kChrFileCapacity || pictures[kind].image <= 0) {
    SetBlend(0, 255);
    DrawRectangle(x - 12, y + 4, x + 12, y + 28, MakeColor(255, 0, 255), 0);
    return;
  }
  const KindPicture& p = pictures[kind];
  SetBlend(p.blend_mode, p.blend_param);
  DrawImageRotated(x + static_cast<int>(p.offset_x * scale),
                   y + static_cast<int>(p.offset_y * scale), scale, p.radians, p.image, 1,
                   p.mirror ? 1 : 0);
  SetBlend(0, 255);
}
