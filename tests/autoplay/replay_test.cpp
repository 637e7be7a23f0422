// The replay files the automatic player writes: the header (who played, how the game binary
// starts the run, the pass where play begins), lines only where the pad bits change, and the
// same input read back by the player's own reader and by the game's; the check by the game
// binary, which gets its arguments as they are, whatever characters the paths hold.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay.h"
#include "kit/kit.h"

namespace autoplay {
namespace {

namespace fs = std::filesystem;

class ReplayFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/autoplay-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path dir_;
};

Options StageOptions() {
  Options o;
  o.stage = "1_2";
  o.world = 1;
  o.stage_no = 2;
  o.heroine = 1;
  o.level = 2;
  return o;
}

TEST_F(ReplayFile, HeaderTellsHowTheRunStartsAndWherePlayBegins) {
  const std::string header = ReplayHeaderText(StageOptions(), 137);
  EXPECT_EQ(header,
            "# Found by autoplay (rutile, level 2): pad bits per pass of stage 1_2 from the first "
            "pass of `awdn --stage 1_2 --heroine rutile --level 2`\n"
            "# (0x1 down, 0x2 left, 0x4 right, 0x8 up, 0x10 jump, 0x40 shot).\n"
            "# play from pass 137\n");
  const std::string path = Path("stage.txt");
  ASSERT_TRUE(WriteReplay(path, {0, 0x40}, header));
  EXPECT_EQ(ReplayPlayStart(path), 137);
  EXPECT_FALSE(ReplayStartsAtTitle(path));

  Options game;
  game.game = true;
  const std::string whole = Path("game.txt");
  ASSERT_TRUE(WriteReplay(whole, {0}, ReplayHeaderText(game, 2400)));
  EXPECT_NE(ReadAll(whole).find("(mina, level 0): pad bits per pass of the whole game from the "
                                "first title pass\n"),
            std::string::npos);
  EXPECT_EQ(ReplayPlayStart(whole), 2400);
  EXPECT_TRUE(ReplayStartsAtTitle(whole));

  const std::string bare = Path("bare.txt");
  ASSERT_TRUE(WriteReplay(bare, {0, 4}, ""));
  EXPECT_EQ(ReplayPlayStart(bare), -1);
  EXPECT_FALSE(ReplayStartsAtTitle(bare));
}

struct LinesCase {
  const char* what;
  std::vector<uint16_t> input;
  const char* lines;
};

TEST_F(ReplayFile, WritesALineOnlyWhereTheBitsChange) {
  const LinesCase cases[] = {
      {"nothing held", {0, 0, 0}, "0 0x0\n"},
      {"a press and a let-go", {0, 0, 0x44, 0x44, 0x40, 0, 0}, "0 0x0\n2 0x44\n4 0x40\n5 0x0\n"},
      {"held to the end: let go after", {0x4, 0x4, 0x14}, "0 0x4\n2 0x14\n3 0x0\n"},
      {"every pass new", {0x1, 0x2, 0x8}, "0 0x1\n1 0x2\n2 0x8\n3 0x0\n"},
      {"no passes", {}, "0 0x0\n"},
  };
  for (const LinesCase& c : cases) {
    const std::string path = Path("lines.txt");
    ASSERT_TRUE(WriteReplay(path, c.input, "# header\n")) << c.what;
    EXPECT_EQ(ReadAll(path), std::string("# header\n") + c.lines) << c.what;
  }
}

// A run of held inputs of varied lengths, as a search writes them.
std::vector<uint16_t> SearchLikeInput() {
  std::vector<uint16_t> input(120, 0);
  const int bits[] = {0x44, 0x54, 0x40, 0x50, 0x42, 0x48, 0x4C, 0x52};
  uint32_t seed = 7;
  for (size_t at = 120; at < 3000;) {
    seed = seed * 1103515245u + 12345u;
    const size_t length = 1 + (seed >> 16) % 40;
    for (size_t i = 0; i < length; ++i) input.push_back(bits[(seed >> 8) % 8]);
    at += length;
  }
  input.insert(input.end(), 4, 0);
  return input;
}

TEST_F(ReplayFile, ReadsBackTheSameInputWithBothReaders) {
  const std::vector<uint16_t> input = SearchLikeInput();
  const std::string path = Path("run.txt");
  ASSERT_TRUE(WriteReplay(path, input, ReplayHeaderText(StageOptions(), 120)));
  const std::vector<uint16_t> ours = ReadReplay(path);
  std::vector<uint16_t> game(input.size() + 16, 0xFFFF);
  const int passes = ReadPadReplay(path.c_str(), game.data(), static_cast<int>(game.size()));
  ASSERT_GT(passes, 0);
  game.resize(passes);
  EXPECT_EQ(ours, game);
  // Both stop at the last change; every pass after it holds its bits.
  ASSERT_LE(ours.size(), input.size());
  for (size_t pass = 0; pass < input.size(); ++pass) {
    const uint16_t read = ours[std::min(pass, ours.size() - 1)];
    ASSERT_EQ(read, input[pass]) << "pass " << pass;
  }
}

TEST_F(ReplayFile, AnInputHeldToTheEndIsLetGo) {
  const std::vector<uint16_t> input = {0, 0x44, 0x44};
  const std::string path = Path("held.txt");
  ASSERT_TRUE(WriteReplay(path, input, ""));
  EXPECT_EQ(ReadReplay(path), (std::vector<uint16_t>{0, 0x44, 0x44, 0}));
}

TEST_F(ReplayFile, AFileThatCannotBeWrittenIsRefused) {
  EXPECT_FALSE(WriteReplay(Path("no-such-folder/run.txt"), {0, 4}, ""));
}

// A stand-in for the game binary: it writes the arguments it got, one per line, to args.txt in
// the folder it runs in, and exits with `code` without writing a trace.
void WriteStandInGame(const std::string& path, int code) {
  std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n"
                      << "exit " << code << "\n";
  chmod(path.c_str(), 0755);
}

TEST_F(ReplayFile, TheGameBinaryGetsEachPathAsOneArgument) {
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  struct Case {
    const char* binary;  // in the test's folder, or "" for one that does not exist
    int code;
    const char* said;
  };
  for (const Case c : {Case{"it's a game; rm -rf x", 0, "the game wrote no trace"},
                       Case{"fails $(true)", 3, "it ended with exit code 3"},
                       Case{"", 0, "it cannot be started"}}) {
    SCOPED_TRACE(c.binary);
    fs::remove("args.txt");
    Options o = StageOptions();
    o.binary = *c.binary ? Path(c.binary) : Path("no such game");
    if (*c.binary) WriteStandInGame(o.binary, c.code);
    const std::string replay = Path("run 'one' \"two\" $HOME.txt");
    std::string why;
    EXPECT_FALSE(VerifyWithBinary(o, replay, 40, &why));
    EXPECT_NE(why.find(c.said), std::string::npos) << why;
    if (!*c.binary) continue;
    EXPECT_EQ(ReadAll("args.txt"),
              "--headless\n--seed\n1\n--stage\n1_2\n--heroine\nrutile\n"
              "--level\n2\n--frames\n40\n--input\n" +
                  replay + "\n--trace\ntrace.txt\n");
  }
  fs::current_path(before);
}

}  // namespace
}  // namespace autoplay
