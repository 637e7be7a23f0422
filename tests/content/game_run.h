// Runs of the real game binary, headless, against the game's built data folder: a scratch
// copy of the folder whose stage 0_0 may be replaced by any other stage (so a run can start
// there from the menus), input files written or read by the tests, the trace lines read
// back, and the log lines a clean run must not write.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/trace_line.h"
#include "world/scene_ids.h"

namespace game_run {

namespace fs = std::filesystem;

using ::TraceLine;

inline fs::path BuiltData() {
  return fs::path(AWDN_BINARY_DIR) / "game" / "data";
}
inline fs::path GameBinary() {
  return fs::path(AWDN_BINARY_DIR) / "awdn";
}

// True when the build has the game and its data folder (the project's scripts build the
// data before the tests run).
inline bool GameIsBuilt(std::string* why) {
  if (!fs::exists(GameBinary()))
    *why = "no game binary at " + GameBinary().string();
  else if (!fs::exists(BuiltData() / "stage" / "0_0.bmp"))
    *why = "no data folder at " + BuiltData().string() + " (scripts/make-data.sh builds it)";
  else
    return true;
  return false;
}

// A scratch folder holding data/: every part of the built data folder linked, except the
// stages, which are copied, and the save file, which each run makes for itself. When `first`
// names a stage ("1_2"), its three files also become stage 0_0.
inline fs::path MakeGameFolder(const std::string& first = "") {
  char pattern[] = "/tmp/awdn-game-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  const fs::path data = dir / "data";
  fs::create_directories(data / "stage");
  for (const auto& entry : fs::directory_iterator(BuiltData())) {
    const std::string name = entry.path().filename().string();
    if (name == "stage" || name == "save.dat") continue;
    fs::create_directory_symlink(entry.path(), data / name);
  }
  for (const auto& entry : fs::directory_iterator(BuiltData() / "stage"))
    fs::copy_file(entry.path(), data / "stage" / entry.path().filename());
  if (!first.empty()) {
    for (const char* ext : {".bmp", ".myc", ".mys"})
      fs::copy_file(BuiltData() / "stage" / (first + ext),
                    data / "stage" / (std::string("0_0") + ext),
                    fs::copy_options::overwrite_existing);
  }
  return dir;
}

// The shell command that runs the game in `dir` for `frames` passes with the input file and
// a trace; its exit status is the game's.
// `start` adds options that choose the start, such as "--stage 1_1 --heroine mina --level 0".
inline std::string GameCommand(const fs::path& dir, const fs::path& input, int frames, int seed,
                               const std::string& start = "") {
  return "cd '" + dir.string() + "' && '" + GameBinary().string() + "' --headless --seed " +
         std::to_string(seed) + (start.empty() ? "" : " " + start) + " --frames " +
         std::to_string(frames) + " --input '" + input.string() +
         "' --trace trace.txt > out.txt 2>&1";
}

// With AWDN_KEEP_TRACES=DIR set, a copy of every trace a test reads goes to DIR, named after the
// test and numbered within it, so that two builds' runs can be compared trace by trace
// (scripts/trace-digests.sh).
inline void KeepTrace(const fs::path& path) {
  const char* keep = std::getenv("AWDN_KEEP_TRACES");
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (keep == nullptr || *keep == '\0' || test == nullptr || !fs::exists(path)) return;
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name)
    if (c == '/') c = '_';
  static std::string last_name;
  static int number = 0;
  number = name == last_name ? number + 1 : 0;
  last_name = name;
  std::error_code error;
  fs::create_directories(keep, error);
  fs::copy_file(path, fs::path(keep) / (name + "." + std::to_string(number) + ".trace"),
                fs::copy_options::overwrite_existing, error);
}

inline std::vector<TraceLine> ReadTrace(const fs::path& path) {
  KeepTrace(path);
  return ReadTraceFile(path.string());
}

// The lines of the run's awdn.log other than those about the music device or files, which a
// headless run writes because it has no music output. The shipped content plays without any
// other line: every script refusal or fault there is a mistake in the content.
inline std::vector<std::string> UnexpectedLogLines(const fs::path& dir) {
  std::vector<std::string> lines;
  std::ifstream log(dir / "awdn.log");
  std::string line;
  while (std::getline(log, line)) {
    if (line.empty() || line.rfind("music", 0) == 0) continue;
    lines.push_back(line);
  }
  return lines;
}

// The lines for a failure message, at most `max` of them.
inline std::string LogLinesText(const std::vector<std::string>& lines, size_t max = 20) {
  std::string text;
  for (size_t i = 0; i < lines.size() && i < max; ++i) text += "\n  " + lines[i];
  if (lines.size() > max) text += "\n  ... and " + std::to_string(lines.size() - max) + " more";
  return text;
}

// The menus from the first pass: START, the level (`level` presses of down first), the
// heroine (a press of right for the second), each a press of the shot button.
inline std::string MenuInput(int level, int heroine) {
  std::string text = "# the title: START, the level, the heroine\n100 0x40\n102 0x0\n";
  int frame = 120;
  for (int i = 0; i < level; ++i, frame += 6)
    text += std::to_string(frame) + " 0x1\n" + std::to_string(frame + 2) + " 0x0\n";
  text += "140 0x40\n142 0x0\n";
  if (heroine == 1) text += "160 0x4\n162 0x0\n";
  text += "180 0x40\n182 0x0\n";
  return text;
}

// A test that runs the game in scratch folders: fails at once when the game is not built and
// removes its folder afterwards. `Base` is ::testing::Test or a ::testing::TestWithParam.
template <class Base = ::testing::Test>
class GameFolderTest : public Base {
 protected:
  void SetUp() override {
    std::string why;
    if (!GameIsBuilt(&why)) GTEST_FAIL() << why;
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  // Plays `input` headless from stage `first` for `frames` passes; the run must exit cleanly
  // and log nothing unexpected. Returns its trace.
  std::vector<TraceLine> PlayHeadless(const std::string& first, const fs::path& input, int frames,
                                      int seed, const std::string& start = "") {
    dir_ = MakeGameFolder(first);
    const std::string command = GameCommand(dir_, input, frames, seed, start);
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<std::string> unexpected = UnexpectedLogLines(dir_);
    EXPECT_TRUE(unexpected.empty())
        << "the run logged " << unexpected.size() << " lines:" << LogLinesText(unexpected);
    return ReadTrace(dir_ / "trace.txt");
  }
  fs::path dir_;
};

}  // namespace game_run
