// The title machine: intro timeline, main menu, level and character select, the start of a
// game, the ranking panel's cycle, the music room window and the key configuration.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "frontend_fixture.h"
#include "kit/kit.h"
#include "script/script.h"
#include "shell/scenes.h"
#include "world/assets.h"
#include "world/input.h"
#include "world/world.h"

namespace {
constexpr int kDown = 0x1, kLeft = 0x2, kUp = 0x8, kJump = 0x10, kX = 0x20, kShot = 0x40;

class TitleTest : public FrontendTest {
 protected:
  // Fixed difficulty names and empty music and character lists give every test the same start
  // before TitleSetup.
  void SetUp() override {
    FrontendTest::SetUp();
    std::strcpy(difficulty_names[0], "NORMAL");
    std::strcpy(difficulty_names[1], "HARD");
    std::strcpy(difficulty_names[2], "GOD");
    bgm_file_count = 0;
    chr_file_count = 0;
    scene = kSceneTitleSetup;
    TitleSetup();
  }
  // Runs `passes` title frames, each taking the next input state first.
  void Run(int passes) {
    // Stops once the scene leaves the title, so no title frame runs after a change of scene; pass_
    // counts the passes run.
    for (int i = 0; i < passes && scene == kSceneTitle; ++i) {
      NextFrame();
      TitleFrame();
      ++pass_;
    }
  }
  // Press a key for one pass at the pass after `pass_` + `after`, then release it.
  std::vector<HeldInput> PressAt(int pass, int bits) { return {{pass - 1, bits}, {pass, 0}}; }
  int pass_ = 0;
};

// 11 + 26 + 51 = 88 passes of intro before state 3.
TEST_F(TitleTest, IntroTimelineToTheFirstAcceptedInput) {
  Script({{0, 0}});
  Run(11);
  EXPECT_EQ(title_state, 1) << "state 0 lasts 11 frames";
  EXPECT_EQ(ReadBackBufferPixel(480, 270), 0u) << "the black overlay hides the screen";
  Run(26);
  EXPECT_EQ(title_state, 2) << "black turns white in 26 frames";
  EXPECT_EQ(overlay_grey, 255);
  Run(50);
  EXPECT_EQ(title_state, 2);
  Run(1);
  EXPECT_EQ(title_state, 3) << "the white fades away in 51 frames";
}

// The pass 88 case holds down in frame 87, still in the intro, and the cursor stays; the pass 89
// case holds it in frame 88, the first pass of state 3, and the cursor moves. SetUp runs again so
// each case starts from the intro.
TEST_F(TitleTest, MainMenuAcceptsInputFromFrame89) {
  struct Case {
    int pass;
    int cursor;
  } cases[] = {{88, 0}, {89, 1}};
  for (const Case& c : cases) {
    SetUp();
    pass_ = 0;
    Script(PressAt(c.pass, kDown));
    Run(c.pass + 1);
    EXPECT_EQ(title_cursor, c.cursor) << "down pressed on pass " << c.pass;
  }
}

TEST_F(TitleTest, MainMenuCursorClampsAtBothEnds) {
  // Up at frame 88 stays on 0; downs at 90, 92 and 94 go 0 to 1 to 2 and stay on 2.
  Script({{88, kUp}, {89, 0}, {90, kDown}, {91, 0}, {92, kDown}, {93, 0}, {94, kDown}, {95, 0}});
  Run(89);
  EXPECT_EQ(title_cursor, 0) << "up on START stays on START";
  Run(6);
  EXPECT_EQ(title_cursor, 2) << "down past END stays on END";
}

TEST_F(TitleTest, LevelSelectWrapsAndGameStartResetsTheGame) {
  // Values other than the start values, so the reset at the start of a game shows on each of them.
  score = 777;
  lives = 1;
  weapons[3] = 1;
  stage_no = 4;
  world_no = 2;
  // START, then up in the level select (NORMAL wraps to GOD), decide, decide on the character.
  Script({{88, kShot}, {89, 0}, {92, kUp}, {93, 0}, {95, kShot}, {96, 0}, {98, kShot}, {99, 0}});
  Run(94);
  EXPECT_EQ(title_state, 11);
  EXPECT_EQ(menu_cursor, 2) << "up from NORMAL wraps to GOD";
  Run(2);
  EXPECT_EQ(difficulty, 2);
  EXPECT_EQ(title_state, 12);
  Run(3);
  EXPECT_EQ(title_state, 15);
  // The decide on the character at frame 98 led to state 15; 51 + 26 passes later comes state 17,
  // then one pass to the stage load.
  Run(51 + 26);
  EXPECT_EQ(title_state, 17);
  Run(1);
  EXPECT_EQ(scene, kSceneLoadStage);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(score_shown, 0);
  EXPECT_EQ(lives, 5);
  EXPECT_EQ(saved_hp, -1);
  EXPECT_EQ(weapons[3], 0);
  EXPECT_EQ(world_no, 0);
  EXPECT_EQ(stage_no, 0);
  EXPECT_EQ(player_mode, 0);
}

TEST_F(TitleTest, FirstRankingTableShownIsHard) {
  Script({{0, 0}});
  // 88 passes end the intro; the next pass shows table 1 first, and 500 passes later table 2.
  Run(88);
  ASSERT_EQ(title_state, 3);
  Run(1);
  EXPECT_EQ(ranking_shown, 1);
  Run(24);
  EXPECT_EQ(ranking_offset, 0) << "the panel slid in within 25 frames";
  Run(500);
  EXPECT_EQ(ranking_shown, 2);
}

// Counts strongly red pixels in a band of the back buffer.
int RedPixelsInBand(int y1, int y2) {
  // Pixels read as 0xRRGGBB: red above 200 with green and blue below 80, in columns 96 to 399.
  int count = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = 96; x < 400; ++x) {
      const unsigned p = ReadBackBufferPixel(x, y);
      if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80) ++count;
    }
  }
  return count;
}

TEST_F(TitleTest, MusicRoomWindowKeepsTheCursorLineInView) {
  struct Case {
    int files;
    int cursor;
    int cursor_line;  // line of the 17-line window that shows the cursor's file
  } cases[] = {{20, 19, 16}, {20, 0, 0}, {20, 10, 8}, {5, 4, 4}};
  for (const Case& c : cases) {
    bgm_file_count = c.files;
    for (int i = 0; i < c.files; ++i) PrintTo(bgm_files[i], 64, "%02d.mid", i);
    title_state = 60;
    overlay_alpha = 0;  // the intro is over
    menu_cursor = c.cursor;
    Script({{0, 0}});
    // Clearing to black first leaves only this pass's drawing in the bands checked.
    SetBlend(0, 255);
    DrawRectangle(0, 0, 960, 540, MakeColor(0, 0, 0), 1);
    Run(1);
    for (int line = 0; line < 17; ++line) {
      const int y = 116 + 20 * line;
      if (line == c.cursor_line) {
        EXPECT_GT(RedPixelsInBand(y, y + 16), 0) << c.files << " files, cursor " << c.cursor;
      } else {
        EXPECT_EQ(RedPixelsInBand(y, y + 16), 0) << c.files << " files, line " << line;
      }
    }
  }
}

TEST_F(TitleTest, EmptyMusicFolderNeitherRotatesNorDivides) {
  // SetUp left no music files; a decide and a down in state 60 keep the state, while the music
  // timer still advances.
  music_timer = 0;
  title_state = 60;
  menu_cursor = 0;
  Script({{0, kShot}, {1, kDown}});
  Run(2);
  EXPECT_EQ(title_state, 60);
  EXPECT_GT(music_timer, 0);
}

TEST_F(TitleTest, KeyConfigurationCapturesChordsAndIgnoresDirections) {
  title_state = 40;
  // Shot with X at frame 1 binds shot to 0x40 | 0x20 = 0x60; shot with down at frame 3 binds
  // nothing but moves the cursor.
  Script({{1, kShot | kX}, {2, 0}, {3, kShot | kDown}, {4, 0}});
  Run(4);
  EXPECT_EQ(key_masks[kKeyShot], 0x60) << "C and X held together bind shot to both";
  Run(2);
  EXPECT_EQ(key_masks[kKeyShot], 0x60) << "a state with a direction changes nothing";
  EXPECT_EQ(menu_cursor, 1) << "the down press still moved the cursor";
}

TEST_F(TitleTest, DecideOnEndFadesOutAndEndsTheProgram) {
  // Downs at 88 and 92 reach END, the decide at 96 starts state 20, 1 + 51 passes reach state 22,
  // and one more quits.
  Script({{88, kDown}, {89, 0}, {92, kDown}, {93, 0}, {96, kShot}, {97, 0}});
  Run(97);
  EXPECT_EQ(title_state, 20);
  Run(1 + 51);
  EXPECT_EQ(title_state, 22);
  Run(1);
  EXPECT_EQ(scene, kSceneQuit);
}

// Sounds the title asked for, as "cursor" and "decide".
std::vector<std::string> heard;
int RecordSound(int sound, int, int) {
  // Tells the sounds apart by the distinct ids SetUp gives them: 901 for the cursor and 902 for
  // decide.
  heard.push_back(sound == cursor_sound ? "cursor" : sound == gacha_sound ? "decide" : "other");
  return 0;
}

class TitleSoundTest : public TitleTest {
 protected:
  // Swaps the sound ids and the play hook for the test; TearDown puts PlaySound and the saved ids
  // back so later tests play sounds as usual.
  void SetUp() override {
    TitleTest::SetUp();
    heard.clear();
    saved_cursor_ = cursor_sound;
    saved_gacha_ = gacha_sound;
    cursor_sound = 901;
    gacha_sound = 902;
    title_play_sound = RecordSound;
  }
  void TearDown() override {
    title_play_sound = PlaySound;
    cursor_sound = saved_cursor_;
    gacha_sound = saved_gacha_;
    TitleTest::TearDown();
  }
  int saved_cursor_ = 0, saved_gacha_ = 0;
};

// One pass from `state` with both cursors at `cursor` and `bits` held: the sounds expected in
// order and the state after.
struct PressCase {
  const char* name;
  int32_t state, cursor, bits;
  std::vector<std::string> sounds;
  int32_t next_state;
};

// Decide with cancel plays two decide sounds in the options and the reset but one in the level
// select; each of these returns to state 3.
const PressCase kPressCases[] = {
    {"DecideOnStart", 3, 0, kShot, {"decide"}, 10},
    {"UpOnStartStaysWithTheCursorSound", 3, 0, kUp, {"cursor"}, 3},
    {"DecideOnALevelIsSilent", 11, 1, kShot, {}, 12},
    {"CancelOnTheLevelSelect", 11, 1, kJump, {"decide"}, 3},
    {"DecideAndCancelTogetherOnTheLevelSelect", 11, 1, kShot | kJump, {"decide"}, 3},
    {"DecideOnACharacterIsSilent", 12, 0, kShot, {}, 15},
    {"DecideOnMusicIsSilent", 31, 0, kShot, {}, 60},
    {"DecideOnKeySettings", 31, 1, kShot, {"decide"}, 40},
    {"DecideAndCancelTogetherOnTheOptions", 31, 1, kShot | kJump, {"decide", "decide"}, 3},
    {"UpAtTheTopOfTheOptions", 31, 0, kUp, {"cursor"}, 31},
    {"DecideOnCancelOfTheReset", 51, 0, kShot, {"decide"}, 30},
    {"DecideAndCancelTogetherOnTheReset", 51, 1, kShot | kJump, {"decide", "decide"}, 3},
    {"CancelOfTheMusicRoom", 60, 0, kJump, {"decide"}, 3},
};

class TitlePressTest : public TitleSoundTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(TitlePressTest, SoundsAndNextState) {
  const PressCase& pc = GetParam();
  title_state = pc.state;
  // The main menu tests read title_cursor and the other states menu_cursor, so both get the case's
  // value.
  menu_cursor = pc.cursor;
  title_cursor = pc.cursor;
  Script({{0, pc.bits}});
  Run(1);
  EXPECT_EQ(heard, pc.sounds);
  EXPECT_EQ(title_state, pc.next_state);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitlePressTest, ::testing::ValuesIn(kPressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleTest, CancelLeavesTheLevelSelect) {
  // Run(94) ends before the left at frame 95 is read; the cancel at 92 alone brings back state 3.
  Script({{88, kShot}, {89, 0}, {92, kJump}, {93, 0}, {95, kLeft}});
  Run(94);
  EXPECT_EQ(title_state, 3);
}

// A font sheet of opaque white glyphs, so that a heading's pixels show the blend it was drawn in.
int WhiteFontImage() {
  // A 512 × 512 sheet of opaque white, saved as PNG and loaded with flag 0; its handle is
  // returned.
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(sheet, nullptr, 0xFFFFFFFFu);
  IMG_SavePNG(sheet, "data/white_font.png");
  SDL_FreeSurface(sheet);
  return LoadImage("data/white_font.png", 0);
}

// The level select draws its heading with blending off; the character select draws it right
// after its panel, so the heading keeps the panel's opacity of 224.
TEST_F(TitleTest, SelectHeadingsAreDrawnInTheirOwnBlend) {
  const struct {
    int state;
    unsigned heading_pixel;
  } cases[] = {{11, 0xFFFFFFu}, {12, 0xE0E0E0u}};
  const int saved_font = font_image;
  font_image = WhiteFontImage();
  ASSERT_GT(font_image, 0);
  for (const auto& c : cases) {
    title_state = c.state;
    overlay_alpha = 0;  // the intro is over
    menu_cursor = 0;
    Script({{0, 0}});
    SetBlend(0, 255);
    DrawRectangle(0, 0, 960, 540, MakeColor(0, 0, 0), 1);
    Run(1);
    EXPECT_EQ(ReadBackBufferPixel(100, 100), c.heading_pixel) << "state " << c.state;
  }
  font_image = saved_font;
}
}  // namespace
