// The two player-control commands run once per frame from a compiled player script, with
// the contact flags and hold counters set by the test as the collision and input steps
// would: run speeds, jump grace, variable jump height, walls, the map edge, animation cells
// and the invulnerability blink.
#include <string>
#include <vector>

#include "script_world.h"

namespace {

constexpr const char* kMina = "プレイヤー更新ミナ";
constexpr const char* kRutile = "プレイヤー更新ルチル";

class PlayerCommands : public ScriptWorld {
 protected:
  // A player 0 running the given update command once per frame.
  int32_t SpawnPlayer(const char* update) {
    const int32_t c = Spawn(CompileBody(std::string("プレイヤー登録(0)\n#loopstart 10000\n") +
                                        update + "\n待機 1\n#loopend"));
    characters[c].pos_x = 500.0f;
    characters[c].half_width = 16;
    return c;
  }

  // One frame with the given floor contact and left/right/jump counters.
  void Frame(int32_t c, int floor, int32_t left, int32_t right, int32_t jump) {
    characters[c].touch_floor = floor;
    hold_counters[0][kKeyLeft] = left;
    hold_counters[0][kKeyRight] = right;
    hold_counters[0][kKeyJump] = jump;
    Run(c);
  }
};

TEST_F(PlayerCommands, RunningRightOnAFloorAccelerates) {
  const int32_t c = SpawnPlayer(kMina);
  const float expected[] = {0.72f, 1.296f, 1.7568f};
  for (int i = 0; i < 3; ++i) {
    Frame(c, 1, 0, i + 1, 0);
    EXPECT_NEAR(characters[c].vel_x, expected[i], 1e-4) << "frame " << i;
    EXPECT_EQ(characters[c].direction, 0);
  }
  for (int i = 3; i < 80; ++i) Frame(c, 1, 0, i + 1, 0);
  EXPECT_NEAR(characters[c].vel_x, 3.6f, 1e-3);
  EXPECT_LT(characters[c].vel_x, 3.6f);
}

// B stops accelerating at 3.0, so friction drops it to about 2.42 and it climbs again.
TEST_F(PlayerCommands, SecondHeroineRunsInASawtooth) {
  const int32_t c = SpawnPlayer(kRutile);
  std::vector<float> v;
  for (int i = 0; i < 60; ++i) {
    Frame(c, 1, 0, i + 1, 0);
    v.push_back(characters[c].vel_x);
  }
  EXPECT_NEAR(v[0], 0.64f, 1e-4);
  EXPECT_NEAR(v[1], 1.152f, 1e-4);
  EXPECT_NEAR(v[2], 1.5616f, 1e-4);
  int drops = 0;
  for (size_t i = 1; i < v.size(); ++i) {
    EXPECT_LT(v[i], 3.04f) << i;  // (x + 0.8) x 0.8 with x below 3.0
    if (v[i] < v[i - 1]) {
      ++drops;
      EXPECT_GE(v[i - 1], 3.0f) << i;
      EXPECT_NEAR(v[i], v[i - 1] * 0.8f, 1e-4) << i;
      EXPECT_GT(v[i], 2.4f) << i;
    }
  }
  EXPECT_GE(drops, 3);
}

TEST_F(PlayerCommands, BothKeysLeaveTheCharacterFacingRight) {
  const int32_t c = SpawnPlayer(kMina);
  characters[c].direction = 1;
  Frame(c, 1, 1, 1, 0);
  EXPECT_EQ(characters[c].direction, 0);
  EXPECT_NEAR(characters[c].vel_x, 0.0f, 1e-6);
}

struct GraceCase {
  const char* update;
  int frames_in_air;  // the jump key goes down on the last of them
  bool jumps;
};

TEST_F(PlayerCommands, JumpIsAcceptedForAWhileAfterLeavingTheFloor) {
  const GraceCase cases[] = {{kMina, 8, true},   {kMina, 9, true},   {kMina, 10, false},
                             {kMina, 12, false}, {kRutile, 8, true}, {kRutile, 12, false}};
  for (const GraceCase& k : cases) {
    ResetWorld();
    const int32_t c = SpawnPlayer(k.update);
    Frame(c, 1, 0, 0, 0);
    for (int i = 1; i < k.frames_in_air; ++i) Frame(c, 0, 0, 0, 0);
    Frame(c, 0, 0, 0, 1);
    EXPECT_FLOAT_EQ(characters[c].fall_speed, k.jumps ? -7.0f : 0.0f)
        << k.update << " " << k.frames_in_air;
  }
}

TEST_F(PlayerCommands, HeldJumpKeepsRisingAndReleaseCutsFromTheNextFrame) {
  const int32_t c = SpawnPlayer(kMina);
  Frame(c, 1, 0, 0, 1);
  EXPECT_FLOAT_EQ(characters[c].fall_speed, -7.0f);
  Frame(c, 0, 0, 0, 2);
  Frame(c, 0, 0, 0, 3);
  EXPECT_FLOAT_EQ(characters[c].fall_speed, -7.0f);
  Frame(c, 0, 0, 0, -1);  // release frame: no cut yet
  EXPECT_FLOAT_EQ(characters[c].fall_speed, -7.0f);
  Frame(c, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(characters[c].fall_speed, static_cast<float>(-7.0f * 0.9));
  Frame(c, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(characters[c].fall_speed,
                  static_cast<float>(static_cast<float>(-7.0f * 0.9) * 0.9));
}

// A spends its grace on the jump; B keeps it unless the key is let go while rising.
TEST_F(PlayerCommands, OnlyTheSecondHeroineCanJumpAgainWithinTheGrace) {
  struct {
    const char* update;
    float speed_at_release;
    bool jumps_again;
  } cases[] = {{kRutile, 0.5f, true}, {kRutile, -3.0f, false}, {kMina, 0.5f, false}};
  for (const auto& k : cases) {
    ResetWorld();
    const int32_t c = SpawnPlayer(k.update);
    Frame(c, 1, 0, 0, 1);
    Frame(c, 0, 0, 0, -1);
    characters[c].fall_speed = k.speed_at_release;
    Frame(c, 0, 0, 0, 0);
    characters[c].fall_speed = 2.0f;
    Frame(c, 0, 0, 0, 1);
    EXPECT_EQ(characters[c].fall_speed == -7.0f, k.jumps_again)
        << k.update << " " << k.speed_at_release;
  }
}

struct WallCase {
  const char* update;
  int left_wall, right_wall;
  float vel_before, vel_after;
};

TEST_F(PlayerCommands, WallsStopMotion) {
  const WallCase cases[] = {
      {kMina, 0, 1, -2.0f, 0.0f},  {kMina, 1, 0, 2.0f, 0.0f},    {kRutile, 0, 1, -2.0f, -2.0f},
      {kRutile, 0, 1, 2.0f, 0.0f}, {kRutile, 1, 0, -2.0f, 0.0f}, {kRutile, 1, 0, 2.0f, 2.0f},
  };
  for (const WallCase& k : cases) {
    ResetWorld();
    const int32_t c = SpawnPlayer(k.update);
    characters[c].touch_left = k.left_wall;
    characters[c].touch_right = k.right_wall;
    characters[c].vel_x = k.vel_before;
    Frame(c, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(characters[c].vel_x, k.vel_after)
        << k.update << " walls " << k.left_wall << k.right_wall << " v " << k.vel_before;
  }
}

TEST_F(PlayerCommands, TheLeftMapEdgeStopsThePlayer) {
  const int32_t c = SpawnPlayer(kMina);
  characters[c].pos_x = 10.0f;
  characters[c].vel_x = -3.0f;
  Frame(c, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(characters[c].pos_x, 16.0f);
  EXPECT_FLOAT_EQ(characters[c].vel_x, 0.0f);
}

struct AnimCase {
  const char* update;
  int floor;
  float vel_x, fall_speed;
  int32_t mode, col;
};

TEST_F(PlayerCommands, AnimationCellsFollowSpeedAndContact) {
  const AnimCase cases[] = {
      {kMina, 1, 2.0f, 0.0f, 1, 1},    {kMina, 1, 1.2f, 0.0f, 0, 0},  // 1.2 x 0.8 <= 1.0
      {kMina, 0, 1.5f, 0.0f, 0, 6},    {kMina, 0, 0.5f, 3.0f, 0, 5},
      {kRutile, 1, -2.0f, 0.0f, 1, 8}, {kRutile, 1, 0.5f, 0.0f, 0, 0},
      {kRutile, 0, 3.0f, 2.0f, 0, 7},  {kRutile, 0, 0.0f, -2.0f, 0, 5},
      {kRutile, 0, 0.0f, 0.5f, 0, 6},
  };
  for (const AnimCase& k : cases) {
    ResetWorld();
    const int32_t c = SpawnPlayer(k.update);
    characters[c].vel_x = k.vel_x;
    characters[c].fall_speed = k.fall_speed;
    characters[c].anim_mode = 7;
    characters[c].anim_timer = 3;
    Frame(c, k.floor, 0, 0, 5);
    EXPECT_EQ(characters[c].anim_mode, k.mode) << k.update << " " << k.floor << " " << k.vel_x;
    EXPECT_EQ(characters[c].image_col, k.col) << k.update << " " << k.floor << " " << k.vel_x;
    EXPECT_EQ(characters[c].anim_timer, 3);  // never reset
    if (k.mode == 1) {
      EXPECT_EQ(characters[c].anim_frames, k.update == kMina ? 4 : 8);
      EXPECT_EQ(characters[c].anim_wait, k.update == kMina ? 5 : 3);
    }
  }
}

// A hit sets the cooldown to 2 and the frame counts it down to 1 by the next frame: the
// blink starts there, lasts 49 frames and the cooldown then runs out.
TEST_F(PlayerCommands, BlinkStartsTheFrameAfterAHitAndStops49FramesLater) {
  for (const char* update : {kMina, kRutile}) {
    ResetWorld();
    const int32_t c = SpawnPlayer(update);
    int blink_on = -1, blink_off = -1, cooldown_zero = -1;
    for (int frame = 0; frame < 60; ++frame) {
      Frame(c, 1, 0, 0, 0);
      if (frame == 0) characters[c].hit_cooldown = 2;  // the collision step's hit
      const bool blinking = (characters[c].attributes & Blink) != 0;
      if (blinking && blink_on < 0) blink_on = frame;
      if (!blinking && blink_on >= 0 && blink_off < 0) blink_off = frame;
      if (characters[c].hit_cooldown > 0) --characters[c].hit_cooldown;  // the frame's countdown
      if (blink_off >= 0 && characters[c].hit_cooldown == 0 && cooldown_zero < 0)
        cooldown_zero = frame;
    }
    EXPECT_EQ(blink_on, 1) << update;
    EXPECT_EQ(blink_off, 50) << update;
    EXPECT_EQ(cooldown_zero, 50) << update;
  }
}

TEST_F(PlayerCommands, AnUnregisteredCharacterIsLeftAlone) {
  const int32_t c = Spawn(CompileBody(kMina));
  characters[c].vel_y = 5.0f;
  hold_counters[0][kKeyRight] = 1;
  const int32_t refused = script_refusal_count;
  Run(c);
  EXPECT_FLOAT_EQ(characters[c].vel_y, 5.0f);
  EXPECT_FLOAT_EQ(characters[c].vel_x, 0.0f);
  EXPECT_EQ(script_refusal_count, refused + 1);
}

}  // namespace
