// Character property commands run through compiled scripts: relative moves, the approach,
// image cells, the attribute add and remove rules, targets and the turn toward the target.
#include <cstring>
#include <string>

#include "script_world.h"

namespace {

using PropertyCommands = ScriptWorld;

// The arguments are hundredths of a pixel, so 150 and -50 move (10, 20) by 1.5 and -0.5, to (11.5,
// 19.5).
TEST_F(PropertyCommands, MovePosCountsHundredthsOfAPixel) {
  const int32_t c = RunOnce("座標移動(150, -50)", 10.0f, 20.0f);
  EXPECT_FLOAT_EQ(characters[c].pos_x, 11.5f);
  EXPECT_FLOAT_EQ(characters[c].pos_y, 19.5f);
}

// With 50 as the last argument the character covers half of what remains toward x = 100 each
// frame: 0 to 50, then 75, then 87.5, while y stays 0.
TEST_F(PropertyCommands, ApproachPosMovesAFractionOfTheRemainingDistance) {
  const int32_t c =
      Spawn(CompileBody("#loopstart 3\n座標に近づける(100, 0, 50)\n待機 1\n#loopend"));
  const float expected[] = {50.0f, 75.0f, 87.5f};
  for (float x : expected) {
    Run(c);
    EXPECT_FLOAT_EQ(characters[c].pos_x, x);
    EXPECT_FLOAT_EQ(characters[c].pos_y, 0.0f);
  }
}

// One body sets every field in a single frame; the values are chosen so that none matches a
// field's start-up value.
TEST_F(PropertyCommands, PlainAssignmentsReachTheirFields) {
  const int32_t c = RunOnce(
      "座標設定(-5, 7)\nHP設定(30)\n最大HP設定(-1)\nダメージ設定(4)\n移動力設定(2, -3)\n"
      "速度設定(250)\n角度設定(4000)\n向き設定(2)\nサイズ設定(12, 14)\n重力値設定(35)\n"
      "画像ID設定(12)\n表示オフセット設定(-2, 6)\nブレンド設定(3)\n所属設定(1)");
  const Character& ch = characters[c];
  EXPECT_FLOAT_EQ(ch.pos_x, -5.0f);
  EXPECT_FLOAT_EQ(ch.pos_y, 7.0f);
  EXPECT_EQ(ch.hp, 30);
  EXPECT_EQ(ch.max_hp, -1);
  EXPECT_EQ(ch.damage, 4);
  EXPECT_FLOAT_EQ(ch.vel_x, 2.0f);
  EXPECT_FLOAT_EQ(ch.vel_y, -3.0f);
  EXPECT_EQ(ch.speed, 250);
  EXPECT_EQ(ch.angle, 4000);  // not reduced modulo a turn
  // 向き設定(2) leaves 1, not the 2 that was given.
  EXPECT_EQ(ch.direction, 1);
  EXPECT_EQ(ch.half_width, 12);
  EXPECT_EQ(ch.half_height, 14);
  EXPECT_EQ(ch.gravity, 35);
  EXPECT_EQ(ch.image_kind, 12);
  EXPECT_EQ(ch.draw_offset_x, -2);
  EXPECT_EQ(ch.draw_offset_y, 6);
  EXPECT_EQ(ch.blend_mode, 3);
  EXPECT_EQ(ch.group, 1);
}

// A column of -1 leaves the column already set (5) in place, while the row 3 is stored.
TEST_F(PropertyCommands, ImageRectKeepsNegativeCoordinates) {
  const int32_t c = Spawn(CompileBody("画像矩形設定(-1, 3)"));
  characters[c].image_col = 5;
  Run(c);
  EXPECT_EQ(characters[c].image_col, 5);
  EXPECT_EQ(characters[c].image_row, 3);
}

// Timer and frame start at nonzero values so the test can show that the command sets both back to
// 0.
TEST_F(PropertyCommands, AnimationRestartsAtItsFirstCell) {
  const int32_t c = Spawn(CompileBody("アニメ設定(1, 6, 4)"));
  characters[c].anim_timer = 3;
  characters[c].anim_frame = 2;
  Run(c);
  EXPECT_EQ(characters[c].anim_mode, 1);
  EXPECT_EQ(characters[c].anim_wait, 6);
  EXPECT_EQ(characters[c].anim_frames, 4);
  EXPECT_EQ(characters[c].anim_timer, 0);
  EXPECT_EQ(characters[c].anim_frame, 0);
}

struct AttributeCase {
  uint32_t before;
  const char* line;
  uint32_t after;
};

// Adding needs none of the bits set; removing toggles when any of them is set.
TEST_F(PropertyCommands, AttributeAddAndRemoveRules) {
  // Adding 3 to 1 leaves 1 because bit 1 is already set; removing 3 from 1 gives 2, because
  // removal flips every bit of the value, the clear one included.
  const AttributeCase cases[] = {
      {1, "属性追加(描画を行う)", 1},
      {1, "属性追加(3)", 1},
      {1, "属性追加(キャラとのあたり判定を行う)", 3},
      {0, "属性追加(ショットキャラにする)", 0x100},
      {1, "属性削除(ブロックとのあたり判定を行う)", 1},
      {1, "属性削除(3)", 2},
      {0x201, "属性削除(点滅させる)", 1},
  };
  for (const AttributeCase& k : cases) {
    const int32_t c = Spawn(CompileBody(k.line));
    characters[c].attributes = k.before;
    Run(c);
    EXPECT_EQ(characters[c].attributes, k.after) << k.line;
  }
}

// Indices 8 and -1 are each refused, which accounts for the two refusals; index 7 is stored and
// read back through the status values, while points 0 to 6 stay zero.
TEST_F(PropertyCommands, PositionPointsOutsideZeroToSevenAreRefused) {
  const int32_t refused = script_refusal_count;
  const int32_t c = RunOnce(
      "座標ポイント設定(7, 11, 12)\n座標ポイント設定(8, 1, 1)\n座標ポイント設定(-1, 1, 1)\n"
      "ステータス設定(0, ポジションX[7])\nステータス設定(1, ポジションY[7])");
  EXPECT_EQ(characters[c].status[0], 11);
  EXPECT_EQ(characters[c].status[1], 12);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(pos_points_x[i] | pos_points_y[i], 0) << i;
  EXPECT_EQ(script_refusal_count, refused + 2);
}

// A slot handle of -1 clears the target, and the unused in-range slot 700 also clears it; 1000 and
// -2 are refused and leave the earlier target in place.
TEST_F(PropertyCommands, TargetMustBeALiveSlot) {
  const int32_t live = SpawnIdle();
  const int kind = CompileBody("ターゲット設定(ステータス[0])");
  struct {
    int32_t given, before, after;
  } cases[] = {
      {live, -1, live}, {-1, live, -1}, {700, live, -1}, {1000, live, live}, {-2, live, live}};
  for (const auto& k : cases) {
    const int32_t c = Spawn(kind);
    characters[c].status[0] = k.given;
    characters[c].target = k.before;
    Run(c);
    EXPECT_EQ(characters[c].target, k.after) << k.given;
  }
}

// Each case sets the target's offset, the turner's facing and starting angle, and the limit that
// status[0] passes to the command.
struct TurnCase {
  float target_x, target_y;  // relative to the turning character
  uint8_t direction;
  int32_t angle, limit, expected_angle;
};

TEST_F(PropertyCommands, TurnToTargetClampsTheStepToTheLimit) {
  const TurnCase cases[] = {
      {0, 100, 0, 0, 30, 30},       // straight below: d = 1, turn 900 clamped to 30
      {0, 100, 0, 0, 2000, 900},    // unclamped: a quarter turn
      {-100, 0, 0, 0, 30, 0},       // straight behind: no turn
      {100, 0, 0, 0, 30, 0},        // straight ahead
      {0, -100, 0, 0, 30, -30},     // above turns the other way
      {0, 100, 1, 0, 30, -30},      // facing left, the heading is 1800: below is clockwise back
      {100, 100, 0, 0, 1000, 636},  // 45 degrees off: sin 45 x 900
      {0, 100, 0, 0, -10, -10},     // a negative limit turns by exactly the limit
      {0, -100, 0, 0, -10, -10},   {-100, 0, 0, 50, -25, 25},
  };
  // The limit is read from status[0], so one compiled kind serves every case.
  const int kind = CompileBody("ターゲットへ角度を調整(ステータス[0])");
  for (const TurnCase& k : cases) {
    const int32_t c = Spawn(kind, 200.0f, 200.0f);
    const int32_t t = SpawnIdle(200.0f + k.target_x, 200.0f + k.target_y);
    characters[c].target = t;
    characters[c].direction = k.direction;
    characters[c].angle = k.angle;
    characters[c].status[0] = k.limit;
    Run(c);
    EXPECT_EQ(characters[c].angle, k.expected_angle)
        << k.target_x << "," << k.target_y << " dir " << int(k.direction) << " limit " << k.limit;
  }
}

// The dead slot is cleared by setting its state to 0, and the allocation cursor is moved past it
// so that later spawns do not reuse it.
TEST_F(PropertyCommands, TurnToTargetIgnoresMissingAndDeadTargets) {
  const int kind = CompileBody("ターゲットへ角度を調整(30)");
  const int32_t dead = SpawnIdle(0.0f, 100.0f);
  characters[dead].state = 0;
  alloc_cursor = dead + 1;  // keep the free slot free
  // A negative handle, a cleared slot and an index past the table each leave the starting angle of
  // 5 unchanged.
  for (int32_t target : {-1, dead, 1000}) {
    const int32_t c = Spawn(kind);
    characters[c].target = target;
    characters[c].angle = 5;
    Run(c);
    EXPECT_EQ(characters[c].angle, 5) << target;
  }
}

}  // namespace
