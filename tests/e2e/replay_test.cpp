// Headless replays of whole runs of the game binary against a small data folder made by the
// test: from the first frame through the menus into play, and from a game over through the
// continue prompt and the name entry back to the title.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "shell/trace_line.h"
#include "world/scene_ids.h"

namespace fs = std::filesystem;

namespace {

void WriteCp932(const fs::path& path, const std::string& utf8) {
  std::vector<char> bytes(utf8.size() * 2 + 16);
  Utf8ToCp932(utf8.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  std::ofstream(path, std::ios::binary) << bytes.data();
}

// A 24-bit bottom-up BMP of w x h pixels, all zero but a floor row of block cell 1.
void WriteMap(const fs::path& path, int w, int h) {
  const int row_bytes = (w * 3 + 3) & ~3;
  const uint32_t size = 54 + row_bytes * h;
  std::vector<uint8_t> file(size, 0);
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  file[26] = 1;
  file[28] = 24;
  for (int x = 0; x < w; ++x) file[54 + 0 * row_bytes + x * 3 + 2] = 1;  // bottom row: red 1
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), size);
}

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/awdn-replay-XXXXXX";
    dir_ = mkdtemp(pattern);
    for (const char* sub : {"data/chr", "data/bgm", "data/stage", "data/img", "data/sound"})
      fs::create_directories(dir_ / sub);
    WriteMap(dir_ / "data/stage/0_0.bmp", 30, 17);
    WriteCp932(dir_ / "data/stage/0_0.myc", "heroine.rsc:5:10\n");
    WriteCp932(dir_ / "data/stage/0_0.mys", "BGC_R 40\nBGC_G 40\nBGC_B 60\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteHeroine(const std::string& body) {
    WriteCp932(dir_ / "data/chr/heroine.rsc", "#script 0\n" + body + "#end\n");
  }
  // Presses `bits` for two passes every six passes from `from` to `to`.
  void WriteInput(int from, int to, int bits) {
    std::ofstream in(dir_ / "input.txt");
    in << "# pressed for two passes, released for four\n";
    for (int f = from; f < to; f += 6)
      in << f << " 0x" << std::hex << bits << std::dec << "\n" << f + 2 << " 0x0\n";
  }
  std::vector<TraceLine> Run(int frames) {
    const std::string command =
        "cd '" + dir_.string() + "' && '" AWDN_BINARY_DIR "/awdn' --headless --seed 7 --frames " +
        std::to_string(frames) + " --input input.txt --trace trace.txt > out.txt 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return ReadTraceFile((dir_ / "trace.txt").string());
  }
  // The index of the first line at or after `from` showing `scene`, or -1.
  static int Find(const std::vector<TraceLine>& lines, int scene, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
      if (lines[i].scene == scene) return i;
    return -1;
  }
  fs::path dir_;
};

TEST_F(ReplayTest, FromTheFirstFrameThroughTheMenusIntoPlay) {
  WriteHeroine("待機(-1)\n");
  WriteInput(90, 400, 0x40);  // shot: START, NORMAL, first heroine
  const auto lines = Run(500);
  ASSERT_EQ(lines.size(), 500u);
  EXPECT_EQ(lines[0].scene, kSceneTitle) << "the first pass ends in the title";
  const int play = Find(lines, kScenePlay);
  ASSERT_GE(play, 0) << "play never started";
  EXPECT_EQ(lines[play].world, 0);
  EXPECT_EQ(lines[play].stage, 0);
  EXPECT_EQ(lines[play].lives, 5);
  EXPECT_EQ(lines[play].score, 0);
  EXPECT_EQ(lines[play].chars, 1) << "the placed heroine lives";
}

TEST_F(ReplayTest, GameOverContinueNoNameEntryBackToTheTitle) {
  // The heroine scores and misses at once, until no life is left.
  WriteHeroine("スコア増減(250)\n待機(5)\nステージミス\n待機(-1)\n");
  // Right and shot together: START, NORMAL, first heroine; at the prompt NO; in the name entry
  // eight letters and the finish; at the table the way back to the title.
  WriteInput(90, 6000, 0x44);
  const auto lines = Run(6000);
  const int prompt = Find(lines, kSceneContinue);
  ASSERT_GE(prompt, 0) << "the continue prompt never came";
  EXPECT_LT(lines[prompt].lives, 0);
  const int entry = Find(lines, kSceneRanking, prompt);
  ASSERT_GE(entry, 0) << "the ranking entry never came";
  EXPECT_GT(lines[entry].score, 0) << "NO keeps the score reached";
  const int title = Find(lines, kSceneTitle, entry);
  ASSERT_GE(title, 0) << "the title never came back";
  std::ifstream save(dir_ / "data/save.dat", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 480u);
  int32_t best = 0;
  std::memcpy(&best, bytes.data(), 4);
  EXPECT_EQ(best, lines[entry].score);
  EXPECT_NE(bytes.substr(4, 8), "________") << "a name was entered";
}
}  // namespace
