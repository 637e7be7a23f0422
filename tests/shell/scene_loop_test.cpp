// The scene loop with handlers provided by the tests: the dispatch chain, moves to higher and
// lower scenes, the continue-prompt set-up of scene 51, Escape, a closed window, the frame
// limit, the sleeps by slow level and the trace lines.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "shell/scenes.h"
#include "shell/shell.h"
#include "world/snapshot.h"
#include "world/world.h"

namespace {

// Every handler call, as the scene number it stands for.
std::vector<int> calls;
// What a handler does after recording itself: the scene it moves to per scene number.
int move_to[100];

void Handle(int number) {
  calls.push_back(number);
  if (move_to[number] != -2) scene = move_to[number];
}

// Scene 52's handler also records what the loop set up for it.
int seen_cursor, seen_phase, seen_fade, seen_scene;
void ContinueHandler() {
  seen_cursor = continue_cursor;
  seen_phase = continue_phase;
  seen_fade = continue_fade;
  seen_scene = scene;
  Handle(52);
}

class SceneLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    saved_ = scene_table;
    scene_table = SceneTable{
        [] { Handle(0); },  [] { Handle(1); },  [] { Handle(10); }, [] { Handle(11); },
        [] { Handle(30); }, [] { Handle(31); }, [] { Handle(40); }, [] { Handle(41); },
        ContinueHandler,    [] { Handle(61); }, [] { Handle(62); },
    };
    calls.clear();
    for (int& m : move_to) m = -2;  // stay
    shell_options = ShellOptions{};
    shell_options.frames = 1;
    kit_options.input_file = nullptr;
    RestartInput();
  }
  void TearDown() override {
    ResetGameState();
    scene_table = saved_;
    kit_options.input_file = nullptr;
    RestartInput();
  }
  SceneTable saved_;
};

TEST_F(SceneLoopTest, FirstPassRunsBootAssetsAndTitleBeforePresenting) {
  move_to[0] = 1;
  move_to[1] = 30;
  move_to[30] = 31;
  scene = 0;
  const long presented = PresentedFrames();
  EXPECT_EQ(RunSceneLoop(nullptr), 1);
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 30, 31}));
  EXPECT_EQ(PresentedFrames(), presented + 1);
}

// A move to a higher scene runs in the same pass; a move to a lower one in the next pass.
struct ChainCase {
  const char* name;
  int start;
  std::vector<std::pair<int, int>> moves;  // handler -> scene it sets
  int passes;
  std::vector<int> expected_calls;
};

class ChainTest : public SceneLoopTest, public testing::WithParamInterface<ChainCase> {};

TEST_P(ChainTest, HandlersRunInChainOrder) {
  const ChainCase& c = GetParam();
  for (auto [from, to] : c.moves) move_to[from] = to;
  scene = c.start;
  shell_options.frames = c.passes;
  RunSceneLoop(nullptr);
  EXPECT_EQ(calls, c.expected_calls) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ChainTest,
    testing::Values(ChainCase{"play_to_ending", 11, {{11, 40}, {40, 41}}, 1, {11, 40, 41}},
                    ChainCase{
                        "continue_no_runs_ranking", 52, {{52, 61}, {61, 62}}, 1, {52, 61, 62}},
                    ChainCase{"title_to_stage_waits", 31, {{31, 10}, {10, 11}}, 2, {31, 10, 11}},
                    ChainCase{"miss_to_continue", 11, {{11, 51}}, 1, {11, 52}},
                    ChainCase{"ranking_back_to_title", 62, {{62, 30}, {30, 31}}, 2, {62, 30, 31}},
                    ChainCase{"stage_reload_after_miss", 11, {{11, 10}, {10, 11}}, 2, {11, 10, 11}},
                    ChainCase{"unknown_scene_runs_nothing", 7, {}, 3, {}}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(SceneLoopTest, EnteringScene51AlwaysRestartsThePrompt) {
  continue_cursor = 1;
  continue_phase = 3;
  continue_fade = 0;
  scene = 51;
  RunSceneLoop(nullptr);
  EXPECT_EQ(seen_cursor, 0);
  EXPECT_EQ(seen_phase, 0);
  EXPECT_EQ(seen_fade, 255);
  EXPECT_EQ(seen_scene, 52);
  EXPECT_EQ(scene, 52);
}

TEST_F(SceneLoopTest, Scene52AloneKeepsThePrompt) {
  continue_cursor = 1;
  continue_phase = 3;
  scene = 52;
  RunSceneLoop(nullptr);
  EXPECT_EQ(seen_cursor, 1);
  EXPECT_EQ(seen_phase, 3);
}

TEST_F(SceneLoopTest, EscapeEndsWithoutPresentingThatFrame) {
  const std::string path = testing::TempDir() + "/awdn_escape_input_" + std::to_string(getpid());
  std::ofstream(path) << "0 0x0\n2 0x0 1\n";
  kit_options.input_file = path.c_str();
  RestartInput();
  scene = 31;
  shell_options.frames = 10;
  const long presented = PresentedFrames();
  EXPECT_EQ(RunSceneLoop(nullptr), 3);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(PresentedFrames(), presented + 2);
  EXPECT_EQ(scene, 31);
}

TEST_F(SceneLoopTest, SceneMinusOneEndsAfterPresenting) {
  move_to[31] = -1;
  scene = 31;
  shell_options.frames = 10;
  const long presented = PresentedFrames();
  EXPECT_EQ(RunSceneLoop(nullptr), 1);
  EXPECT_EQ(PresentedFrames(), presented + 1);
}

TEST_F(SceneLoopTest, ClosedWindowEndsWithoutPresenting) {
  kit_options.headless = true;
  ASSERT_EQ(StartLibrary(), 0);
  SDL_Event quit = {};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  scene = 31;
  shell_options.frames = 10;
  const long presented = PresentedFrames();
  EXPECT_EQ(RunSceneLoop(nullptr), 1);
  EXPECT_EQ(PresentedFrames(), presented);
  StopLibrary();
}

TEST_F(SceneLoopTest, FrameLimitCountsPasses) {
  scene = 31;
  shell_options.frames = 5;
  EXPECT_EQ(RunSceneLoop(nullptr), 5);
  EXPECT_EQ(calls.size(), 5u);
  shell_options.frames = 0;
  EXPECT_EQ(RunSceneLoop(nullptr), 0);
}

TEST(SleepTest, SleepBySlowLevel) {
  const int expected[][2] = {{0, 10}, {1, 30}, {2, 100}, {3, 200}, {4, 0}, {-1, 0}, {99, 0}};
  for (const auto& e : expected) EXPECT_EQ(SleepForSlowLevel(e[0]), e[1]) << e[0];
}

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
  scene = 11;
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
  FILE* out = std::fopen("/dev/full", "w");
  if (out == nullptr) GTEST_SKIP() << "no /dev/full";
  shell_options.trace_file = "/dev/full";
  scene = 11;
  shell_options.frames = 4;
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
