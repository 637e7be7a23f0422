// The editor in the game binary, headless, driven by an input file with mouse lines: paint,
// place, undo, save, and play the edit and come back to the same edit state (undo history
// included); the saved files are compared with what the source text builds to.
#include <gtest/gtest.h>

#include <sstream>

#include "../content/game_run.h"
#include "kit/kit.h"
#include "stage/stage_text.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

StageData Built(const fs::path& text_path) {
  StageText text;
  StageData data;
  StageTextError fault;
  EXPECT_TRUE(ParseStageText(ReadAll(text_path), &text, &fault) &&
              CompileStageText(text, &data, &fault))
      << fault.what;
  return data;
}

class EditorRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!game_run::GameIsBuilt(&why)) GTEST_SKIP() << why;
    dir_ = game_run::MakeGameFolder();
    fs::create_directories(dir_ / "content/stage");
    fs::copy_file(fs::path(AWDN_SOURCE_DIR) / "content/stage/0_0.stage",
                  dir_ / "content/stage/0_0.stage");
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  // Runs `awdn --edit 0_0` with the input lines; returns the trace's scene per pass.
  std::vector<int> Run(const std::string& input, int frames, const std::string& more = "") {
    std::ofstream(dir_ / "in.txt") << input;
    const std::string cmd = "cd '" + dir_.string() + "' && '" + game_run::GameBinary().string() +
                            "' --headless --edit 0_0 --frames " + std::to_string(frames) + more +
                            " --input in.txt --trace trace.txt > out.txt 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir_ / "out.txt");
    std::vector<int> scenes;
    for (const game_run::TraceLine& l : game_run::ReadTrace(dir_ / "trace.txt"))
      scenes.push_back(l.scene);
    return scenes;
  }
  fs::path dir_;
};

// The view opens on the heroine's start; (400, 100) and (432, 100) are tiles (5, 8), (6, 8)
// of stage 0_0 and (500, 100) is tile (8, 8), all empty.
constexpr char kEdits[] =
    "# paint two tiles with a drag, place a bat, undo the bat, save\n"
    "5 mouse 400 100 0 0\n"
    "6 mouse 400 100 1 0\n"
    "7 mouse 432 100 1 0\n"
    "8 mouse 432 100 0 0\n"
    "9 0x0 4\n"  // key 3: the character tool (the first kind is selected)
    "10 0x0\n"
    "11 mouse 500 100 0 0\n"
    "12 mouse 500 100 1 0\n"
    "13 mouse 500 100 0 0\n"
    "14 0x0 29\n"
    "15 0x0 29 44\n"  // Ctrl+Z
    "16 0x0 29\n"
    "17 0x0 29 31\n"  // Ctrl+S
    "18 0x0\n";

TEST_F(EditorRun, PaintPlaceUndoSaveFromAnInputFile) {
  const StageData before = Built(dir_ / "content/stage/0_0.stage");
  Run(kEdits, 25);
  const StageData after = Built(dir_ / "content/stage/0_0.stage");
  ASSERT_EQ(after.width, before.width);
  EXPECT_EQ(after.red[after.At(5, 8)], 1);
  EXPECT_EQ(after.red[after.At(6, 8)], 1);
  EXPECT_EQ(after.red[after.At(8, 8)], 0);
  EXPECT_EQ(after.places, before.places);  // the bat was undone
  const std::vector<uint8_t> bmp = StageBmpBytes(after);
  EXPECT_EQ(ReadAll(dir_ / "data/stage/0_0.bmp"), std::string(bmp.begin(), bmp.end()));
  EXPECT_EQ(ReadAll(dir_ / "data/stage/0_0.myc"), StageMycText(after));
}

TEST_F(EditorRun, PlayAndReturnKeepsTheEditAndItsHistory) {
  const StageData before = Built(dir_ / "content/stage/0_0.stage");
  const std::vector<int> scenes =
      Run("5 mouse 400 100 0 0\n"
          "6 mouse 400 100 1 0\n"
          "7 mouse 400 100 0 0\n"
          "10 0x0 66\n"  // F8: play
          "11 0x0\n"
          "100 0x0 1\n"  // Escape: back
          "101 0x0\n"
          "110 0x0 29\n"
          "111 0x0 29 44\n"  // Ctrl+Z: the tile painted before play goes
          "112 0x0 29\n"
          "113 0x0 29 31\n"  // Ctrl+S
          "114 0x0\n",
          120);
  ASSERT_EQ(scenes.size(), 120u);
  EXPECT_EQ(scenes[9], kSceneEditor);
  EXPECT_EQ(scenes[50], kScenePlay);
  EXPECT_EQ(scenes[105], kSceneEditor);
  EXPECT_EQ(scenes[119], kSceneEditor);  // Escape in play did not end the program
  const StageData after = Built(dir_ / "content/stage/0_0.stage");
  EXPECT_EQ(after, before);
  EXPECT_EQ(ReadAll(dir_ / "content/stage/0_0.stage"),
            ReadAll(fs::path(AWDN_SOURCE_DIR) / "content/stage/0_0.stage"));
}

// F9 on a copy of 0_0 with a pit of twelve tiles cut through its floor: the reachability check
// says at once that the goal cannot be reached and where, before any search starts.
TEST_F(EditorRun, AStageThatCannotBeClearedIsSaidAtOnce) {
  std::string text = ReadAll(dir_ / "content/stage/0_0.stage");
  size_t at = text.find("\nmap\n") + 5;
  for (int row = 0; row < 20; ++row) {
    const size_t end = text.find('\n', at);
    if (row >= 15)
      for (int col = 40; col < 52; ++col) text[at + col] = '.';
    at = end + 1;
  }
  std::ofstream(dir_ / "content/stage/0_0.stage", std::ios::binary) << text;
  Run("5 0x0 67\n6 0x0\n", 12);
  const std::string log = ReadAll(dir_ / "awdn.log");
  EXPECT_NE(log.find("cannot be cleared: reach stops at column 39, row 15: a gap of 12 tiles"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("searches a run"), std::string::npos);
}

// A stage of 24 x 20 tiles whose goal stands seven tiles right of the heroine on flat ground,
// or behind `wall` (text put in the map's rows 11 to 15 at column 7).
std::string TinyStage(const std::string& wall = "") {
  std::string text =
      "legend # block=2\n"
      "set BGM AshForest.mid\n"
      "set BACK ash_far.png\n"
      "set BACK2 ash_near.png\n"
      "place ev_stage_start.rsc 1 1\n"
      "place player.rsc 3 14\n"
      "place ev_goal.rsc 10 15\n"
      "map\n";
  for (int row = 0; row < 20; ++row) {
    std::string line =
        row == 0 || row >= 16 ? std::string(24, '#') : "#" + std::string(22, '.') + "#";
    if (row >= 11 && row <= 15 && !wall.empty()) line.replace(7, wall.size(), wall);
    text += line + "\n";
  }
  return text + "end\n";
}

bool AutoplayIsBuilt() {
  return fs::exists(game_run::GameBinary().parent_path() / "autoplay");
}

// F9 finds a run through the tiny stage (the replayed input waits for the search's answer), F10
// plays it on the edited stage in the game: the goal is reached and the editor comes back.
TEST_F(EditorRun, TheFoundRunIsWatchedFromTheEditorToTheGoal) {
  if (!AutoplayIsBuilt()) GTEST_SKIP() << "autoplay is not built";
  std::ofstream(dir_ / "content/stage/0_0.stage", std::ios::binary) << TinyStage();
  const std::vector<int> scenes = Run("5 0x0 67\n6 0x0\n10 0x0 68\n11 0x0\n", 600);
  const std::string log = ReadAll(dir_ / "awdn.log");
  ASSERT_NE(log.find("cleared: "), std::string::npos) << log;
  EXPECT_NE(log.find("F10 watches the run"), std::string::npos) << log;
  EXPECT_NE(log.find("the found run cleared the stage: its goal was reached"), std::string::npos)
      << log;
  ASSERT_EQ(scenes.size(), 600u);
  EXPECT_EQ(scenes[9], kSceneEditor);
  EXPECT_NE(std::find(scenes.begin() + 11, scenes.end(), kScenePlay), scenes.end());  // played
  EXPECT_EQ(scenes.back(), kSceneEditor);  // and back in the editor
}

// F10 before any search says so and stays in the editor.
TEST_F(EditorRun, WatchingBeforeASearchFoundARunStaysInTheEditor) {
  const std::vector<int> scenes = Run("5 0x0 68\n6 0x0\n", 30);
  ASSERT_EQ(scenes.size(), 30u);
  EXPECT_EQ(std::count(scenes.begin() + 5, scenes.end(), kSceneEditor), 25);
}

// Stage 0_0 (120 tiles long, its goal at column 114) with a search budget of one second: the
// search gives up partway and the editor says open with the spot where it stalled, in tiles,
// on the way from the heroine's start (column 3) to the goal.
TEST_F(EditorRun, ASearchThatCannotFinishSaysOpenWithTheSpotInTiles) {
  if (!AutoplayIsBuilt()) GTEST_SKIP() << "autoplay is not built";
  Run("5 0x0 67\n6 0x0\n", 10, " --search-seconds 1");
  const std::string log = ReadAll(dir_ / "awdn.log");
  int col = -1, row = -1;
  const size_t at = log.find("open: the search stalled at column ");
  ASSERT_NE(at, std::string::npos) << log;
  ASSERT_EQ(
      std::sscanf(log.c_str() + at, "open: the search stalled at column %d, row %d", &col, &row),
      2);
  EXPECT_GE(col, 3);
  EXPECT_LT(col, 114);
  EXPECT_GE(row, 1);
  EXPECT_LE(row, 15);  // above the floor
  EXPECT_NE(log.find("(marked)", at), std::string::npos);
  EXPECT_EQ(log.find("cleared: "), std::string::npos);
}

}  // namespace
