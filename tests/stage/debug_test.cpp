// The developer functions: level changes, the number keys in levels 1 and 2, and the overlay,
// which only level 1 draws.
#include <filesystem>

#include "kit/kit.h"
#include "sim/sim.h"
#include "stage/stage.h"
#include "stage_fixture.h"
#include "world/world.h"

namespace {

// Fixture for the developer functions: a running stage 1_4 with 3 lives and one character in the
// active list, so each test checks which of these values a single RunDebugFunctions call changes
// and whether the overlay outlines that character.
class DebugTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    ClearScreen();
    world_no = 1;
    stage_no = 4;
    play_state = kPlayRunning;
    slow_level = 0;
    lives = 3;
    saved_hp = 9;
    camera_x = camera_y = 0;
    // One active character whose hit box the overlay outlines: (100..140) x (200..220).
    int32_t c = CreateCharacter();
    characters[c].pos_x = 120;
    characters[c].pos_y = 210;
    characters[c].half_width = 19;
    characters[c].half_height = 9;
    active_list[0] = c;
    active_count = 1;
  }
  void TearDown() override {
    // Empties the active list filled in SetUp before the base fixture's own teardown.
    active_count = 0;
    StageTest::TearDown();
  }
  // A value of 1 marks a key as newly pressed; HeldKeyOneDoesNotSwitchAgain uses 2 for a key still
  // held.
  void Press(int number_key) { debug_keys[number_key] = 1; }
  // The pixel (100, 215) lies on the left edge of the character's hit box, so yellow there means
  // the overlay outline was drawn.
  static bool OverlayDrawn() { return ReadBackBufferPixel(100, 215) == 0xffff00; }
};

TEST_F(DebugTest, LevelTwoSkipsToTheNextStageWithoutTheOverlay) {
  debug_level = 2;
  Press(3);
  RunDebugFunctions();
  EXPECT_EQ(stage_no, 5);
  EXPECT_EQ(play_state, kPlayStageChange);
  EXPECT_FALSE(OverlayDrawn());
  // Samples every seventh pixel in both directions: at level 2 nothing at all may be drawn over
  // the cleared screen.
  for (int y = 0; y < kScreenHeight; y += 7) {
    for (int x = 0; x < kScreenWidth; x += 7) ASSERT_EQ(ReadBackBufferPixel(x, y), kClearColour);
  }
}

TEST_F(DebugTest, LevelOneSkipsAndDrawsTheOverlayWithHitBoxes) {
  debug_level = 1;
  Press(3);
  RunDebugFunctions();
  EXPECT_EQ(stage_no, 5);
  EXPECT_TRUE(OverlayDrawn());
  EXPECT_EQ(ReadBackBufferPixel(120, 200), 0xffff00u);     // top edge
  EXPECT_EQ(ReadBackBufferPixel(105, 205), kClearColour);  // inside is not filled
}

struct LevelChange {
  int32_t from;
  bool press_one;
  int32_t to;
};

class DebugLevels : public DebugTest, public ::testing::WithParamInterface<LevelChange> {};

// Key 1 toggles only between levels 1 and 2: from 0 or 3 it leaves the level alone, and the
// overlay must appear exactly when the level ends at 1.
TEST_P(DebugLevels, NumberKeyOneSwitchesBetweenOneAndTwo) {
  debug_level = GetParam().from;
  if (GetParam().press_one) Press(1);
  RunDebugFunctions();
  EXPECT_EQ(debug_level, GetParam().to);
  EXPECT_EQ(OverlayDrawn(), GetParam().to == 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, DebugLevels,
                         ::testing::Values(LevelChange{1, true, 2}, LevelChange{2, true, 1},
                                           LevelChange{1, false, 1}, LevelChange{2, false, 2},
                                           LevelChange{3, true, 3},  // no chord held
                                           LevelChange{0, true, 0}, LevelChange{3, false, 3}));

TEST_F(DebugTest, HeldKeyOneDoesNotSwitchAgain) {
  debug_level = 1;
  // 2 stands for a key held from the previous pass, which must not toggle the level again.
  debug_keys[1] = 2;
  RunDebugFunctions();
  EXPECT_EQ(debug_level, 1);
}

struct KeyAction {
  int number_key;
  int32_t world, stage, state, slow, lives;
};

class DebugKeys : public DebugTest, public ::testing::WithParamInterface<KeyAction> {};

// Calls SetUp and TearDown itself so that each of the four levels starts from the fixture's state;
// slow_level starts at 2 so that a change by key 5 shows.
TEST_P(DebugKeys, ActInLevelsOneAndTwoOnly) {
  for (int level : {0, 1, 2, 3}) {
    SetUp();
    debug_level = level;
    slow_level = 2;
    Press(GetParam().number_key);
    RunDebugFunctions();
    bool acts = level == 1 || level == 2;
    EXPECT_EQ(world_no, acts ? GetParam().world : 1) << level;
    EXPECT_EQ(stage_no, acts ? GetParam().stage : 4) << level;
    EXPECT_EQ(play_state, acts ? GetParam().state : kPlayRunning) << level;
    EXPECT_EQ(slow_level, acts ? GetParam().slow : 2) << level;
    EXPECT_EQ(lives, acts ? GetParam().lives : 3) << level;
    TearDown();
  }
}

// Worked from stage 1_4: key 2 goes to 1_3, key 3 to 1_5, key 4 to 2_0, key 5 raises slow motion
// from 2 to 3, key 7 sets lives to 0, and key 8 changes none of these.
INSTANTIATE_TEST_SUITE_P(NumberKeys, DebugKeys,
                         ::testing::Values(KeyAction{2, 1, 3, kPlayStageChange, 2, 3},
                                           KeyAction{3, 1, 5, kPlayStageChange, 2, 3},
                                           KeyAction{4, 2, 0, kPlayStageChange, 2, 3},
                                           KeyAction{5, 1, 4, kPlayRunning, 3, 3},
                                           KeyAction{7, 1, 4, kPlayRunning, 2, 0},
                                           KeyAction{8, 1, 4, kPlayRunning, 2, 3}));

TEST_F(DebugTest, SlowMotionCyclesThroughFourLevelsAndLeavesOthers) {
  debug_level = 2;
  const int32_t from[] = {0, 1, 2, 3, 7, -1};
  const int32_t to[] = {1, 2, 3, 0, 7, -1};
  // Values 0 to 3 step forward and wrap from 3 to 0; 7 and -1 lie outside that cycle and stay as
  // they are.
  for (int i = 0; i < 6; ++i) {
    slow_level = from[i];
    Press(5);
    RunDebugFunctions();
    EXPECT_EQ(slow_level, to[i]) << from[i];
  }
}

TEST_F(DebugTest, KeySixSavesAScreenshot) {
  // The screenshot lands in the working directory, so any file from an earlier run is removed
  // first, which keeps it from passing the check on its own.
  std::filesystem::remove("save.png");
  debug_level = 2;
  Press(6);
  RunDebugFunctions();
  EXPECT_TRUE(std::filesystem::exists("save.png"));
  std::filesystem::remove("save.png");
}

}  // namespace
