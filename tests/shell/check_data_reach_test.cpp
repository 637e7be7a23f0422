// The reach of every shipped stage (both heroines reach the goal from the start) and
// `awdn --check-data` on copies of the built data with the goal cut off: a pit wider than any
// jump, a wall up to the ceiling; the problem is reported at the goal's placement line with the
// column where reach stops.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../content/stage_list.h"
#include "script/check_scripts.h"
#include "script/script.h"
#include "stage/stage.h"
#include "stage/stage_reach.h"
#include "world/assets.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

fs::path BuiltGame() {
  return fs::path(AWDN_BINARY_DIR) / "game";
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The 1-based line of the placement file that names `kind`.
int LineOf(const fs::path& myc, const std::string& kind) {
  std::ifstream in(myc, std::ios::binary);
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    if (line.rfind(kind, 0) == 0) return n;
  }
  return 0;
}

// Sets the red (block) channel of tiles of a 24-bit bottom-up map, as the builder writes it.
void SetBlocks(const fs::path& bmp, int col0, int col1, int row0, int row1, int red) {
  std::string b = ReadAll(bmp);
  auto u32 = [&](size_t at) {
    return static_cast<int>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                            static_cast<uint8_t>(b[at + 2]) << 16 |
                            static_cast<uint8_t>(b[at + 3]) << 24);
  };
  const int offset = u32(10), w = u32(18), h = u32(22);
  ASSERT_EQ(b[28], 24);
  const int stride = (w * 3 + 3) / 4 * 4;
  for (int r = row0; r <= row1; ++r)
    for (int c = col0; c <= col1; ++c)
      b[offset + (h - 1 - r) * stride + c * 3 + 2] = static_cast<char>(red);
  std::ofstream(bmp, std::ios::binary | std::ios::trunc) << b;
}

class StageReachTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(BuiltGame() / "data" / "stage" / "0_0.bmp"))
      GTEST_SKIP() << "no built data folder";
  }
};

TEST_F(StageReachTest, EveryShippedStageIsReachableByBothHeroines) {
  const fs::path before = fs::current_path();
  fs::current_path(BuiltGame());
  ListFilesAndRegisterVocabulary(false);
  difficulty = 0;
  ClearScriptStore();
  CompileCharacterFiles();
  const std::vector<stage_list::Stage> stages = stage_list::StagesIn("data/stage");
  ASSERT_FALSE(stages.empty()) << "no stages in " << BuiltGame() / "data" / "stage";
  for (const stage_list::Stage& st : stages)
    for (int heroine : {kReachMina, kReachRutile}) {
      const std::string base = "data/stage/" + st.name;
      StageReach r;
      const auto t0 = std::chrono::steady_clock::now();
      const StageReachResult result = CheckStageReach(base.c_str(), heroine, &r);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      char why[256];
      DescribeReach(r.answer, why, sizeof why);
      EXPECT_EQ(result, kStageReachable) << base << " heroine " << heroine << ": " << why;
      EXPECT_EQ(r.start_line, 2) << base;  // the heroine is placed second
      EXPECT_GE(r.goal_count, 1) << base;
      EXPECT_EQ(r.goal_line, LineOf(base + ".myc",
                                    stage_list::LastOfWorld(stages, st) ? "boss_" : "ev_goal.rsc"))
          << base;
      RecordProperty(base + "_" + std::to_string(heroine) + "_ms", std::to_string(ms));
    }
  // The moving platforms of the foundry are bridges; the stage start event is no goal.
  EXPECT_TRUE(KindIsBlockCharacter(FindCharacterKind("plat_move.rsc")));
  EXPECT_TRUE(KindIsBlockCharacter(FindCharacterKind("plat_fall.rsc")));
  EXPECT_FALSE(KindIsGoal(FindCharacterKind("ev_stage_start.rsc")));
  EXPECT_TRUE(KindIsHeroineStart(FindCharacterKind("player.rsc")));
  fs::current_path(before);
}

struct CheckRun {
  int exit_code;
  std::string out;
};

CheckRun CheckData(const fs::path& folder) {
  const std::string command = "cd '" + folder.string() +
                              "' && '" AWDN_BINARY_DIR "/awdn' --check-data > out.txt 2>/dev/null";
  const int status = std::system(command.c_str());
  return CheckRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(folder / "out.txt")};
}

fs::path CopyOfBuiltData() {
  char pattern[] = "/tmp/awdn-reach-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  fs::copy(BuiltGame() / "data", dir / "data", fs::copy_options::recursive);
  fs::remove(dir / "data" / "save.dat");
  return dir;
}

TEST_F(StageReachTest, CheckDataNamesTheGoalLineAndWhereReachStops) {
  struct Case {
    const char* what;
    int col0, col1, row0, row1, red;  // the tiles changed in 1_1 (goal at column 164)
    const char* expected;             // after "data/stage/1_1.myc:LINE: "
    const char* summary;
  };
  const Case cases[] = {
      {"a pit of 12 columns", 140, 151, 16, 19, 0,
       "the goal cannot be reached from the heroine's start (line 2): reach stops at column 139, "
       "row 15: a gap of 12 tiles from column 140",
       "check-data: 1 problem, 0 warnings"},
      {"a wall up to the ceiling", 158, 158, 1, 16, 18,
       "the goal cannot be reached from the heroine's start (line 2): reach stops at column 157, "
       "row 15: a wall up to the top of the map at column 158",
       "check-data: 1 problem, 0 warnings"},
      // Seven columns: wider than Mina's jump, not than Rutile's with her glide.
      {"a pit of 7 columns", 140, 146, 16, 19, 0,
       "warning: Mina cannot reach the goal from her start (line 2), Rutile can: reach stops at "
       "column 139, row 15: a gap of 7 tiles from column 140",
       "check-data: 0 problems, 1 warning"},
  };
  for (const Case& c : cases) {
    const fs::path dir = CopyOfBuiltData();
    const fs::path stage = dir / "data" / "stage";
    SetBlocks(stage / "1_1.bmp", c.col0, c.col1, c.row0, c.row1, c.red);
    const CheckRun run = CheckData(dir);
    const std::string where =
        "data/stage/1_1.myc:" + std::to_string(LineOf(stage / "1_1.myc", "ev_goal.rsc")) + ": ";
    EXPECT_EQ(run.exit_code, std::string(c.summary).find(" 1 problem") != std::string::npos ? 1 : 0)
        << c.what;
    EXPECT_NE(run.out.find(where + c.expected), std::string::npos) << c.what << "\n" << run.out;
    EXPECT_NE(run.out.find(c.summary), std::string::npos) << run.out;
    fs::remove_all(dir);
  }
}

}  // namespace
