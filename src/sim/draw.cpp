// Drawing one character: blinking, the damage flash, the sheet cell (shots by group) and one
// rotated, optionally mirrored image centred on the character.
#include <cstdint>

#include "kit/kit.h"
#include "sim/sim.h"
#include "world/assets.h"

namespace {

constexpr int32_t kInvertedBlend = 10;
constexpr uint32_t kLastImageKind = 21;

// The image of the character's cell, or 0 when it has none.
int CharacterImage(const Character& c) {
  if (static_cast<uint32_t>(c.image_kind) > kLastImageKind) return 0;
  int64_t column = int64_t{c.image_col} + c.anim_frame;
  // Shot sheets hold four columns per group.
  if (c.attributes & Shot) column += int64_t{4} * c.group;
  if (column < INT32_MIN || column > INT32_MAX) return 0;
  return SheetCellImage(c.image_kind, static_cast<int32_t>(column), c.image_row);
}

}  // namespace

void DrawCharacter(int32_t index) {
  if (index < 0 || index >= kMaxCharacters) return;
  Character& c = characters[index];
  if ((c.attributes & Blink) && blink_phase != 1) return;
  // The flash counts down only on frames on which the character is drawn. A negative count
  // is no flash.
  if (c.flash > 0) {
    SetBlend(kInvertedBlend, c.blend_param);
    c.flash -= 1;
  } else {
    SetBlend(c.blend_mode, c.blend_param);
  }
  const int image = CharacterImage(c);
  if (image <= 0) return;
  const int cx = TruncToInt(c.draw_offset_x + c.pos_x - camera_x);
  const int cy = TruncToInt(c.draw_offset_y + c.pos_y - camera_y);
  const double radians = c.image_angle / 3600.0 * 3.14159265358979 * 2;
  DrawImageRotated(cx, cy, c.draw_scale, radians, image, 1, c.direction == 1 ? 1 : 0);
}
