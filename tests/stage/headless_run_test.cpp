// Whole play frames on a small stage without a window: the fades and the HUD read back from
// the back buffer at the frames the play-state machine gives, with screenshots of those frames
// kept in the build folder, and the unlock chord of the developer mode driven by replayed keys.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include "kit/kit.h"
#include "shell/scenes.h"
#include "stage/stage.h"
#include "stage_fixture.h"
#include "world/world.h"

namespace {

constexpr uint32_t kBackground = 0x0050a0;

class HeadlessRun : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    LoadHudImages();
    CompileKinds({"player.rsc"});
    for (int stage : {0, 1}) {
      std::string base = "data/stage/0_" + std::to_string(stage);
      WriteBmp(base + ".bmp", 40, 20, [](int, int) { return Rgb{0, 0, 0}; });
      WriteBytes(base + ".myc", "player.rsc:5:5\n");
      WriteBytes(base + ".mys", "BGC_R 0\nBGC_G 80\nBGC_B 160\n");
    }
    std::filesystem::create_directories(shots_);
    score = 5000;
    score_shown = 0;
    lives = 3;
    for (int32_t& w : weapons) w = 0;
    weapons[0] = weapons[1] = weapons[2] = 1;
    weapon = 1;
    LoadStage();
    ASSERT_EQ(scene, kScenePlay);
    player_slots[0] = char_head;
    characters[char_head].hp = 6;
    characters[char_head].max_hp = 10;
  }
  // Runs one play frame; at the frames where the state machine turns, keeps a screenshot
  // named after the test and the frame.
  void Frame(const char* name) {
    ++frame_;
    PlayScene();
    constexpr int kShotFrames[] = {1, 21, 22, 34, 46, 47, 48, 49, 61, 73, 74, 176};
    if (std::find(std::begin(kShotFrames), std::end(kShotFrames), frame_) ==
        std::end(kShotFrames)) {
      return;
    }
    char path[512];
    ::PrintTo(path, sizeof path, "%s/%s_%03d.png", shots_.c_str(), name, frame_);
    SaveScreenPng(0, 0, kScreenWidth, kScreenHeight, path, -1);
  }
  static uint32_t Middle() { return ReadBackBufferPixel(480, 300); }
  static uint32_t ScoreGlyph() { return ReadBackBufferPixel(705, 17); }
  static int Brightness(uint32_t pixel) { return (pixel & 0xff) + ((pixel >> 8) & 0xff); }
  // Plays the intro up to the first frame without the fade.
  void PlayIntro(const char* name) {
    for (int f = 1; f <= 21; ++f) {
      Frame(name);
      ASSERT_EQ(Middle(), 0u) << frame_;
      ASSERT_EQ(ScoreGlyph(), 0u) << frame_;
    }
    int previous = 0;
    for (int f = 22; f <= 46; ++f) {
      Frame(name);
      ASSERT_GT(Brightness(Middle()), previous) << frame_;
      ASSERT_NE(Middle(), kBackground) << frame_;
      previous = Brightness(Middle());
    }
    Frame(name);  // frame 47: the fade has reached 0 and is not drawn
    ASSERT_EQ(play_state, kPlayRunning);
    ASSERT_EQ(Middle(), kBackground);
    ASSERT_EQ(ScoreGlyph(), GlyphColour('S'));
  }
  std::string shots_ = std::string(AWDN_BINARY_DIR) + "/stage_screens";
  int frame_ = 0;
};

TEST_F(HeadlessRun, StageIntroThenStageChangeFadeOut) {
  PlayIntro("stage_change");
  EXPECT_EQ(ReadBackBufferPixel(10 + 10, 20), kCurrentColour);  // life gauge, 6 of 10
  EXPECT_EQ(ReadBackBufferPixel(10 + 150, 20), kEmptyColour);
  EXPECT_EQ(ReadBackBufferPixel(480 - 96 + 64 + 10, 10), IconColour(1));  // selected weapon
  stage_no = 1;  // as the stage-clear command does
  play_state = kPlayStageChange;
  Frame("stage_change");  // 48: the request frame draws no fade
  EXPECT_EQ(Middle(), kBackground);
  int previous = Brightness(kBackground);
  for (int f = 49; f <= 73; ++f) {
    Frame("stage_change");
    ASSERT_LT(Brightness(Middle()), previous) << frame_;
    previous = Brightness(Middle());
  }
  Frame("stage_change");  // 74: fully black
  EXPECT_EQ(Middle(), 0u);
  EXPECT_EQ(play_state, kPlayLeaveStage);
  EXPECT_EQ(saved_hp, 6);
  Frame("stage_change");  // 75: leaves for the loader
  EXPECT_EQ(scene, kSceneLoadStage);
  LoadStage();
  EXPECT_EQ(scene, kScenePlay);
  EXPECT_EQ(stage_no, 1);
  EXPECT_EQ(play_state, kPlayStageStart);
}

TEST_F(HeadlessRun, MissWithoutLivesFadesOutWhileTheWorldRunsAndGoesToContinue) {
  lives = 0;
  PlayIntro("miss");
  play_state = kPlayMiss;
  Frame("miss");  // 48
  EXPECT_EQ(lives, -1);
  EXPECT_EQ(Middle(), kBackground);
  for (int f = 49; f <= 175; ++f) {
    Frame("miss");
    ASSERT_EQ(play_frozen, 0);
    ASSERT_EQ(play_state, kPlayMissFadeOut) << frame_;
  }
  Frame("miss");  // 176: the 128th fade frame
  EXPECT_EQ(Middle(), 0u);
  EXPECT_EQ(play_state, kPlayLeaveAfterMiss);
  Frame("miss");
  EXPECT_EQ(scene, kSceneContinueSetup);
  EXPECT_EQ(char_head >= 0 ? characters[char_head].state : 0, 0);
}

TEST_F(HeadlessRun, DebugOverlayIsDrawnOverTheFade) {
  debug_level = 1;
  Character& player = characters[char_head];  // at (176, 160)
  player.half_width = 10;
  player.half_height = 10;
  Frame("overlay");
  EXPECT_EQ(Middle(), 0u);
  EXPECT_EQ(ReadBackBufferPixel(165, 160), 0xffff00u);
  EXPECT_EQ(ReadBackBufferPixel(170, 152), 0u);  // inside the box: faded world
}

TEST_F(HeadlessRun, UnlockChordWakesTheDeveloperModeAndKeyThreeSkipsAStage) {
  const std::string keys = "keys.txt";
  // Frame: pad bits, then the scan codes held (2 = number key 1, 4 = number key 3,
  // 15 = Tab, 68 = F10).
  WriteBytes(keys,
             "2 0 2\n3 0\n"             // 1 alone: stays dormant
             "6 0 15\n7 0 2 15\n8 0\n"  // Tab alone is not the chord
             "10 0 15 68\n11 0 2 15 68\n12 0\n"
             "14 0 2\n15 0\n"    // 1 switches level 1 to 2
             "17 0 4\n18 0\n");  // 3 skips to the next stage
  RestartInput();
  kit_options.input_file = keys.c_str();
  const int32_t level_after[] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 1, 1, 2, 2, 2};
  for (int f = 0; f < 17; ++f) {
    AdvanceInputFrame();
    PlayScene();
    ASSERT_EQ(debug_level, level_after[f]) << f;
    ASSERT_EQ(stage_no, 0);
  }
  AdvanceInputFrame();
  PlayScene();
  EXPECT_EQ(stage_no, 1);
  EXPECT_EQ(play_state, kPlayStageChange);
  kit_options.input_file = nullptr;
  RestartInput();
}

}  // namespace
