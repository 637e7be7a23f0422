// Character property commands: position points, position and relative moves, hit points,
// movement, facing, size, image and animation, attributes, blending, group, target and the
// turn toward the target. All act on cur_char.
#include <cmath>
#include <cstdint>

#include "script/command_support.h"
#include "script/script.h"
#include "world/world.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

int32_t PFSF_S_SetPosPoint(int32_t, int32_t) {
  const int32_t point = EvalArg(0);
  if (point < 0 || point >= kPosPoints) {
    ReportRejected("position point", point);
    return 0;
  }
  pos_points_x[point] = EvalArg(1);
  pos_points_y[point] = EvalArg(2);
  return 0;
}

int32_t PFSF_S_SetPos(int32_t, int32_t) {
  Character* self = CurCharacter();
  if (self == nullptr) return 0;
  self->pos_x = static_cast<float>(EvalArg(0));
  self->pos_y = static_cast<float>(EvalArg(1));
  return 0;
}

// Displaces the character by hundredths of a pixel, without any collision in between.
int32_t PFSF_S_MovePos(int32_t, int32_t) {
  Character* self = CurCharacter();
  if (self == nullptr) return 0;
  self->pos_x += static_cast<float>(EvalArg(0)) / 100.0f;
  self->pos_y += static_cast<float>(EvalArg(1)) / 100.0f;
  return 0;
}

// Moves the given percentage of the remaining distance toward the point.
int32_t PFSF_S_ApproachPos(int32_t, int32_t) {
  Character* self = CurCharacter();
  if (self == nullptr) return 0;
  const float x = static_cast<float>(EvalArg(0));
  const float y = static_cast<float>(EvalArg(1));
  const float rate = static_cast<float>(EvalArg(2)) * 0.01f;
  self->pos_x = (x - self->pos_x) * rate + self->pos_x;
  self->pos_y = (y - self->pos_y) * rate + self->pos_y;
  return 0;
}

int32_t PFSF_S_SetHp(int32_t, int32_t) {
  if (Character* self = CurCharacter()) self->hp = EvalArg(0);
  return 0;
}

int32_t PFSF_S_SetMaxHp(int32_t, int32_t) {
  if (Character* self = CurCharacter()) self->max_hp = EvalArg(0);
  return 0;
}

int32_t PFSF_S_SetDamage(int32_t, int32_t) {
  if (Character* self = CurCharacter()) self->damage = EvalArg(0);
  return 0;
}

int32_t PFSF_S_SetMoveForce(int32_t, int32_t) {
  Character* self = CurCharacter();
  if (self == nullptr) return 0;
  self->vel_x = static_cast<float>(EvalArg(0));
  self->vel_y = static_cast<float>(EvalArg(1));
  return 0;
}

int32_t PFSF_S_SetSpeed(int32_t, int32_t) {
  if (Character* self = CurCharacter()) self->speed = EvalArg(0);
  return 0;
}

int32_t PFSF_S_SetAngle(int32_t, int32_t) {
  if (Character* self = CurCharacter()) self->angle = EvalArg(0);
  return 0;
}

int32_t PFSF_S_SetFacing(int32_t, int32_t) {
  if (Character* self = CurCharacter()) self->direction = EvalArg(0) != 0 ? 1 : 0;
  return 0;
}

int32_t PFSF_S_SetSize(int32_t, int32_t) {
  Character* self = CurCharacter();
  if (self == nullptr) return 0;
  self->half_width = EvalArg(0);
  self->half_height = EvalArg(1);
  return 0;
}

int32_t PFSF_S_SetGravity(int32_t, int32_t) {
  if (Character* self = CurCharacter()) self->gravity = EvalArg(0);
  return 0;
}

int32_t PFSF_S_SetImageId(int32_t, int32_t) {
  if (Character* self = CurCharacter()) self->image_kind = EvalArg(0);
  return 0;
}

// A negative column or row keeps the current one.
int32_t PFSF_S_SetImageRect(int32_t, int32_t) {
  Character* self = CurCharacter();
  if (self == nullptr) return 0;
  const int32_t col = EvalArg(0);
  const int32_t row = EvalArg(1);
  if (col >= 0) self->image_col = col;
  if (row >= 0) self->image_row = row;
  return 0;
}

int32_t PFSF_S_SetDrawOffset(int32_t, int32_t) {
  Character* self = CurCharacter();
  if (self == nullptr) return 0;
  self->draw_offset_x = EvalArg(0);
  self->draw_offset_y = EvalArg(1);
  return 0;
}

// Adds the bits only when none of them is set yet.
int32_t PFSF_S_AddAttribute(int32_t, int32_t) {
  Character* self = CurCharacter();
  if (self == nullptr) return 0;
  const uint32_t bits = static_cast<uint32_t>(EvalArg(0));
  if ((self->attributes & bits) == 0) self->attributes |= bits;
  return 0;
}

// Toggles the bits when at least one of them is set: a single bit is cleared.
int32_t PFSF_S_RemoveAttribute(int32_t, int32_t) {
  Character* self = CurCharacter();
  if (self == nullptr) return 0;
  const uint32_t bits = static_cast<uint32_t>(EvalArg(0));
  if ((self->attributes & bits) != 0) self->attributes ^= bits;
  return 0;
}

// Restarts the animation at its first cell.
int32_t PFSF_S_SetAnimation(int32_t, int32_t) {
  Character* self = CurCharacter();
  if (self == nullptr) return 0;
  self->anim_mode = EvalArg(0);
  self->anim_wait = EvalArg(1);
  self->anim_frames = EvalArg(2);
  self->anim_timer = 0;
  self->anim_frame = 0;
  return 0;
}

int32_t PFSF_S_SetBlendMode(int32_t, int32_t) {
  if (Character* self = CurCharacter()) self->blend_mode = EvalArg(0);
  return 0;
}

// -1 and free slots leave no target.
int32_t PFSF_S_SetTarget(int32_t, int32_t) {
  Character* self = CurCharacter();
  if (self == nullptr) return 0;
  const int32_t t = EvalArg(0);
  if (t != -1 && CharacterAt(t) == nullptr) {
    ReportRejected("character index", t);
    return 0;
  }
  self->target = (t == -1 || characters[t].state == 0) ? -1 : t;
  return 0;
}

int32_t PFSF_S_SetGroup(int32_t, int32_t) {
  if (Character* self = CurCharacter()) self->group = EvalArg(0);
  return 0;
}

namespace {

// Tenths of a degree to turn toward the target: sin(direction - heading) x 900, truncated.
int32_t TurnTowards(const Character& self, const Character& target) {
  const float heading =
      static_cast<float>((self.direction * 1800.0 + self.angle) / 3600.0 * (2.0 * kPi));
  const double to_target = std::atan2(static_cast<double>(target.pos_y - self.pos_y),
                                      static_cast<double>(target.pos_x - self.pos_x));
  const double d =
      std::sin(to_target) * std::cos(heading) - std::cos(to_target) * std::sin(heading);
  const float quarter = static_cast<float>(d * kPi * 0.5);
  return TruncOrZero(quarter / (2.0 * kPi) * 3600.0);
}

}  // namespace

// Turns at most m per execution; a negative m turns by exactly m (the upper bound wins).
int32_t PFSF_S_TurnToTarget(int32_t, int32_t) {
  Character* self = CurCharacter();
  if (self == nullptr) return 0;
  const int64_t m = EvalArg(0);
  const Character* target = LiveCharacterAt(self->target);
  if (target == nullptr) return 0;
  int64_t turn = TurnTowards(*self, *target);
  if (turn < -m) turn = -m;
  if (turn > m) turn = m;
  self->angle = WrapAdd(self->angle, static_cast<int32_t>(static_cast<uint32_t>(turn)));
  return 0;
}
