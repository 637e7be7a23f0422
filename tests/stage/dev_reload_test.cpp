// The developer mode's live reload in headless passes of the scene loop: F5 (replayed) or, with
// the folder watch, an edited file recompiles the scripts and restarts the stage at once, and the
// edited behaviour shows in the trace; outside the developer mode nothing changes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "script/script.h"
#include "shell/shell.h"
#include "shell/trace_line.h"
#include "stage/stage.h"
#include "stage_fixture.h"
#include "world/assets.h"
#include "world/world.h"

namespace {

// The folder a swap left behind, as a builder removes it.
void RemoveOldFolder() {
  std::error_code ignored;
  std::filesystem::remove_all("data.old", ignored);
}

// Adds `step` to the score on every pass of its task.
std::string CounterScript(int step, const char* extra = "") {
  return Cp932(("#script 0\nスコア増減(" + std::to_string(step) + ")\n" + extra +
                "待機(1)\nタスク移動(0)\n#end\n")
                   .c_str());
}

using Trace = TraceLine;

class DeveloperReload : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    ClearVocabulary();
    RegisterCommandsAndValues();
    RegisterFixedConstants();
    WriteBytes("data/chr/counter.rsc", CounterScript(1));
    chr_file_count = 1;
    std::snprintf(chr_files[0], kFileNameSize, "counter.rsc");
    difficulty = 0;
    ClearScriptStore();
    LoadAllCharacterScripts();
    WriteStage(0, 0, 40, 20, "counter.rsc:5:5\n", "BGC_R 0\n");
    lives = 3;
    trace_ = std::tmpfile();
  }
  void TearDown() override {
    StopDeveloperWatch();
    kit_options.input_file = nullptr;
    RestartInput();
    if (trace_) std::fclose(trace_);
    ClearVocabulary();
    StageTest::TearDown();
  }
  // Replays `keys` (the input file format) from the next pass on.
  void ReplayKeys(const std::string& keys) {
    WriteBytes("keys.txt", keys);
    RestartInput();
    kit_options.input_file = "keys.txt";
  }
  // One pass of the scene loop as the shell runs it headless, with its trace line.
  void Pass() {
    AdvanceInputFrame();
    DispatchScenes();
    WriteTraceLine(trace_, frame_++);
  }
  std::vector<Trace> ReadTrace() {
    std::vector<Trace> lines;
    std::rewind(trace_);
    char text[256];
    Trace t;
    while (std::fgets(text, sizeof text, trace_) && ParseTraceLine(text, &t)) lines.push_back(t);
    return lines;
  }
  // The largest score gain from one pass to the next over [from, to).
  static int LargestGain(const std::vector<Trace>& t, int from, int to) {
    int largest = 0;
    for (int i = from + 1; i < to && i < static_cast<int>(t.size()); ++i) {
      largest = std::max(largest, t[i].score - t[i - 1].score);
    }
    return largest;
  }
  // The first pass at or after `from` in the stage-start state, -1 when there is none.
  static int RestartAt(const std::vector<Trace>& t, int from) {
    for (int i = from; i < static_cast<int>(t.size()); ++i) {
      if (t[i].play_state == kPlayIntro && t[i - 1].play_state != kPlayIntro) return i;
    }
    return -1;
  }
  // Restarts of the stage at or after `from`.
  static int Restarts(const std::vector<Trace>& t, int from) {
    int n = 0;
    for (int at = RestartAt(t, from); at >= 0; at = RestartAt(t, at + 1)) ++n;
    return n;
  }
  // As the builder finishes: a whole new data folder, with its completion mark written last,
  // takes the old one's place in one step; the old one is removed afterwards, a file a pass.
  void SwapInBuiltFolder(int step, std::vector<std::string>* old_files) {
    ASSERT_EQ(std::system("rm -rf .data.new data.old && cp -r data .data.new"), 0);
    WriteBytes(".data.new/chr/counter.rsc", CounterScript(step));
    WriteBytes(".data.new/.built", "made scripts stages\n");
    ASSERT_EQ(std::rename("data", "data.old"), 0);
    ASSERT_EQ(std::rename(".data.new", "data"), 0);
    *old_files = {"data.old/chr/counter.rsc", "data.old/stage/0_0.myc", "data.old/stage/0_0.mys",
                  "data.old/stage/0_0.bmp"};
  }
  FILE* trace_ = nullptr;
  long frame_ = 0;
};

TEST_F(DeveloperReload, F5PicksUpTheEditedScriptAndRestartsTheStage) {
  debug_level = 2;
  ReplayKeys("60 0 63\n62 0\n");  // F5 held on passes 60 and 61
  for (int i = 0; i < 50; ++i) Pass();
  WriteBytes("data/chr/counter.rsc", CounterScript(100, "謎\n"));  // and a line it cannot read
  for (int i = 50; i < 120; ++i) Pass();
  const std::vector<Trace> t = ReadTrace();
  ASSERT_EQ(t.size(), 120u);
  EXPECT_EQ(LargestGain(t, 0, 61), 1);  // the old script until the key
  EXPECT_EQ(RestartAt(t, 50), 61);      // the stage starts again at once, without a fade
  EXPECT_EQ(t[60].scene, kSceneLoadStage);
  EXPECT_EQ(LargestGain(t, 61, 120), 100);
  EXPECT_EQ(t[119].chars, 1);
  EXPECT_TRUE(ReloadNoticeShown());
  const std::string log = NewLog();
  EXPECT_NE(log.find("F5: scripts reloaded, stage 0_0 restarted: 1 files, 4 commands, 1 compiler "
                     "messages"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("[./data/chr/counter.rsc][謎][1][0]は解読不能_無視"), std::string::npos)
      << log;
}

TEST_F(DeveloperReload, F5DoesNothingOutsideTheDeveloperMode) {
  debug_level = 3;
  ReplayKeys("60 0 63\n62 0\n");
  for (int i = 0; i < 50; ++i) Pass();
  WriteBytes("data/chr/counter.rsc", CounterScript(100));
  for (int i = 50; i < 120; ++i) Pass();
  const std::vector<Trace> t = ReadTrace();
  EXPECT_EQ(LargestGain(t, 0, 120), 1);
  EXPECT_EQ(RestartAt(t, 50), -1);
  EXPECT_FALSE(ReloadNoticeShown());
}

TEST_F(DeveloperReload, AWatchedFileChangeReloadsOnceTheWritesSettle) {
  debug_level = 1;
  StartDeveloperWatch();
  for (int i = 0; i < 50; ++i) Pass();
  WriteBytes("data/chr/counter.rsc", CounterScript(100));
  WriteBytes("data/chr/counter.rsc.swp", "an editor's swap file");  // not a script: ignored
  for (int i = 50; i < 120; ++i) Pass();
  const std::vector<Trace> t = ReadTrace();
  EXPECT_EQ(LargestGain(t, 0, 50), 1);
  const int restart = RestartAt(t, 50);
  EXPECT_GT(restart, 50);
  EXPECT_LT(restart, 70);
  EXPECT_EQ(LargestGain(t, restart, 120), 100);
  EXPECT_NE(NewLog().find("a file changed: scripts reloaded"), std::string::npos);
}

TEST_F(DeveloperReload, WatchedChangesAreDroppedOutsideTheDeveloperMode) {
  debug_level = 3;
  StartDeveloperWatch();
  for (int i = 0; i < 50; ++i) Pass();
  WriteBytes("data/chr/counter.rsc", CounterScript(100));
  for (int i = 50; i < 80; ++i) Pass();
  debug_level = 2;  // changes made before the mode opened are not taken up later
  for (int i = 80; i < 120; ++i) Pass();
  const std::vector<Trace> t = ReadTrace();
  EXPECT_EQ(LargestGain(t, 0, 120), 1);
  EXPECT_EQ(RestartAt(t, 50), -1);
}

TEST_F(DeveloperReload, AScriptFileThatCannotBeOpenedKeepsTheOldScripts) {
  debug_level = 2;
  ReplayKeys("60 0 63\n62 0\n");
  for (int i = 0; i < 50; ++i) Pass();
  std::remove("data/chr/counter.rsc");  // a game start would end the program here
  for (int i = 50; i < 120; ++i) Pass();
  const std::vector<Trace> t = ReadTrace();
  ASSERT_EQ(t.size(), 120u);
  EXPECT_EQ(RestartAt(t, 50), -1);
  EXPECT_EQ(t[119].scene, kScenePlay);
  EXPECT_EQ(LargestGain(t, 50, 120), 1);
  EXPECT_NE(NewLog().find("./data/chr/counter.rsc cannot be opened; nothing was reloaded"),
            std::string::npos);
}

TEST_F(DeveloperReload, WithACompletionMarkOnlyAFinishedBuildReloads) {
  debug_level = 1;
  WriteBytes("data/.built", "made scripts stages images sounds music\n");
  StartDeveloperWatch();
  for (int i = 0; i < 40; ++i) Pass();
  // The builder's scratch work is not the data folder; a file edited by hand in a built
  // folder is not a finished build either.
  WriteBytes("data/chr/counter.rsc", CounterScript(10));
  for (int i = 40; i < 80; ++i) Pass();
  std::vector<std::string> old_files;
  SwapInBuiltFolder(100, &old_files);
  for (int i = 80; i < 160; ++i) {
    if (!old_files.empty() && i >= 82) {
      std::remove(old_files.back().c_str());  // the old folder goes while the game plays
      old_files.pop_back();
    }
    Pass();
  }
  const std::vector<Trace> t = ReadTrace();
  ASSERT_EQ(t.size(), 160u);
  EXPECT_EQ(RestartAt(t, 40), RestartAt(t, 80));  // nothing before the build finished
  EXPECT_EQ(Restarts(t, 40), 1);
  const int restart = RestartAt(t, 80);
  EXPECT_GT(restart, 80);
  EXPECT_LT(restart, 84);
  EXPECT_EQ(LargestGain(t, restart, 160), 100);
  EXPECT_EQ(t[159].scene, kScenePlay);
  EXPECT_NE(NewLog().find("a build finished: scripts reloaded"), std::string::npos) << NewLog();
  RemoveOldFolder();
}

TEST_F(DeveloperReload, EveryFinishedBuildReloadsOnce) {
  debug_level = 1;
  WriteBytes("data/.built", "made scripts stages\n");
  StartDeveloperWatch();
  std::vector<std::string> old_files;
  for (int i = 0; i < 30; ++i) Pass();
  SwapInBuiltFolder(7, &old_files);
  for (int i = 30; i < 60; ++i) Pass();
  RemoveOldFolder();
  SwapInBuiltFolder(9, &old_files);
  for (int i = 60; i < 100; ++i) Pass();
  RemoveOldFolder();
  const std::vector<Trace> t = ReadTrace();
  EXPECT_EQ(Restarts(t, 1), 2);
  EXPECT_EQ(LargestGain(t, RestartAt(t, 60), 100), 9);
}

TEST_F(DeveloperReload, AStageMapGoneMidBuildKeepsTheGameRunning) {
  // The stage loader ends the program when the stage has no map; a builder that removed the
  // maps before failing closed a game started with --watch.
  debug_level = 2;
  StartDeveloperWatch();
  for (int i = 0; i < 40; ++i) Pass();
  std::remove("data/stage/0_0.bmp");
  for (int i = 40; i < 100; ++i) Pass();
  const std::vector<Trace> t = ReadTrace();
  ASSERT_EQ(t.size(), 100u);
  EXPECT_EQ(RestartAt(t, 40), -1);
  EXPECT_EQ(t[99].scene, kScenePlay);
  EXPECT_EQ(LargestGain(t, 40, 100), 1);
  EXPECT_NE(NewLog().find("data/stage/0_0.bmp cannot be read; nothing was reloaded"),
            std::string::npos)
      << NewLog();
}

}  // namespace
