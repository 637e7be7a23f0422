// The scene loop with handlers provided by the tests: the table's order, moves to later and
// earlier rows, the continue-prompt set-up of scene 51, Escape, a closed window, the frame
// limit, the sleeps by slow level and the trace lines.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "kit/kit.h"
#include "shell/scenes.h"
#include "shell/shell.h"
#include "state/snapshot.h"
#include "world/world.h"

namespace {

// Every handler call, as the scene number it was called for.
std::vector<int> calls;
// What a handler does after recording itself: the scene it moves to per scene number.
int move_to[100];

// Records the scene it was called for, then moves to move_to's entry for that number. The scene is
// read first because the move overwrites it. -2 marks "stay", because -1 is a real target: it ends
// the run. The number indexes move_to[100], so every scene the tests use must be below 100.
void Handle() {
  const int number = scene;
  calls.push_back(number);
  if (move_to[number] != -2) scene = move_to[number];
}

// Scene 52's handler also records what the loop set up for it.
int seen_cursor, seen_phase, seen_fade, seen_scene;
// Copies the prompt state and the scene before Handle can move away, so the tests see what the
// loop left on entry to scene 52.
void ContinueHandler() {
  seen_cursor = continue_cursor;
  seen_phase = continue_phase;
  seen_fade = continue_fade;
  seen_scene = scene;
  Handle();
}

// scene_table is global, and SceneTableTest checks its real handlers, so SetUp keeps a copy that
// TearDown writes back.
class SceneLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    saved_.assign(scene_table, scene_table + scene_row_count);
    for (int i = 0; i < scene_row_count; ++i) {
      // Rows marked loop_step are the loop's own steps, such as scene 51's set-up, and keep their
      // code; only handler rows are rewired.
      if (!scene_table[i].loop_step) scene_table[i].handler = Handle;
    }
    // This is set after the rewiring loop so that it overrides Handle for scene 52.
    FindSceneRow(kSceneContinue)->handler = ContinueHandler;
    calls.clear();
    // With every entry at -2, a handler leaves scene as it is, so an unmoved scene is called once
    // per pass.
    for (int& m : move_to) m = -2;  // stay
    shell_options = ShellOptions{};
    shell_options.frames = 1;
    // RestartInput applies the cleared file, so a replay set by an earlier test, such as the
    // Escape record, does not carry over.
    kit_options.input_file = nullptr;
    RestartInput();
  }
  void TearDown() override {
    ResetGameState();
    std::copy(saved_.begin(), saved_.end(), scene_table);
    kit_options.input_file = nullptr;
    RestartInput();
  }
  std::vector<SceneRow> saved_;
};

// Boot, assets and title set-up each move to a later row, so all four handlers run in the one
// pass. RunSceneLoop returns the passes run, which is 1, and exactly one frame is presented.
TEST_F(SceneLoopTest, FirstPassRunsBootAssetsAndTitleBeforePresenting) {
  move_to[kSceneBoot] = kSceneLoadAssets;
  move_to[kSceneLoadAssets] = kSceneTitleSetup;
  move_to[kSceneTitleSetup] = kSceneTitle;
  scene = kSceneBoot;
  const long presented = PresentedFrames();
  EXPECT_EQ(RunSceneLoop(nullptr), 1);
  EXPECT_EQ(calls, (std::vector<int>{kSceneBoot, kSceneLoadAssets, kSceneTitleSetup, kSceneTitle}));
  EXPECT_EQ(PresentedFrames(), presented + 1);
}

// A move to a later row runs in the same pass; a move to an earlier one in the next pass.
struct ChainCase {
  const char* name;
  int start;
  // Each pair sets move_to[first] = second before the run.
  std::vector<std::pair<int, int>> moves;  // handler -> scene it sets
  // This is the frame limit, and each case uses the fewest passes that reach all its expected
  // calls.
  int passes;
  std::vector<int> expected_calls;
};

class ChainTest : public SceneLoopTest, public testing::WithParamInterface<ChainCase> {};

// Handlers with no move stay put, so a chain ends at its last moved scene, and later passes call
// that scene again only if passes allows.
TEST_P(ChainTest, HandlersRunInChainOrder) {
  const ChainCase& c = GetParam();
  for (auto [from, to] : c.moves) move_to[from] = to;
  scene = c.start;
  shell_options.frames = c.passes;
  RunSceneLoop(nullptr);
  EXPECT_EQ(calls, c.expected_calls) << c.name;
}

// In miss_to_continue, scene 51 is a loop step, so no call is recorded for it, and scene 52 runs
// in the same pass. The two-pass cases move to a row the pass has already gone by. Scene 7 has no
// row, so three passes call nothing.
INSTANTIATE_TEST_SUITE_P(
    Moves, ChainTest,
    testing::Values(ChainCase{"play_to_ending",
                              kScenePlay,
                              {{kScenePlay, kSceneEndingSetup}, {kSceneEndingSetup, kSceneEnding}},
                              1,
                              {kScenePlay, kSceneEndingSetup, kSceneEnding}},
                    ChainCase{
                        "continue_no_runs_ranking",
                        kSceneContinue,
                        {{kSceneContinue, kSceneRankingSetup}, {kSceneRankingSetup, kSceneRanking}},
                        1,
                        {kSceneContinue, kSceneRankingSetup, kSceneRanking}},
                    ChainCase{"title_to_stage_waits",
                              kSceneTitle,
                              {{kSceneTitle, kSceneLoadStage}, {kSceneLoadStage, kScenePlay}},
                              2,
                              {kSceneTitle, kSceneLoadStage, kScenePlay}},
                    ChainCase{"miss_to_continue",
                              kScenePlay,
                              {{kScenePlay, kSceneContinueSetup}},
                              1,
                              {kScenePlay, kSceneContinue}},
                    ChainCase{"ranking_back_to_title",
                              kSceneRanking,
                              {{kSceneRanking, kSceneTitleSetup}, {kSceneTitleSetup, kSceneTitle}},
                              2,
                              {kSceneRanking, kSceneTitleSetup, kSceneTitle}},
                    ChainCase{"stage_reload_after_miss",
                              kScenePlay,
                              {{kScenePlay, kSceneLoadStage}, {kSceneLoadStage, kScenePlay}},
                              2,
                              {kScenePlay, kSceneLoadStage, kScenePlay}},
                    ChainCase{"editor_back_to_title_at_once",
                              kSceneEditor,
                              {{kSceneEditor, kSceneTitleSetup}, {kSceneTitleSetup, kSceneTitle}},
                              1,
                              {kSceneEditor, kSceneTitleSetup, kSceneTitle}},
                    ChainCase{"unknown_scene_runs_nothing", 7, {}, 3, {}}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// Each scene's handler is found by its number; scene 51 and the editor's opening at scene 30 are
// the loop's own steps, and a number no row holds has no handler.
TEST(SceneTableTest, FindsEachScenesRealHandler) {
  const struct {
    int32_t scene;
    void (*handler)();
  } cases[] = {
      {kSceneBoot, SceneBoot},
      {kSceneLoadAssets, SceneLoadAssets},
      {kSceneLoadStage, LoadStage},
      {kScenePlay, PlayScene},
      {kSceneEditor, EditorFrame},
      {kSceneTitleSetup, TitleSetup},
      {kSceneTitle, TitleFrame},
      {kSceneEndingSetup, EndingSetup},
      {kSceneEnding, EndingFrame},
      {kSceneContinue, ContinueFrame},
      {kSceneRankingSetup, RankingEntrySetup},
      {kSceneRanking, RankingEntryFrame},
  };
  // Comparing function pointers checks that the row holds that exact function, not just some
  // handler.
  for (const auto& c : cases) {
    const SceneRow* row = FindSceneRow(c.scene);
    ASSERT_NE(row, nullptr) << c.scene;
    EXPECT_EQ(row->handler, c.handler) << c.scene;
  }
  // FindSceneRow looks only at handler rows. Scene 51 has only its loop step, so it gives null, as
  // a number with no row does.
  EXPECT_EQ(FindSceneRow(kSceneContinueSetup), nullptr);
  EXPECT_EQ(FindSceneRow(kSceneQuit), nullptr);
  EXPECT_EQ(FindSceneRow(7), nullptr);
}

// A second handler row for a scene would run it twice in one pass.
TEST(SceneTableTest, EachSceneHasOneHandlerRow) {
  // If a scene had a second handler row, the lookup would return the first one. The check would
  // then fail for the second.
  for (int i = 0; i < scene_row_count; ++i) {
    if (scene_table[i].loop_step) continue;
    EXPECT_EQ(FindSceneRow(scene_table[i].scene), &scene_table[i]) << i;
  }
}

// Stale prompt values (cursor 1, phase 3, fade 0) must be reset by the scene 51 step to 0, 0 and
// 255 before scene 52's handler sees them, and the loop ends at 52.
TEST_F(SceneLoopTest, EnteringScene51AlwaysRestartsThePrompt) {
  continue_cursor = 1;
  continue_phase = 3;
  continue_fade = 0;
  scene = kSceneContinueSetup;
  RunSceneLoop(nullptr);
  EXPECT_EQ(seen_cursor, 0);
  EXPECT_EQ(seen_phase, 0);
  EXPECT_EQ(seen_fade, 255);
  EXPECT_EQ(seen_scene, kSceneContinue);
  EXPECT_EQ(scene, kSceneContinue);
}

// Starting straight at 52 skips the set-up step, so the handler sees cursor 1 and phase 3 as they
// were left.
TEST_F(SceneLoopTest, Scene52AloneKeepsThePrompt) {
  continue_cursor = 1;
  continue_phase = 3;
  scene = kSceneContinue;
  RunSceneLoop(nullptr);
  EXPECT_EQ(seen_cursor, 1);
  EXPECT_EQ(seen_phase, 3);
}

// The record holds Escape from the third pass, index 2. Passes 0 and 1 are presented, and the
// third runs its handler but is not presented, giving 3 passes, 3 calls and 2 frames.
TEST_F(SceneLoopTest, EscapeEndsWithoutPresentingThatFrame) {
  const std::string path = testing::TempDir() + "/awdn_escape_input_" + std::to_string(getpid());
  std::ofstream(path) << "0 0x0\n2 0x0 1\n";
  kit_options.input_file = path.c_str();
  RestartInput();
  scene = kSceneTitle;
  shell_options.frames = 10;
  const long presented = PresentedFrames();
  EXPECT_EQ(RunSceneLoop(nullptr), 3);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(PresentedFrames(), presented + 2);
  EXPECT_EQ(scene, kSceneTitle);
}

// Scene 31, the title, moves to -1. That ends the run only after the pass is presented: 1 pass and
// 1 frame.
TEST_F(SceneLoopTest, SceneMinusOneEndsAfterPresenting) {
  move_to[31] = -1;
  scene = kSceneTitle;
  shell_options.frames = 10;
  const long presented = PresentedFrames();
  EXPECT_EQ(RunSceneLoop(nullptr), 1);
  EXPECT_EQ(PresentedFrames(), presented + 1);
}

// The library is started headless so that an SDL event queue exists for the pushed SDL_QUIT. The
// loop stops in the first pass and presents nothing, then StopLibrary pairs with the start.
TEST_F(SceneLoopTest, ClosedWindowEndsWithoutPresenting) {
  kit_options.headless = true;
  ASSERT_EQ(StartLibrary(), 0);
  SDL_Event quit = {};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  scene = kSceneTitle;
  shell_options.frames = 10;
  const long presented = PresentedFrames();
  EXPECT_EQ(RunSceneLoop(nullptr), 1);
  EXPECT_EQ(PresentedFrames(), presented);
  StopLibrary();
}

// The count is exact: a limit of 5 gives 5 passes and 5 calls, and a limit of 0 runs no pass and
// returns 0.
TEST_F(SceneLoopTest, FrameLimitCountsPasses) {
  scene = kSceneTitle;
  shell_options.frames = 5;
  EXPECT_EQ(RunSceneLoop(nullptr), 5);
  EXPECT_EQ(calls.size(), 5u);
  shell_options.frames = 0;
  EXPECT_EQ(RunSceneLoop(nullptr), 0);
}

// Levels 0 to 3 give 10, 30, 100 and 200. Any other level, negative or too large, gives 0.
TEST(SleepTest, SleepBySlowLevel) {
  const int expected[][2] = {{0, 10}, {1, 30}, {2, 100}, {3, 200}, {4, 0}, {-1, 0}, {99, 0}};
  for (const auto& e : expected) EXPECT_EQ(SleepForSlowLevel(e[0]), e[1]) << e[0];
}

// SetUp's ResetGameState leaves no characters, so the two made here give chars=2. The set globals
// appear as written, and frames count from 0.
TEST_F(SceneLoopTest, TraceLinePerPassWithTheLiveCharacterCount) {
  const int32_t a = CreateCharacter();
  const int32_t b = CreateCharacter();
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  score = 1234;
  lives = 3;
  world_no = 2;
  stage_no = 1;
  play_state = 5;
  const std::string path = testing::TempDir() + "/awdn_trace_" + std::to_string(getpid());
  FILE* out = std::fopen(path.c_str(), "w");
  scene = kScenePlay;
  shell_options.frames = 2;
  RunSceneLoop(out);
  std::fclose(out);
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "frame=0 scene=11 play_state=5 world=2 stage=1 score=1234 lives=3 chars=2");
  EXPECT_EQ(lines[1], "frame=1 scene=11 play_state=5 world=2 stage=1 score=1234 lives=3 chars=2");
}

// A trace on a full disk: the first failed line is told once, the loop plays every pass asked
// for and writes no more to the file.
TEST_F(SceneLoopTest, ATraceThatCannotBeWrittenIsToldOnceAndTheLoopPlaysOn) {
  // Every write to /dev/full fails with ENOSPC. The message names shell_options.trace_file, so it
  // is set to the same path.
  FILE* out = std::fopen("/dev/full", "w");
  if (out == nullptr) GTEST_SKIP() << "no /dev/full";
  shell_options.trace_file = "/dev/full";
  scene = kScenePlay;
  shell_options.frames = 4;
  // Only the loop's stderr is captured, so the whole text must be the one message line.
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunSceneLoop(out), 4);
  const std::string told = testing::internal::GetCapturedStderr();
  std::fclose(out);
  EXPECT_EQ(told,
            "awdn: trace: cannot write /dev/full: " + std::string(std::strerror(ENOSPC)) + "\n");
  EXPECT_EQ(calls.size(), 4u) << "every pass ran";
  EXPECT_TRUE(RunOutputFailed());
}

}  // namespace
