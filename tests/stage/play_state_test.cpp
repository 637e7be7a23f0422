// The play-state machine frame by frame: the stage intro and its fade-in, the stage change, a
// miss with and without lives left, and the game clear.
#include "script/script.h"
#include "shell/scenes.h"
#include "stage/stage.h"
#include "stage_fixture.h"
#include "world/input.h"
#include "world/world.h"

namespace {

// Each test starts in the play scene with the world running, input on, no fade, lives 3 and
// saved_hp 42, a value that the tests check stays unchanged when no player exists.
class PlayStateTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    scene = kScenePlay;
    play_frozen = 0;
    input_active = 1;
    fade_level = 0;
    saved_hp = 42;
    lives = 3;
    score = 0;
  }
  // Runs frames while play_state stays `state` and the scene stays the play scene; returns their
  // number.
  int FramesIn(int32_t state) {
    int frames = 0;
    // The 1000-frame cap stops a test whose state never changes from looping forever.
    while (play_state == state && scene == kScenePlay && frames < 1000) {
      RunPlayState();
      ++frames;
    }
    return frames;
  }
};

// The start frame turns input off and the screen black and enters the intro; 19 more intro frames
// and the switching frame make 21. The fade-in then takes 10 per frame from 255.
TEST_F(PlayStateTest, IntroRuns21FramesBehindBlackThenFadesInOver26Frozen) {
  play_state = kPlayStageStart;
  input_active = 1;
  RunPlayState();
  EXPECT_EQ(input_active, 0);
  EXPECT_EQ(fade_level, 255);
  EXPECT_EQ(intro_timer, 0);
  EXPECT_EQ(play_state, kPlayIntro);
  for (int frame = 1; frame < 20; ++frame) {
    RunPlayState();
    ASSERT_EQ(play_state, kPlayIntro) << frame;
    ASSERT_EQ(play_frozen, 0);  // the world runs behind the black screen
    ASSERT_EQ(fade_level, 255);
  }
  RunPlayState();
  EXPECT_EQ(play_state, kPlayFadeIn);
  EXPECT_EQ(play_frozen, 1);
  EXPECT_EQ(input_active, 0);
  EXPECT_EQ(fade_level, 255);
  // After 25 frames the fade is 255 - 250 = 5.
  for (int frame = 1; frame <= 25; ++frame) {
    RunPlayState();
    ASSERT_EQ(fade_level, 255 - 10 * frame);
    ASSERT_EQ(play_state, kPlayFadeIn);
    ASSERT_EQ(input_active, 0);
  }
  RunPlayState();  // 5 - 10 stops at 0
  EXPECT_EQ(fade_level, 0);
  EXPECT_EQ(play_state, kPlayRunning);
  EXPECT_EQ(play_frozen, 0);
  EXPECT_EQ(input_active, 1);
}

// The first frame freezes the world and starts the fade-out at 0; every fade-out frame copies the
// player's hp into saved_hp, so a change made mid-fade (7 to 5) is carried. Leaving the stage
// clears the characters and frees their task blocks.
TEST_F(PlayStateTest, StageChangeFadesOutOver26FramesCarryingThePlayersHp) {
  int32_t p = CreateCharacter();
  characters[p].hp = 7;
  player_slots[0] = p;
  play_state = kPlayStageChange;
  RunPlayState();
  EXPECT_EQ(play_frozen, 1);
  EXPECT_EQ(fade_level, 0);
  EXPECT_EQ(play_state, kPlayStageFadeOut);
  RunPlayState();
  EXPECT_EQ(saved_hp, 7);
  characters[p].hp = 5;
  // The frame already run above is the first of the 26.
  EXPECT_EQ(1 + FramesIn(kPlayStageFadeOut), 26);
  EXPECT_EQ(fade_level, 255);
  EXPECT_EQ(saved_hp, 5);
  EXPECT_EQ(play_state, kPlayLeaveStage);
  EXPECT_EQ(scene, kScenePlay);
  RunPlayState();
  EXPECT_EQ(scene, kSceneLoadStage);
  EXPECT_EQ(characters[p].state, 0);
  EXPECT_EQ(task_blocks[characters[p].task_block].used, 0);
}

// Neither an empty player slot nor one naming a character that is not live changes saved_hp.
TEST_F(PlayStateTest, StageChangeWithoutAPlayerLeavesSavedHp) {
  play_state = kPlayStageFadeOut;
  fade_level = 100;
  RunPlayState();
  EXPECT_EQ(saved_hp, 42);
  player_slots[0] = 7;  // a slot that holds no live character
  RunPlayState();
  EXPECT_EQ(saved_hp, 42);
}

struct MissCase {
  int32_t lives_before;
  int32_t lives_after;
  int32_t next_scene;
};

class MissTest : public PlayStateTest, public ::testing::WithParamInterface<MissCase> {};

// A miss takes a life at once; going from 0 to -1 leads to the continue setup, any other count to
// a new stage load. The fade-out lasts 128 frames without freezing the world, and leaving sets
// saved_hp to -1.
TEST_P(MissTest, FadesOutOver128FramesWithTheWorldRunning) {
  int32_t c = CreateCharacter();
  lives = GetParam().lives_before;
  play_state = kPlayMiss;
  RunPlayState();
  EXPECT_EQ(lives, GetParam().lives_after);
  EXPECT_EQ(fade_level, 0);
  EXPECT_EQ(play_state, kPlayMissFadeOut);
  EXPECT_EQ(FramesIn(kPlayMissFadeOut), 128);
  EXPECT_EQ(play_frozen, 0);
  EXPECT_EQ(fade_level, 255);
  EXPECT_EQ(play_state, kPlayLeaveAfterMiss);
  RunPlayState();
  EXPECT_EQ(scene, GetParam().next_scene);
  EXPECT_EQ(saved_hp, -1);
  EXPECT_EQ(characters[c].state, 0);
}

INSTANTIATE_TEST_SUITE_P(Lives, MissTest,
                         ::testing::Values(MissCase{0, -1, kSceneContinueSetup},
                                           MissCase{1, 0, kSceneLoadStage},
                                           MissCase{4, 3, kSceneLoadStage}));

// Three lives give 3 * 10000 + 1234 = 31234.
TEST_F(PlayStateTest, GameClearAddsTenThousandPerLifeAndGoesToTheEnding) {
  int32_t c = CreateCharacter();
  score = 1234;
  lives = 3;
  play_state = kPlayGameClear;
  RunPlayState();
  EXPECT_EQ(score, 31234);
  EXPECT_EQ(play_frozen, 1);
  EXPECT_EQ(play_state, kPlayGameClearFadeOut);
  EXPECT_EQ(FramesIn(kPlayGameClearFadeOut), 128);
  EXPECT_EQ(play_state, kPlayLeaveToEnding);
  RunPlayState();
  EXPECT_EQ(scene, kSceneEndingSetup);
  EXPECT_EQ(characters[c].state, 0);
}

// 2147000000 + 100 * 10000 would pass 2147483647, so the score stops there.
TEST_F(PlayStateTest, GameClearBonusSaturatesInsteadOfOverflowing) {
  score = 2147000000;
  lives = 100;
  play_state = kPlayGameClear;
  RunPlayState();
  EXPECT_EQ(score, 2147483647);
}

// States the machine does not handle, negative and large ones included, change neither the state,
// the fade nor the scene.
TEST_F(PlayStateTest, OtherStatesDoNothing) {
  for (int32_t state : {4, 13, 29, 33, -4, 100}) {
    play_state = state;
    fade_level = 77;
    RunPlayState();
    EXPECT_EQ(play_state, state);
    EXPECT_EQ(fade_level, 77);
    EXPECT_EQ(scene, kScenePlay);
  }
}

// Only weapons 2 and 9 are owned, so holding the right-select key for one frame in play moves from
// 2 straight to 9.
TEST_F(PlayStateTest, PlayStateSelectsWeapons) {
  for (int32_t& w : weapons) w = 0;
  weapons[2] = weapons[9] = 1;
  weapon = 2;
  play_state = kPlayRunning;
  hold_counters[0][kKeyWeaponR] = 1;
  RunPlayState();
  EXPECT_EQ(weapon, 9);
  play_state = kPlayStageFadeOut;  // no selection outside play
  RunPlayState();
  EXPECT_EQ(weapon, 9);
}

}  // namespace
