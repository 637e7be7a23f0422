// Collision of one character after movement: damage exchanged with the other group, item
// pickup, block characters and tiles, the death rules and the per-frame bookkeeping.
#include <cstdint>

#include "kit/kit.h"
#include "sim/sim.h"
#include "world/assets.h"

// a - b without overflow: the result saturates at the int32 range.
static int32_t SubtractSaturating(int32_t a, int32_t b) {
  const int64_t r = int64_t{a} - b;
  if (r > INT32_MAX) return INT32_MAX;
  if (r < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(r);
}

// One side of a character hit: a shot is spent, anything else takes the other's damage.
static void TakeHit(Character& victim, const Character& attacker) {
  if (victim.attributes & Shot) {
    victim.hp = 0;
    victim.hit_cooldown = 2;
  } else if (attacker.damage > 0) {
    victim.hp = SubtractSaturating(victim.hp, attacker.damage);
    victim.flash = 2;
    PlaySound(damage_sound, 1, 1);
    victim.hit_cooldown = 2;
  }
}

static bool BoxesOverlap(const Character& s, const Character& o) {
  return OverlapsBox(s, o.pos_x - o.half_width, o.pos_y - o.half_height, o.pos_x + o.half_width,
                     o.pos_y + o.half_height);
}

void CollideWithCharacters() {
  Character& s = characters[cur_char];
  // A character outside groups 0 and 1 has no opposing list and takes no part in hits.
  if (s.group != 0 && s.group != 1) return;
  const int32_t other = (s.group == 0) ? 1 : 0;
  for (int32_t i = 0; i < group_counts[other]; ++i) {
    Character& o = characters[group_lists[other][i]];
    if (o.state != 1 || s.hit_cooldown != 0 || o.hit_cooldown != 0) continue;
    if (!BoxesOverlap(s, o)) continue;
    TakeHit(s, o);
    TakeHit(o, s);
  }
}

void PickUpItem() {
  const int32_t p = player_slots[0];
  if (p < 0 || p >= kMaxCharacters) return;
  Character& s = characters[cur_char];
  if (BoxesOverlap(s, characters[p])) s.hp = 0;
}

// Sets dead unless it is already set.
static void Kill(Character& c) {
  if (c.dead == 0) c.dead = 1;
}

static bool IsOutsideLiveArea(const Character& c) {
  return camera_x - 480 > c.pos_x + c.half_width ||
         c.pos_x - c.half_width > camera_x + 480 + kScreenWidth ||
         camera_y - 270 > c.pos_y + c.half_height ||
         c.pos_y - c.half_height > camera_y + 270 + kScreenHeight;
}

void ApplyDeathRules() {
  Character& s = characters[cur_char];
  const bool any_touch =
      s.touch_left == 1 || s.touch_right == 1 || s.touch_floor == 1 || s.touch_ceiling == 1;
  if ((s.attributes & DieOnBlockTouch) && any_touch) Kill(s);
  const bool pressed =
      (s.touch_left == 1 && s.touch_right == 1) || (s.touch_floor == 1 && s.touch_ceiling == 1);
  if ((s.attributes & HitBlocks) && !(s.attributes & BlockCharacter) && pressed) Kill(s);
  if ((s.attributes & DieOutsideLiveArea) && IsOutsideLiveArea(s)) Kill(s);
}

// Image angle, animation and hit-point bounds. A loop of fewer than one frame counts as one.
void UpdateCharacterBookkeeping() {
  Character& s = characters[cur_char];
  if (s.attributes & ImageAngleFollowsAngle) s.image_angle = s.angle;
  if (s.anim_mode == 0) {
    s.anim_frame = 0;
  } else if (s.anim_mode == 1) {
    if (s.anim_timer >= s.anim_wait) {
      const int64_t frames = s.anim_frames < 1 ? 1 : s.anim_frames;
      s.anim_timer = -1;
      s.anim_frame = static_cast<int32_t>((int64_t{s.anim_frame} + 1) % frames);
    }
    s.anim_timer += 1;
  }
  if (s.max_hp >= 0) {
    if (s.hp < 0) s.hp = 0;
    if (s.hp > s.max_hp) s.hp = s.max_hp;
  }
}

void CollideCharacter() {
  if (cur_char < 0 || cur_char >= kMaxCharacters) return;
  const uint32_t attributes = characters[cur_char].attributes;
  if (attributes & HitCharacters) CollideWithCharacters();
  if (attributes & Item) PickUpItem();
  if (attributes & HitBlocks) {
    CollideWithBlockCharacters();
    CollideWithTiles();
  }
  ApplyDeathRules();
  UpdateCharacterBookkeeping();
  Character& s = characters[cur_char];
  if ((s.attributes & DieAtZeroHp) && s.hp <= 0) Kill(s);
}
