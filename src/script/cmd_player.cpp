// The two built-in player-control commands: running, braking, jumping with a grace time
// after leaving a floor, variable jump height, wall stops, the run animation and the
// blinking invulnerability after a hit. One tuning record per playable character.
#include <cmath>
#include <cstdint>

#include "script/command_support.h"
#include "script/script.h"
#include "world/input.h"
#include "world/world.h"

namespace {

struct PlayerTuning {
  float floor_acceleration;  // pixels per frame added per frame on a floor
  float air_acceleration;
  float top_speed;       // no acceleration at or beyond this |vel_x|
  float floor_friction;  // vel_x kept per frame on a floor
  int32_t jump_grace;    // frames a jump is still accepted after leaving a floor
  float jump_speed;      // fall_speed given by a jump
  double rise_kept;      // rising speed kept per frame once the jump key is up
  float run_threshold;   // |vel_x| above which the run animation plays
  int32_t run_cells, run_wait, run_first_col;
  int32_t invulnerable_frames;
  bool jump_ends_grace;        // a jump uses the grace up (otherwise releasing the key does)
  bool walls_stop_any_motion;  // otherwise only motion into the wall
  bool air_cell_by_fall;       // air cell follows fall_speed (otherwise the run speed)
};

constexpr PlayerTuning kPlayerA = {0.9f, 0.2f, 4.0f, 0.8f, 10,   -7.0f, 0.9,  1.0f,
                                   4,    5,    1,    50,   true, true,  false};
constexpr PlayerTuning kPlayerB = {0.8f, 0.2f, 3.0f, 0.8f, 10,    -7.0f, 0.9, 1.0f,
                                   8,    3,    8,    50,   false, false, true};

// Air cells: by run speed (fast, slow) or by vertical motion (falling, rising, level).
constexpr int32_t kAirColFast = 6, kAirColSlow = 5;
constexpr int32_t kAirColFalling = 7, kAirColRising = 5, kAirColLevel = 6;
constexpr float kAirFallThreshold = 1.0f;

void Steer(Character& ch, const PlayerTuning& t, int32_t left, int32_t right) {
  const float acc = ch.touch_floor == 1 ? t.floor_acceleration : t.air_acceleration;
  if (left > 0) {
    ch.direction = 1;
    if (ch.vel_x > -t.top_speed) ch.vel_x -= acc;
  }
  if (right > 0) {
    ch.direction = 0;
    if (ch.vel_x < t.top_speed) ch.vel_x += acc;
  }
}

// Grace: refilled on a floor, counted down (past 0) in the air. A jump needs a fresh press.
void Jump(Character& ch, const PlayerTuning& t, int32_t jump, int32_t& grace) {
  if (ch.touch_floor == 1) {
    grace = t.jump_grace;
  } else if (grace > INT32_MIN) {
    --grace;
  }
  if (jump == 1 && grace > 0) {
    if (t.jump_ends_grace) grace = 0;
    ch.fall_speed = t.jump_speed;
  }
  if (jump == 0 && ch.fall_speed < 0.0f) {
    if (!t.jump_ends_grace) grace = 0;
    ch.fall_speed = static_cast<float>(ch.fall_speed * t.rise_kept);
  }
}

void Brake(Character& ch, const PlayerTuning& t) {
  if (ch.touch_floor == 1) ch.vel_x *= t.floor_friction;
  if (t.walls_stop_any_motion) {
    if (ch.touch_left == 1 || ch.touch_right == 1) ch.vel_x = 0.0f;
    return;
  }
  if (ch.touch_left == 1 && ch.vel_x < 0.0f) ch.vel_x = 0.0f;
  if (ch.touch_right == 1 && ch.vel_x > 0.0f) ch.vel_x = 0.0f;
}

// The counters of a running animation are left alone so that it continues where it was.
void Animate(Character& ch, const PlayerTuning& t) {
  const bool running = std::fabs(ch.vel_x) > t.run_threshold;
  if (ch.touch_floor == 1) {
    if (running) {
      ch.anim_mode = 1;
      ch.anim_frames = t.run_cells;
      ch.anim_wait = t.run_wait;
      ch.image_col = t.run_first_col;
    } else {
      ch.anim_mode = 0;
      ch.image_col = 0;
    }
    return;
  }
  ch.anim_mode = 0;
  if (!t.air_cell_by_fall) {
    ch.image_col = running ? kAirColFast : kAirColSlow;
  } else if (ch.fall_speed > kAirFallThreshold) {
    ch.image_col = kAirColFalling;
  } else if (ch.fall_speed < -kAirFallThreshold) {
    ch.image_col = kAirColRising;
  } else {
    ch.image_col = kAirColLevel;
  }
}

// The left map edge stops the player.
void StopAtMapEdge(Character& ch) {
  if (ch.pos_x - static_cast<float>(ch.half_width) < 0.0f) {
    ch.pos_x = static_cast<float>(ch.half_width);
    ch.vel_x = 0.0f;
  }
}

// A hit leaves hit_cooldown at 1 on the next frame: that starts the invulnerable blinking;
// the next time the countdown reaches 1 the blinking stops.
void Invulnerability(Character& ch, const PlayerTuning& t) {
  if (ch.hit_cooldown != 1) return;
  if ((ch.attributes & Blink) != 0) {
    ch.attributes &= ~static_cast<uint32_t>(Blink);
    return;
  }
  ch.hit_cooldown = t.invulnerable_frames;
  ch.attributes |= Blink;
}

void UpdatePlayer(const PlayerTuning& t) {
  Character* ch = CurCharacter();
  if (ch == nullptr) return;
  const int32_t set = ch->input_slot;
  if (set < 0 || set >= kKeySets || set >= kPlayerSlots) {
    char text[96];
    PrintTo(text, sizeof text, "the character is not a registered player (key set %d); ignored",
            static_cast<int>(set));
    ReportRefusal(text);
    return;
  }
  const int32_t* keys = hold_counters[set];
  ch->vel_y = 0.0f;
  Steer(*ch, t, keys[kKeyLeft], keys[kKeyRight]);
  Jump(*ch, t, keys[kKeyJump], jump_grace[set]);
  Brake(*ch, t);
  Animate(*ch, t);
  StopAtMapEdge(*ch);
  Invulnerability(*ch, t);
}

}  // namespace

int32_t PFSF_S_UpdatePlayerA(int32_t, int32_t) {
  UpdatePlayer(kPlayerA);
  return 0;
}

int32_t PFSF_S_UpdatePlayerB(int32_t, int32_t) {
  UpdatePlayer(kPlayerB);
  return 0;
}
