// Standing on and being pushed out of block characters: landing (and riding), the left, right
// and bottom faces, and a shot's contact with any block character it overlaps.
#include <cstdint>

#include "sim/sim.h"

namespace {

struct Box {
  float left, top, right, bottom;
};

bool OverlapsHorizontally(const Character& s, const Box& b) {
  return s.pos_x + s.half_width > b.left && b.right > s.pos_x - s.half_width;
}

bool OverlapsVertically(const Character& s, const Box& b) {
  return s.pos_y + s.half_height > b.top && b.bottom > s.pos_y - s.half_height;
}

// Lands s only while it falls or rests (vel_y >= 0), its previous foot was at most 10 px below the
// block's previous top, and its foot now lies past the top less the block's vertical speed.
// Example: top 200, b.vel_y 4, so a foot at 197 still lands.
void LandOnBlock(Character& s, Character& b, const Box& box) {
  if (!(s.vel_y >= 0)) return;
  if (!(b.prev_y - b.half_height + 10 >= s.prev_y + s.half_height)) return;
  if (!OverlapsHorizontally(s, box)) return;
  if (!(s.pos_y + s.half_height > box.top - b.vel_y)) return;
  if (!(box.top + 8 > s.pos_y - s.half_height)) return;
  s.fall_speed = 0;
  s.touch_floor = 1;
  s.pos_y = box.top - s.half_height;
  if (s.attributes & BlockCharacter) b.touch_ceiling = 1;
  // Riding: carried along by the block's horizontal motion of this frame.
  s.pos_x += b.pos_x - b.prev_x;
}

// Acts only when s moved right relative to the block, was wholly left of the block's previous left
// edge, and has not passed more than 8 px into the face. s is then set flush against it.
void StrikeLeftFace(Character& s, Character& b, const Box& box) {
  if (!(s.pos_x - b.pos_x > s.prev_x - b.prev_x)) return;
  if (!(b.prev_x - b.half_width >= s.prev_x + s.half_width)) return;
  if (!(s.pos_x + s.half_width > box.left)) return;
  if (!(box.left + 8 > s.pos_x - s.half_width)) return;
  if (!OverlapsVertically(s, box)) return;
  s.touch_right = 1;
  s.pos_x = box.left - s.half_width;
  if (s.attributes & BlockCharacter) b.touch_left = 1;
}

// This is the mirror of StrikeLeftFace. It needs leftward relative motion and a start wholly right
// of the block.
void StrikeRightFace(Character& s, Character& b, const Box& box) {
  if (!(s.prev_x - b.prev_x > s.pos_x - b.pos_x)) return;
  if (!(s.prev_x - s.half_width >= b.prev_x + b.half_width)) return;
  if (!(s.pos_x + s.half_width > box.right - 8)) return;
  if (!(box.right > s.pos_x - s.half_width)) return;
  if (!OverlapsVertically(s, box)) return;
  s.touch_left = 1;
  s.pos_x = box.right + s.half_width;
  if (s.attributes & BlockCharacter) b.touch_right = 1;
}

// Relative upward motion is required, with the previous head no more than 10 px above the block's
// previous bottom. Rising speed is cancelled but falling speed kept.
void StrikeBottomFace(Character& s, Character& b, const Box& box) {
  if (!(s.prev_y - b.prev_y > s.pos_y - b.pos_y)) return;
  if (!(s.prev_y - s.half_height >= b.prev_y + b.half_height - 10)) return;
  if (!OverlapsHorizontally(s, box)) return;
  if (!(s.pos_y + s.half_height > box.bottom - 8)) return;
  if (!(box.bottom > s.pos_y - s.half_height)) return;
  s.pos_y = box.bottom + s.half_height;
  if (s.fall_speed < 0) s.fall_speed = 0;
  s.touch_ceiling = 1;
  if (s.attributes & BlockCharacter) b.touch_floor = 1;
}

// All four touch flags count as a touch for ApplyDeathRules, so a shot with DieOnBlockTouch dies.
void TouchAll(Character& s) {
  s.touch_left = s.touch_right = s.touch_floor = s.touch_ceiling = 1;
}

}  // namespace

// Tests run in a fixed order, and each sees s as moved by the ones before it. Inactive blocks and
// s itself are skipped.
void CollideWithBlockCharacters() {
  Character& s = characters[cur_char];
  for (int32_t i = 0; i < block_count; ++i) {
    const int32_t bi = block_list[i];
    Character& b = characters[bi];
    if (b.state != 1 || bi == cur_char) continue;
    // The block's box is taken once, before the four tests.
    const Box box{b.pos_x - b.half_width, b.pos_y - b.half_height, b.pos_x + b.half_width,
                  b.pos_y + b.half_height};
    LandOnBlock(s, b, box);
    StrikeLeftFace(s, b, box);
    StrikeRightFace(s, b, box);
    StrikeBottomFace(s, b, box);
    if ((s.attributes & Shot) && OverlapsBox(s, box.left, box.top, box.right, box.bottom)) {
      TouchAll(s);
    }
  }
}
