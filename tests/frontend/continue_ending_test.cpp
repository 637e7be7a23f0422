// The continue prompt and the ending: fades, cursor rules, both answers, the credits' scroll
// with fast-forward and the fresh press needed to leave.
#include <cstring>

#include "frontend/frontend.h"
#include "frontend_fixture.h"
#include "shell/scenes.h"
#include "world/input.h"
#include "world/world.h"

namespace {
constexpr int kLeft = 0x2, kRight = 0x4, kJump = 0x10, kShot = 0x40;

class ContinueTest : public FrontendTest {
 protected:
  void Enter() {
    // What the scene loop does on meeting scene 51.
    continue_cursor = 0;
    continue_phase = 0;
    continue_fade = 255;
    scene = kSceneContinue;
  }
  // Stops early once the scene leaves continue, so passes past the exit do nothing.
  void Run(int passes) {
    for (int i = 0; i < passes && scene == kSceneContinue; ++i) {
      NextFrame();
      ContinueFrame();
    }
  }
};

TEST_F(ContinueTest, FadeInTakes52Frames) {
  Script({{0, 0}});
  Enter();
  // 51 passes leave the fade running; the 52nd ends it at 0 and moves to phase 1.
  Run(51);
  EXPECT_EQ(continue_phase, 0);
  Run(1);
  EXPECT_EQ(continue_phase, 1);
  EXPECT_EQ(continue_fade, 0);
}

TEST_F(ContinueTest, CursorClampsAndOppositePressesCancel) {
  // Each pair holds its pad bits from that frame until the next pair, so every press is followed
  // by a release before the next one.
  Script({{52, kLeft},
          {53, 0},
          {56, kLeft | kRight},
          {57, 0},
          {60, kRight},
          {61, 0},
          {64, kRight},
          {65, 0}});
  Enter();
  Run(53);
  EXPECT_EQ(continue_cursor, 0) << "left on YES keeps YES";
  Run(4);
  EXPECT_EQ(continue_cursor, 0) << "left and right together cancel out";
  Run(4);
  EXPECT_EQ(continue_cursor, 1);
  Run(4);
  EXPECT_EQ(continue_cursor, 1) << "right on NO keeps NO";
}

TEST_F(ContinueTest, YesKeepsTheStageAndWeaponsWithScoreZeroAndFiveLives) {
  world_no = 1;
  stage_no = 2;
  weapons[5] = 1;
  score = 4321;
  lives = -1;
  saved_hp = 7;
  ranking[0][0].score = 99;
  Script({{52, kShot}, {53, 0}});
  Enter();
  // 53 passes reach the shot press on YES, 52 more reach phase 3, and one more leaves for the
  // stage load.
  Run(53 + 52);
  EXPECT_EQ(continue_phase, 3);
  Run(1);
  EXPECT_EQ(scene, kSceneLoadStage);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(lives, 5);
  EXPECT_EQ(saved_hp, -1);
  EXPECT_EQ(world_no, 1);
  EXPECT_EQ(stage_no, 2);
  EXPECT_EQ(weapons[5], 1);
  EXPECT_EQ(ranking[0][0].score, 99);
}

TEST_F(ContinueTest, NoGoesToTheRankingWithTheScoreReached) {
  score = 4321;
  Script({{52, kRight}, {53, 0}, {54, kShot}, {55, 0}});
  Enter();
  // Right at frame 52 moves to NO and shot at 54 answers; 52 passes later and one more, it leaves
  // for the ranking with the score kept.
  Run(55 + 52 + 1);
  EXPECT_EQ(scene, kSceneRankingSetup);
  EXPECT_EQ(score, 4321);
}

class EndingTest : public FrontendTest {
 protected:
  void Run(int passes) {
    for (int i = 0; i < passes && scene == kSceneEnding; ++i) {
      NextFrame();
      EndingFrame();
    }
  }
};

TEST_F(EndingTest, CreditLinesAndScoreLine) {
  score = 123456;
  EndingSetup();
  EXPECT_EQ(scene, kSceneEnding);
  EXPECT_STREQ(credit_lines[0], "Ashen Warden EXPO");
  EXPECT_STREQ(credit_lines[1], "------------------------------");
  EXPECT_STREQ(credit_lines[18], "SCORE : 123456");
  EXPECT_STREQ(credit_lines[19], "THANK YOU FOR PLAYING");
  EXPECT_STREQ(credit_lines[3], credit_lines[7]) << "lines 3 and 7 name the same person";
  EXPECT_EQ(credit_lines[3][0], ' ');
  // Under the library heading: the libraries, then the font and the SoundFont, each by its name.
  EXPECT_STREQ(credit_lines[13], " SDL, FluidSynth");
  EXPECT_STREQ(credit_lines[14], " VL Gothic, TimGM6mb");
  EXPECT_STREQ(credit_lines[15], "");
  EXPECT_EQ(ending_fade, 255);
}

TEST_F(EndingTest, HeldShotFastForwardsAndAFreshPressIsNeededToLeave) {
  // Shot held from the first pass to the end of the scroll: 10.5 pixels per frame.
  Script({{0, kShot}});
  EndingSetup();
  Run(128);
  ASSERT_EQ(ending_state, 1) << "the fade from black takes 128 frames";
  Run(143);
  EXPECT_EQ(ending_state, 1);
  // After the 128 fade frames, 143 frames of 10.5 give 1501.5; the 144th makes 1512 and moves to
  // state 2.
  EXPECT_FLOAT_EQ(credits_scroll, 1501.5f);
  Run(1);
  EXPECT_EQ(ending_state, 2) << "the scroll test passes on the 144th frame";
  EXPECT_FLOAT_EQ(credits_scroll, 1512.0f);
  Run(10);
  EXPECT_EQ(ending_state, 2) << "a held key does not leave";
  // A new script restarts the input: frame 0 releases the held shot and frame 1 presses jump, the
  // fresh press that starts state 3.
  Script({{0, 0}, {1, kJump}});
  Run(2);
  EXPECT_EQ(ending_state, 3);
  // 51 passes into state 3 reach state 4, and one more leaves for the ranking.
  Run(51);
  EXPECT_EQ(ending_state, 4);
  Run(1);
  EXPECT_EQ(scene, kSceneRankingSetup);
}

TEST_F(EndingTest, ScrollWithoutFastForwardReaches1500After3000Frames) {
  Script({{0, 0}});
  EndingSetup();
  // Without shot, 2999 frames keep state 1 and the 3000th reaches state 2, at 0.5 a frame for
  // 1500.
  Run(128 + 2999);
  EXPECT_EQ(ending_state, 1);
  Run(1);
  EXPECT_EQ(ending_state, 2);
}
}  // namespace
