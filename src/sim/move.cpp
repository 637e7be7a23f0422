// Movement and gravity: the angle and speed become a movement vector, gravity gathers into the
// fall speed, the position moves and the contact flags are cleared for the collision step.
#include <cmath>
#include <cstdint>

#include "sim/sim.h"

void MoveCharacter() {
  if (cur_char < 0 || cur_char >= kMaxCharacters) return;
  Character& c = characters[cur_char];
  if (c.attributes & ResetMovement) {
    c.vel_x = 0.0f;
    c.vel_y = 0.0f;
  }
  // Facing left turns the heading by half a turn. Wide arithmetic keeps any angle in range.
  const int64_t a = int64_t{c.direction} * 1800 + c.angle;
  const float theta = static_cast<float>(static_cast<double>(a) / 3600 * 6.28318530717958);
  const float s = static_cast<float>(c.speed) / 100;
  const float cos_theta = static_cast<float>(std::cos(static_cast<double>(theta)));
  const float sin_theta = static_cast<float>(std::sin(static_cast<double>(theta)));
  c.vel_x = cos_theta * s + c.vel_x;
  c.fall_speed = static_cast<float>(c.gravity) / 100 + c.fall_speed;
  c.pos_x = c.pos_x + c.vel_x;
  c.touch_left = 0;
  c.touch_right = 0;
  c.touch_floor = 0;
  c.touch_ceiling = 0;
  c.vel_y = sin_theta * s + c.vel_y + c.fall_speed;
  c.pos_y = c.pos_y + c.vel_y;
}
