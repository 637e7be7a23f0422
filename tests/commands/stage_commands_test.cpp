// Stage and game commands run through compiled scripts: registrations, stage endings,
// scroll centring, score, weapons and the plain game cells, and refused indices.
#include <climits>

#include "script_world.h"

namespace {

using StageCommands = ScriptWorld;

// Eleven characters each run the camera registration once, in spawn order, so the first ten take
// the ten cells in that order and the eleventh finds none free.
TEST_F(StageCommands, CameraRegistrationFillsTenCellsAndIgnoresTheEleventh) {
  const int kind = CompileBody("カメラ登録");
  // One more entry than there are camera cells, so the last registration has no free cell.
  int32_t made[11];
  for (int32_t& c : made) {
    c = Spawn(kind);
    Run(c);
  }
  // Only the kCameraSlots cells exist to compare; each must hold the character made at that
  // position, so the eleventh index was stored in none of them.
  for (int i = 0; i < kCameraSlots; ++i) EXPECT_EQ(camera_slots[i], made[i]);
}

// An empty cell holds -1 and registering does not check for duplicates: the two boss registrations
// fill cells 0 and 1 with the same index, and the release clears only the first match.
TEST_F(StageCommands, RegisteringTwiceTakesTwoCellsAndReleaseClearsOnlyTheFirst) {
  const int32_t c = RunOnce("ボス登録\nボス登録\nボス開放\nカメラ登録\nカメラ開放");
  EXPECT_EQ(boss_slots[0], -1);
  EXPECT_EQ(boss_slots[1], c);
  EXPECT_EQ(boss_slots[2], -1);
  EXPECT_EQ(camera_slots[0], -1);
}

// Release searches the cells for the running character's own index, so cells holding other indices
// (5, 7, 9) are left as they were.
TEST_F(StageCommands, ReleaseOfAnUnregisteredCharacterChangesNothing) {
  boss_slots[0] = 5;
  camera_slots[3] = 7;
  player_slots[2] = 9;
  RunOnce("ボス開放\nカメラ開放\nプレイヤー開放");
  EXPECT_EQ(boss_slots[0], 5);
  EXPECT_EQ(camera_slots[3], 7);
  EXPECT_EQ(player_slots[2], 9);
}

// The argument picks both the player cell and the character's key set.
TEST_F(StageCommands, PlayerRegistrationSetsTheCellAndTheKeySet) {
  player_slots[1] = 42;  // overwritten whatever it held
  const int32_t c = RunOnce("プレイヤー登録(1)");
  EXPECT_EQ(player_slots[1], c);
  EXPECT_EQ(characters[c].input_slot, 1);
  RunOnce("プレイヤー開放");  // another character: not registered, nothing changes
  EXPECT_EQ(player_slots[1], c);
}

// Each refused registration adds exactly one to script_refusal_count and writes neither the key
// set nor any player cell.
TEST_F(StageCommands, PlayerNumbersOutsideZeroToThreeAreRefused) {
  for (const char* body : {"プレイヤー登録(4)", "プレイヤー登録(-1)"}) {
    const int32_t before = script_refusal_count;
    const int32_t c = RunOnce(body);
    EXPECT_EQ(characters[c].input_slot, -1) << body;
    for (int32_t cell : player_slots) EXPECT_EQ(cell, -1) << body;
    EXPECT_EQ(script_refusal_count, before + 1) << body;
  }
}

// A script body and the world, stage and play state expected after running it from world 0, stage
// 3.
struct EndingCase {
  const char* body;
  int32_t world_after, stage_after, state_after;
};

// From stage 3: a clear gives stage 4, a world clear gives world 1 and stage 0, a miss keeps stage
// 3, a game clear zeroes both. Two clears reach 5; clear then miss keeps the clear's 4 while the
// miss's state wins.
TEST_F(StageCommands, StageEndingsMoveTheCountersAndRequestAState) {
  const EndingCase cases[] = {
      {"ステージクリア", 0, 4, kPlayStageChange},
      {"ワールドクリア", 1, 0, kPlayStageChange},
      {"ステージミス", 0, 3, kPlayMiss},
      {"ゲームクリア", 0, 0, kPlayGameClear},
      {"ステージクリア\nステージクリア", 0, 5, kPlayStageChange},
      {"ステージクリア\nステージミス", 0, 4, kPlayMiss},
  };
  // The counters and state are set again for each case because every case writes them.
  for (const EndingCase& k : cases) {
    world_no = 0;
    stage_no = 3;
    play_state = kPlayRunning;
    RunOnce(k.body);
    EXPECT_EQ(world_no, k.world_after) << k.body;
    EXPECT_EQ(stage_no, k.stage_after) << k.body;
    EXPECT_EQ(play_state, k.state_after) << k.body;
  }
}

// The camera is the position minus 480 and 270: 1000.5 - 480 = 520.5 and 700 - 270 = 430.
TEST_F(StageCommands, ScrollCenterPutsTheCharacterInTheMiddleOfTheScreen) {
  RunOnce("スクロール中心", 1000.5f, 700.0f);
  EXPECT_FLOAT_EQ(camera_x, 520.5f);
  EXPECT_FLOAT_EQ(camera_y, 430.0f);
}

// The amount is added as a signed value, and INT_MAX + 1 wraps to INT_MIN.
TEST_F(StageCommands, ScoreAddsNegativeAmountsAndWrapsAtThirtyTwoBits) {
  score = 1000;
  RunOnce("スコア増減(-500)");
  EXPECT_EQ(score, 500);
  score = INT_MAX;
  RunOnce("スコア増減(1)");
  EXPECT_EQ(score, INT_MIN);
}

// The two shake arguments are integers and are stored as floats.
TEST_F(StageCommands, GameCellsTakeTheirArguments) {
  RunOnce("キーフラグ設定(0)\n画面振動(3, -4)\nスロー設定(2)\n背景色設定(10, 20, 30)");
  EXPECT_EQ(key_flag, 0);
  EXPECT_FLOAT_EQ(shake_x, 3.0f);
  EXPECT_FLOAT_EQ(shake_y, -4.0f);
  EXPECT_EQ(slow_level, 2);
  EXPECT_EQ(bg_color_r, 10);
  EXPECT_EQ(bg_color_g, 20);
  EXPECT_EQ(bg_color_b, 30);
}

// The input update zeroes every counter while the flag is not 1, so the key values read 0.
TEST_F(StageCommands, KeyFlagZeroSilencesTheKeysFromTheNextInputUpdate) {
  const int32_t c = Spawn(
      CompileBody("プレイヤー登録(0)\nキーフラグ設定(0)\nステータス設定(0, ジャンプキー)\n待機 1\n"
                  "ステータス設定(1, ジャンプキー)"));
  // Counter 5 is set by hand and the input update has not yet run.
  hold_counters[0][kKeyJump] = 5;
  Run(c);
  EXPECT_EQ(characters[c].status[0], 5);  // still this frame's counter
  // With the key flag at 0, this update zeroes the counter that the script reads after its
  // one-frame wait.
  UpdateInput();
  Run(c);
  EXPECT_EQ(characters[c].status[1], 0);
  // Puts the flag back to 1, under which the input update keeps the counters.
  key_flag = 1;
}

// Cell 15 is accepted and 16 and -1 are refused, which makes two refusals; cells 0 to 14 stay 0.
TEST_F(StageCommands, WeaponIndicesOutsideTheBarAreRefused) {
  const int32_t before = script_refusal_count;
  RunOnce("武器設定(15, 1)\n武器設定(16, 1)\n武器設定(-1, 1)");
  EXPECT_EQ(weapons[15], 1);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(weapons[i], 0) << i;
  EXPECT_EQ(script_refusal_count, before + 2);
}

// With no music files, four of the five commands count as refusals; BGM変更(-2) is the one that does
// not.
TEST_F(StageCommands, SoundAndMusicNumbersOutsideTheirListsAreRefused) {
  bgm_file_count = 0;
  const int32_t before = script_refusal_count;
  RunOnce("効果音(26)\n効果音(-1)\nBGM変更(0)\nBGM変更(-3)\nBGM変更(-2)");
  EXPECT_EQ(script_refusal_count, before + 4);
}

}  // namespace
