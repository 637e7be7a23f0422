// The runs found by the automatic player, played by the game binary headless: every stage with
// each heroine on NORMAL must be cleared with no life lost (started as its header says: with
// `awdn --stage W_S ...`, or, for runs kept from before, from the title with the stage copied
// over stage 0_0 of a scratch data folder), and a whole
// game per heroine must go through every stage of the data folder in order, the credits and the
// name entry, put its score in data/save.dat and end at the title. None of the runs may log a
// script refusal or fault. The cases cover every stage of the data folder (each boss on HARD and
// on GOD).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "game_run.h"
#include "stage_list.h"

namespace {

using game_run::TraceLine;
namespace fs = std::filesystem;

fs::path Replay(const std::string& name) {
  return fs::path(AWDN_SOURCE_DIR) / "tests/content/replays/auto" / name;
}

// The pass of the replay's last input line.
int LastInputPass(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  int last = -1;
  while (std::getline(in, line)) {
    int pass = 0, bits = 0;
    if (line.empty() || line[0] == '#') continue;
    if (std::sscanf(line.c_str(), "%d %x", &pass, &bits) == 2) last = pass;
  }
  return last;
}

std::string Describe(const TraceLine& t) {
  return "pass " + std::to_string(t.frame) + ": scene " + std::to_string(t.scene) +
         ", play state " + std::to_string(t.play_state) + ", stage " + std::to_string(t.world) +
         "_" + std::to_string(t.stage) + ", lives " + std::to_string(t.lives);
}

// Where a run that did not clear stood: the last pass in play.
std::string LastInPlay(const std::vector<TraceLine>& lines) {
  for (auto t = lines.rbegin(); t != lines.rend(); ++t)
    if (t->scene == kScenePlay) return "last in play at " + Describe(*t);
  return lines.empty() ? "no trace" : "never in play; last " + Describe(lines.back());
}

// The options of "`awdn --stage ...`" in a replay's header; empty for a run from the title.
std::string StartOptions(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  const std::string mark = "`awdn ";
  while (std::getline(in, line) && !line.empty() && line[0] == '#') {
    const size_t at = line.find(mark);
    if (at == std::string::npos) continue;
    const size_t end = line.find('`', at + mark.size());
    if (end != std::string::npos) return line.substr(at + mark.size(), end - at - mark.size());
  }
  return "";
}

class AutoReplay : public game_run::GameFolderTest<> {
 protected:
  std::vector<TraceLine> Run(const std::string& file, const std::string& first, int margin) {
    const fs::path input = Replay(file);
    const int last = LastInputPass(input);
    EXPECT_GT(last, 0) << "no replay at " << input << " (scripts/autoplay-all.sh makes it)";
    const std::string start = StartOptions(input);
    return PlayHeadless(start.empty() ? first : "", input, last + margin, 1, start);
  }
};

struct StageCase {
  const char* stage;
  const char* heroine;
  const char* level = "";  // "" NORMAL, else the replay's suffix ("hard", "god")
};
void PrintTo(const StageCase& c, std::ostream* out) {
  *out << c.stage << " " << c.heroine << (*c.level ? " " : "") << c.level;
}
std::string CaseName(const ::testing::TestParamInfo<StageCase>& info) {
  const std::string level = *info.param.level ? std::string("_") + info.param.level : "";
  return "Stage" + std::string(info.param.stage) + "_" + info.param.heroine + level;
}

class AutoStageReplay : public AutoReplay, public ::testing::WithParamInterface<StageCase> {};

std::vector<stage_list::Stage> BuiltStages() {
  return stage_list::StagesIn(game_run::BuiltData() / "stage");
}

TEST_P(AutoStageReplay, ClearsWithoutALifeLost) {
  const StageCase& c = GetParam();
  const std::string name = std::string(c.stage) + "_" + c.heroine + (*c.level ? "_" : "") + c.level;
  SCOPED_TRACE("stage " + std::string(c.stage) + " with " + c.heroine + " " + c.level);
  const std::vector<TraceLine> lines = Run(name + ".txt", c.stage, 300);
  size_t i = 0;
  while (i < lines.size() && lines[i].scene != kScenePlay) ++i;
  ASSERT_LT(i, lines.size()) << "play never started; " << LastInPlay(lines);
  const int lives = lines[i].lives, world = lines[i].world, stage = lines[i].stage;
  for (; i < lines.size(); ++i) {
    ASSERT_GE(lines[i].lives, lives) << "a life was lost at " << Describe(lines[i]);
    if (lines[i].scene == kSceneEndingSetup || lines[i].scene == kSceneEnding ||
        lines[i].world != world || lines[i].stage != stage)
      break;
  }
  ASSERT_LT(i, lines.size()) << "stage " << c.stage << " was not cleared; " << LastInPlay(lines);
  // The clear leads on: the next stage's intro, or the ending after the last boss.
  const bool last_stage = c.stage == stage_list::LastStage(BuiltStages());
  bool led_on = false;
  for (; i < lines.size() && !led_on; ++i)
    led_on = last_stage ? lines[i].scene == kSceneEnding
                        : (lines[i].scene == kScenePlay && lines[i].play_state == kPlayIntro);
  EXPECT_TRUE(led_on) << (last_stage ? "the ending" : "the next stage") << " never started; "
                      << Describe(lines.back());
}

// Each stage with each heroine.
const StageCase kNormalCases[] = {
    {"0_0", "mina"},   {"0_0", "rutile"}, {"0_1", "mina"},   {"0_1", "rutile"}, {"0_2", "mina"},
    {"0_2", "rutile"}, {"1_0", "mina"},   {"1_0", "rutile"}, {"1_1", "mina"},   {"1_1", "rutile"},
    {"1_2", "mina"},   {"1_2", "rutile"}, {"2_0", "mina"},   {"2_0", "rutile"}, {"2_1", "mina"},
    {"2_1", "rutile"}, {"2_2", "mina"},   {"2_2", "rutile"},
};
INSTANTIATE_TEST_SUITE_P(Normal, AutoStageReplay, ::testing::ValuesIn(kNormalCases), CaseName);

// Every boss on HARD: its stage (the arena at its end) started as the first stage of a HARD
// game, like the NORMAL cells; the level is chosen in the replay's menu presses.
const StageCase kHardCases[] = {
    {"0_2", "mina", "hard"},   {"0_2", "rutile", "hard"}, {"1_2", "mina", "hard"},
    {"1_2", "rutile", "hard"}, {"2_2", "mina", "hard"},   {"2_2", "rutile", "hard"},
};
INSTANTIATE_TEST_SUITE_P(Hard, AutoStageReplay, ::testing::ValuesIn(kHardCases), CaseName);

// And on GOD, the same way.
const StageCase kGodCases[] = {
    {"0_2", "mina", "god"},   {"0_2", "rutile", "god"}, {"1_2", "mina", "god"},
    {"1_2", "rutile", "god"}, {"2_2", "mina", "god"},   {"2_2", "rutile", "god"},
};
INSTANTIATE_TEST_SUITE_P(God, AutoStageReplay, ::testing::ValuesIn(kGodCases), CaseName);

bool HasCase(const std::vector<StageCase>& cases, const std::string& stage, const char* heroine) {
  return std::any_of(cases.begin(), cases.end(), [&](const StageCase& c) {
    return c.stage == stage && std::strcmp(c.heroine, heroine) == 0;
  });
}

// The lists above name their stages; a stage added to the content needs its cases (and its
// replays, made by scripts/autoplay-all.sh) here too.
TEST(AutoStageReplayCases, CoverEveryStageOfTheDataFolder) {
  std::string why;
  if (!game_run::GameIsBuilt(&why)) GTEST_SKIP() << why;
  const std::vector<stage_list::Stage> stages = BuiltStages();
  ASSERT_FALSE(stages.empty()) << "no stages in " << game_run::BuiltData();
  const std::vector<StageCase> normal(std::begin(kNormalCases), std::end(kNormalCases));
  const std::vector<StageCase> hard(std::begin(kHardCases), std::end(kHardCases));
  const std::vector<StageCase> god(std::begin(kGodCases), std::end(kGodCases));
  for (const stage_list::Stage& s : stages)
    for (const char* heroine : {"mina", "rutile"}) {
      EXPECT_TRUE(HasCase(normal, s.name, heroine))
          << "stage " << s.name << " with " << heroine << " has no NORMAL case";
      if (stage_list::LastOfWorld(stages, s)) {
        EXPECT_TRUE(HasCase(hard, s.name, heroine))
            << "the boss stage " << s.name << " with " << heroine << " has no HARD case";
        EXPECT_TRUE(HasCase(god, s.name, heroine))
            << "the boss stage " << s.name << " with " << heroine << " has no GOD case";
      }
    }
}

class AutoGameReplay : public AutoReplay, public ::testing::WithParamInterface<const char*> {};

TEST_P(AutoGameReplay, PlaysTheWholeGameIntoTheRanking) {
  const std::string heroine = GetParam();
  // The last input is the name entry's decide; the fade back to the title follows it.
  const std::vector<TraceLine> lines = Run("game_" + heroine + ".txt", "", 300);
  ASSERT_FALSE(lines.empty());
  const std::vector<stage_list::Stage> stages = BuiltStages();
  int lives = -1, final_score = -1, stages_seen = 0, last_stage = -1;
  bool ending = false, entry = false, title = false;
  for (const TraceLine& t : lines) {
    // Play states from 30 on are the clears; the game's clear already points at stage 0_0.
    if (t.scene == kScenePlay && !ending && t.play_state < kPlayGameClear) {
      if (lives < 0) lives = t.lives;
      ASSERT_GE(t.lives, lives) << "a life was lost at " << Describe(t);
      lives = t.lives;
      const auto at = std::find_if(stages.begin(), stages.end(), [&](const stage_list::Stage& s) {
        return s.world == t.world && s.stage == t.stage;
      });
      ASSERT_NE(at, stages.end()) << "a stage not in the data folder at " << Describe(t);
      const int stage = static_cast<int>(at - stages.begin());
      if (stage != last_stage) {
        ASSERT_EQ(stage, stages_seen) << "stages out of order at " << Describe(t);
        ++stages_seen;
        last_stage = stage;
      }
    }
    ASSERT_NE(t.scene, kSceneContinue) << "the continue prompt came up at " << Describe(t);
    if (t.scene == kSceneEnding && !ending) ending = true, final_score = t.score;
    if (t.scene == kSceneRanking && ending) entry = true;
    if (t.scene == kSceneTitle && entry) title = true;
  }
  EXPECT_EQ(stages_seen, static_cast<int>(stages.size()))
      << "the game ended early; " << LastInPlay(lines);
  ASSERT_TRUE(ending) << "the game was not beaten; " << LastInPlay(lines);
  EXPECT_TRUE(entry) << "no name entry after the credits";
  EXPECT_TRUE(title) << "the run did not end at the title; " << Describe(lines.back());
  EXPECT_EQ(lines.back().scene, kSceneTitle);
  // The score is in NORMAL's ranking under the name entered.
  std::ifstream save(dir_ / "data" / "save.dat", std::ios::binary);
  RankingEntry table[kRankingTables][kRankingEntries] = {};
  ASSERT_TRUE(save.read(reinterpret_cast<char*>(table), sizeof table)) << "no data/save.dat";
  bool ranked = false;
  for (const RankingEntry& e : table[0])
    ranked = ranked || (e.score == final_score && std::memcmp(e.name, "AUTOPLAY", 8) == 0);
  EXPECT_TRUE(ranked) << "the score " << final_score << " is not in NORMAL's ranking";
  EXPECT_GT(final_score, 60000) << "three bosses and the lives left are worth more";
}

INSTANTIATE_TEST_SUITE_P(Normal, AutoGameReplay, ::testing::Values("mina", "rutile"));

}  // namespace
