// Every shipped stage at every difficulty, started from the title (the stage's files made
// stage 0_0 of a scratch copy of the data folder) and played for 1200 passes with random
// input: the game must keep running and exit cleanly (under the sanitizer build a fault
// fails the run), and the log must stay free of script refusals and faults. The runs go four
// at a time.
#include <algorithm>
#include <cstdio>
#include <future>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "game_run.h"

namespace {

using game_run::TraceLine;
namespace fs = std::filesystem;

constexpr int kPlayPasses = 1200;
constexpr int kPlayStarts = 320;  // play runs by this pass (the menus take about 260)
constexpr int kParallelRuns = 4;

// The stage names ("1_2") of the built data folder, in order.
std::vector<std::string> ShippedStages() {
  std::vector<std::string> names;
  const std::regex pattern("([0-9]+_[0-9]+)\\.bmp");
  for (const auto& entry : fs::directory_iterator(game_run::BuiltData() / "stage")) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, pattern)) names.push_back(m[1]);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Menus for the level and heroine, then a new random pad state every 1..12 passes: any mix
// of the directions, jump, shot and the two weapon buttons (never the Escape button).
std::string RandomInput(int level, int heroine, unsigned seed) {
  std::string text = game_run::MenuInput(level, heroine);
  std::mt19937 rng(seed);
  static const int kBits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x40, 0x100, 0x200};
  int frame = 200;
  while (frame < kPlayStarts + kPlayPasses) {
    int bits = 0;
    for (int b : kBits)
      if (rng() % 3 == 0) bits |= b;
    text += std::to_string(frame) + " 0x" + [&] {
      char hex[16];
      std::snprintf(hex, sizeof hex, "%x", bits);
      return std::string(hex);
    }() + "\n";
    frame += 1 + static_cast<int>(rng() % 12);
  }
  return text;
}

struct RunResult {
  std::string stage;
  int level;
  int status;
  std::vector<TraceLine> lines;
  std::vector<std::string> unexpected_log;
};

RunResult RunOne(const std::string& stage, int level, int heroine) {
  const fs::path dir = game_run::MakeGameFolder(stage);
  const unsigned seed = static_cast<unsigned>(std::hash<std::string>{}(stage) + level);
  std::ofstream(dir / "input.txt") << RandomInput(level, heroine, seed);
  const int frames = kPlayStarts + kPlayPasses;
  const std::string command =
      game_run::GameCommand(dir, dir / "input.txt", frames, static_cast<int>(seed % 1000));
  RunResult r{stage, level, std::system(command.c_str()), {}, {}};
  r.lines = game_run::ReadTrace(dir / "trace.txt");
  r.unexpected_log = game_run::UnexpectedLogLines(dir);
  fs::remove_all(dir);
  return r;
}

TEST(RandomInput, EveryStageAtEveryLevelRunsTwelveHundredPasses) {
  std::string why;
  if (!game_run::GameIsBuilt(&why)) GTEST_FAIL() << why;
  const std::vector<std::string> stages = ShippedStages();
  ASSERT_EQ(stages.size(), 9u) << "three worlds of three stages";

  struct Job {
    std::string stage;
    int level, heroine;
  };
  std::vector<Job> jobs;
  for (size_t i = 0; i < stages.size(); ++i)
    for (int level = 0; level < 3; ++level)
      jobs.push_back({stages[i], level, static_cast<int>((i + level) % 2)});

  std::vector<RunResult> results;
  for (size_t at = 0; at < jobs.size(); at += kParallelRuns) {
    std::vector<std::future<RunResult>> batch;
    for (size_t i = at; i < jobs.size() && i < at + kParallelRuns; ++i)
      batch.push_back(
          std::async(std::launch::async, RunOne, jobs[i].stage, jobs[i].level, jobs[i].heroine));
    for (auto& f : batch) results.push_back(f.get());
  }

  for (const RunResult& r : results) {
    SCOPED_TRACE("stage " + r.stage + " at level " + std::to_string(r.level));
    EXPECT_EQ(r.status, 0) << "the game did not exit cleanly";
    EXPECT_TRUE(r.unexpected_log.empty()) << "the run logged " << r.unexpected_log.size()
                                          << " lines:" << game_run::LogLinesText(r.unexpected_log);
    ASSERT_EQ(static_cast<int>(r.lines.size()), kPlayStarts + kPlayPasses);
    int first_play = -1;
    for (int i = 0; i < static_cast<int>(r.lines.size()) && first_play < 0; ++i)
      if (r.lines[i].scene == kScenePlay) first_play = i;
    ASSERT_GE(first_play, 0) << "play never started";
    EXPECT_LE(first_play, kPlayStarts) << "the menus took too long";
    EXPECT_GT(r.lines[first_play].chars, 1) << "the stage placed its characters";
  }
}

}  // namespace
