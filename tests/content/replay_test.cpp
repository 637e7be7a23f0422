// Replays of the shipped game: the binary runs headless from the title with input files kept
// in tests/content/replays, on NORMAL, and the trace must show stage 0_0 cleared by each
// heroine, stage 0_1 cleared by each heroine and 1_0, 2_0 and 2_1 by Mina (the stage number
// advancing without a life lost) and the Ash Treant and the Foundry Colossus beaten (the world
// number advancing). A stage other than 0_0 is copied over 0_0 of a scratch data folder, so its
// clear also shows as stage 0_1. None of the runs may log a script refusal or fault.
#include <string>
#include <vector>

#include "game_run.h"

namespace {

using game_run::TraceLine;
namespace fs = std::filesystem;

fs::path Replay(const char* name) {
  return fs::path(AWDN_SOURCE_DIR) / "tests/content/replays" / name;
}

// The first line at or after `from` for which `pred` holds, or -1.
template <typename Pred>
int FindLine(const std::vector<TraceLine>& lines, Pred pred, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i)
    if (pred(lines[i])) return i;
  return -1;
}

// Where a failed run stood: the last play line and its frame.
std::string Where(const std::vector<TraceLine>& lines) {
  if (lines.empty()) return "no trace";
  const TraceLine& t = lines.back();
  return "last pass " + std::to_string(t.frame) + ": scene " + std::to_string(t.scene) +
         ", play state " + std::to_string(t.play_state) + ", stage " + std::to_string(t.world) +
         "_" + std::to_string(t.stage) + ", lives " + std::to_string(t.lives) + ", score " +
         std::to_string(t.score);
}

struct ReplayCase {
  const char* input;
  const char* first_stage;  // the stage the run starts in ("" for the shipped 0_0)
  int frames;
  bool world_clear;  // the run must end the world rather than the stage
};

class ContentReplay : public game_run::GameFolderTest<::testing::TestWithParam<ReplayCase>> {
 protected:
  std::vector<TraceLine> Run(const ReplayCase& c, int seed) {
    return PlayHeadless(c.first_stage, Replay(c.input), c.frames, seed);
  }
};

TEST_P(ContentReplay, ClearsWithoutALifeLost) {
  const ReplayCase& c = GetParam();
  const std::vector<TraceLine> lines = Run(c, 1);
  ASSERT_EQ(static_cast<int>(lines.size()), c.frames);
  const int play = FindLine(lines, [](const TraceLine& t) { return t.scene == kScenePlay; });
  ASSERT_GE(play, 0) << "play never started; " << Where(lines);
  EXPECT_EQ(lines[play].world, 0);
  EXPECT_EQ(lines[play].stage, 0);
  const int lives = lines[play].lives;

  const int done = FindLine(lines, [&](const TraceLine& t) {
    return c.world_clear ? t.world == 1 : (t.world == 0 && t.stage == 1);
  });
  ASSERT_GE(done, 0) << "the " << (c.world_clear ? "world" : "stage") << " was not cleared; "
                     << Where(lines);
  EXPECT_EQ(lines[done].lives, lives) << "a life was lost on the way";
  if (c.world_clear) {
    EXPECT_EQ(lines[done].stage, 0) << "a world clear starts the next world's first stage";
    EXPECT_GE(lines[done].score, 20000) << "the boss is worth 20000 points";
  }
  // The clear leads into the next stage: the loader runs and play starts there.
  const int next = FindLine(
      lines,
      [&](const TraceLine& t) { return t.scene == kScenePlay && t.play_state == kPlayIntro; },
      done);
  ASSERT_GE(next, 0) << "the next stage never started; " << Where(lines);
  EXPECT_EQ(lines[next].world, lines[done].world);
  EXPECT_EQ(lines[next].stage, lines[done].stage);
}

INSTANTIATE_TEST_SUITE_P(Replays, ContentReplay,
                         ::testing::Values(ReplayCase{"0_0_mina.txt", "", 2300, false},
                                           ReplayCase{"0_0_rutile.txt", "", 2300, false},
                                           ReplayCase{"0_1_mina.txt", "0_1", 2100, false},
                                           ReplayCase{"0_1_rutile.txt", "0_1", 2400, false},
                                           ReplayCase{"0_2_boss_mina.txt", "0_2", 3800, true},
                                           ReplayCase{"1_0_mina.txt", "1_0", 2650, false},
                                           ReplayCase{"1_2_boss_mina.txt", "1_2", 2700, true},
                                           ReplayCase{"2_0_mina.txt", "2_0", 2200, false},
                                           ReplayCase{"2_1_mina.txt", "2_1", 2950, false}),
                         [](const ::testing::TestParamInfo<ReplayCase>& info) {
                           std::string name = info.param.input;
                           name = name.substr(0, name.find('.'));
                           return "Stage" + name;
                         });

}  // namespace
