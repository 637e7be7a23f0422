// The value getters scripts read as arguments: the character's own fields, its relation to
// its target, screen, area and map bounds, the player's keys, status cells, position points
// and a few game-wide cells. They read cur_char and world state and change nothing; a
// missing character, target or key set reads as 0.
#include <cmath>
#include <cstdint>

#include "script/command_support.h"
#include "script/script.h"
#include "world/input.h"
#include "world/world.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kScreenW = 960.0f, kScreenH = 540.0f;
constexpr float kHalfScreenW = 480.0f, kHalfScreenH = 270.0f;

const Character* Self() {
  return CurCharacter();
}

// The target of cur_char when it is set and alive.
const Character* Target() {
  const Character* self = Self();
  return self != nullptr ? LiveCharacterAt(self->target) : nullptr;
}

// A field of cur_char, 0 without a current character.
template <typename F>
int32_t SelfField(F read) {
  const Character* self = Self();
  return self != nullptr ? read(*self) : 0;
}

// Hold counter `key` of cur_char's key set; 0 for a character without one.
int32_t KeyCounter(int key) {
  const Character* self = Self();
  if (self == nullptr || self->input_slot < 0 || self->input_slot >= kKeySets) return 0;
  return hold_counters[self->input_slot][key];
}

int32_t Status(int k) {
  return SelfField([k](const Character& c) { return c.status[k]; });
}

float HalfWidth() {
  return static_cast<float>(SelfField([](const Character& c) { return c.half_width; }));
}
float HalfHeight() {
  return static_cast<float>(SelfField([](const Character& c) { return c.half_height; }));
}

}  // namespace

// ---- Target -----------------------------------------------------------------------------------

int32_t PFSF_V_DirToTarget(int32_t, int32_t) {
  const Character* t = Target();
  return (t != nullptr && Self()->pos_x > t->pos_x) ? 1 : 0;
}

int32_t PFSF_V_OppositeDir(int32_t, int32_t) {
  return SelfField([](const Character& c) { return c.direction == 0 ? 1 : 0; });
}

// The angle that, with the current facing, points at the target; a left-facing character
// measures from its left-facing heading.
int32_t PFSF_V_AngleToTarget(int32_t, int32_t) {
  const Character* t = Target();
  if (t == nullptr) return 0;
  const Character* self = Self();
  const float dx = t->pos_x - self->pos_x;
  const float dy = t->pos_y - self->pos_y;
  const float a = self->direction == 0 ? static_cast<float>(std::atan2(double{dy}, double{dx}))
                                       : static_cast<float>(-std::atan2(double{dy}, -double{dx}));
  return TruncOrZero(a / (2.0 * kPi) * 3600.0);
}

int32_t PFSF_V_TargetDistX(int32_t, int32_t) {
  const Character* t = Target();
  return t != nullptr ? TruncOrZero(std::fabs(t->pos_x - Self()->pos_x)) : 0;
}

int32_t PFSF_V_TargetDistY(int32_t, int32_t) {
  const Character* t = Target();
  return t != nullptr ? TruncOrZero(std::fabs(t->pos_y - Self()->pos_y)) : 0;
}

// ---- Map, screen and areas ---------------------------------------------------------------------

int32_t PFSF_V_MapRight(int32_t, int32_t) {
  return WrapMul(map_width, kTileSize);
}
int32_t PFSF_V_MapBottom(int32_t, int32_t) {
  return WrapMul(map_height, kTileSize);
}
int32_t PFSF_V_ScreenLeft(int32_t, int32_t) {
  return TruncOrZero(camera_x);
}
int32_t PFSF_V_ScreenRight(int32_t, int32_t) {
  return TruncOrZero(camera_x + kScreenW);
}
int32_t PFSF_V_ScreenTop(int32_t, int32_t) {
  return TruncOrZero(camera_y);
}
int32_t PFSF_V_ScreenBottom(int32_t, int32_t) {
  return TruncOrZero(camera_y + kScreenH);
}

// The active area: the screen widened by the character's half sizes.
int32_t PFSF_V_ActiveAreaLeft(int32_t, int32_t) {
  return TruncOrZero(camera_x - HalfWidth());
}
int32_t PFSF_V_ActiveAreaRight(int32_t, int32_t) {
  return TruncOrZero(HalfWidth() + camera_x + kScreenW);
}
int32_t PFSF_V_ActiveAreaTop(int32_t, int32_t) {
  return TruncOrZero(camera_y - HalfHeight());
}
int32_t PFSF_V_ActiveAreaBottom(int32_t, int32_t) {
  return TruncOrZero(HalfHeight() + camera_y + kScreenH);
}

// The live area: the screen widened by half a screen on every side, then by the half sizes.
int32_t PFSF_V_LiveAreaLeft(int32_t, int32_t) {
  return TruncOrZero(camera_x - kHalfScreenW - HalfWidth());
}
int32_t PFSF_V_LiveAreaRight(int32_t, int32_t) {
  return TruncOrZero(HalfWidth() + (camera_x + kHalfScreenW) + kScreenW);
}
int32_t PFSF_V_LiveAreaTop(int32_t, int32_t) {
  return TruncOrZero(camera_y - kHalfScreenH - HalfHeight());
}
int32_t PFSF_V_LiveAreaBottom(int32_t, int32_t) {
  return TruncOrZero(HalfHeight() + (camera_y + kHalfScreenH) + kScreenH);
}

// The map height in pixels plus twice the half height.
int32_t PFSF_V_DeathLineBottom(int32_t, int32_t) {
  const int32_t half = SelfField([](const Character& c) { return c.half_height; });
  return WrapMul(WrapAdd(half, WrapMul(map_height, kTileSize / 2)), 2);
}

// ---- Game cells and identities
// -------------------------------------------------------------------

int32_t PFSF_V_Equip(int32_t, int32_t) {
  return weapon;
}
int32_t PFSF_V_PlayerMode(int32_t, int32_t) {
  return player_mode;
}
int32_t PFSF_V_SavedHp(int32_t, int32_t) {
  return saved_hp;
}
int32_t PFSF_V_SelfId(int32_t, int32_t) {
  return cur_char;
}
int32_t PFSF_V_PlayerId1(int32_t, int32_t) {
  return player_slots[0];
}
int32_t PFSF_V_ParentId(int32_t, int32_t) {
  return SelfField([](const Character& c) { return c.parent; });
}
int32_t PFSF_V_CreatedId(int32_t, int32_t) {
  return SelfField([](const Character& c) { return c.child; });
}
int32_t PFSF_V_DeathFlag(int32_t, int32_t) {
  return SelfField([](const Character& c) { return c.dead; });
}
int32_t PFSF_V_Group(int32_t, int32_t) {
  return SelfField([](const Character& c) { return c.group; });
}
int32_t PFSF_V_Speed(int32_t, int32_t) {
  return SelfField([](const Character& c) { return c.speed; });
}
int32_t PFSF_V_Angle(int32_t, int32_t) {
  return SelfField([](const Character& c) { return c.angle; });
}

// ---- Keys --------------------------------------------------------------------------------------

int32_t PFSF_V_ShotKey(int32_t, int32_t) {
  return KeyCounter(kKeyShot);
}
int32_t PFSF_V_JumpKey(int32_t, int32_t) {
  return KeyCounter(kKeyJump);
}
int32_t PFSF_V_WeaponKeyR(int32_t, int32_t) {
  return KeyCounter(kKeyWeaponR);
}
int32_t PFSF_V_WeaponKeyL(int32_t, int32_t) {
  return KeyCounter(kKeyWeaponL);
}
int32_t PFSF_V_UpKey(int32_t, int32_t) {
  return KeyCounter(kKeyUp);
}
int32_t PFSF_V_DownKey(int32_t, int32_t) {
  return KeyCounter(kKeyDown);
}
int32_t PFSF_V_RightKey(int32_t, int32_t) {
  return KeyCounter(kKeyRight);
}
int32_t PFSF_V_LeftKey(int32_t, int32_t) {
  return KeyCounter(kKeyLeft);
}

// ---- Status cells and position points ----------------------------------------------------------

#define AWDN_STATUS_GETTER(k)                  \
  int32_t PFSF_V_Status##k(int32_t, int32_t) { \
    return Status(k);                          \
  }
#define AWDN_POINT_GETTERS(k)                \
  int32_t PFSF_V_PosX##k(int32_t, int32_t) { \
    return pos_points_x[k];                  \
  }                                          \
  int32_t PFSF_V_PosY##k(int32_t, int32_t) { \
    return pos_points_y[k];                  \
  }

AWDN_STATUS_GETTER(0)
AWDN_STATUS_GETTER(1)
AWDN_STATUS_GETTER(2)
AWDN_STATUS_GETTER(3)
AWDN_STATUS_GETTER(4)
AWDN_STATUS_GETTER(5)
AWDN_STATUS_GETTER(6)
AWDN_STATUS_GETTER(7)
AWDN_STATUS_GETTER(8)
AWDN_STATUS_GETTER(9)
AWDN_POINT_GETTERS(0)
AWDN_POINT_GETTERS(1)
AWDN_POINT_GETTERS(2)
AWDN_POINT_GETTERS(3)
AWDN_POINT_GETTERS(4)
AWDN_POINT_GETTERS(5)
AWDN_POINT_GETTERS(6)
AWDN_POINT_GETTERS(7)

#undef AWDN_STATUS_GETTER
#undef AWDN_POINT_GETTERS
