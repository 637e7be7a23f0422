// The automatic player's answers before any search: a missing stage or data folder is a message
// and exit code 2 with no scratch folder left behind, and a stage whose goal is cut off by a pit
// is answered "cannot be cleared" with the column where reach stops.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct AutoplayRun {
  int exit_code;
  std::string out, err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Binary())) GTEST_SKIP() << "autoplay is not built";
    char pattern[] = "/tmp/awdn-autoplay-test-XXXXXX";
    dir_ = mkdtemp(pattern);
    fs::create_directories(dir_ / "tmp");
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  static fs::path Binary() { return fs::path(AWDN_BINARY_DIR) / "autoplay"; }
  static fs::path BuiltData() { return fs::path(AWDN_BINARY_DIR) / "game" / "data"; }

  // Runs autoplay with its scratch folders under our own tmp/ (TMPDIR), never the game binary.
  AutoplayRun Run(const std::string& args) {
    const std::string command = "cd '" + dir_.string() + "' && TMPDIR='" + (dir_ / "tmp").string() +
                                "' '" + Binary().string() + "' --binary none " + args +
                                " > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    return AutoplayRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(dir_ / "out.txt"),
                       ReadAll(dir_ / "err.txt")};
  }
  bool ScratchLeft() const { return !fs::is_empty(dir_ / "tmp"); }

  fs::path dir_;
};

TEST_F(AutoplayTest, MissingStageOrDataIsExitTwoWithNothingLeft) {
  if (!fs::exists(BuiltData() / "stage" / "0_0.bmp")) GTEST_SKIP() << "no built data folder";
  struct Case {
    std::string args, message;
  };
  const Case cases[] = {
      {"--stage 0_9 --data '" + BuiltData().string() + "'", "there is no stage 0_9"},
      {"--stage 1_1 --data '" + (dir_ / "none").string() + "'", "is not a built data folder"},
      {"--stage 1_1 --data '" + dir_.string() + "'", "is not a built data folder"},
      {"--stage 1_1 --data '" + BuiltData().string() + "' --check '" + (dir_ / "no.txt").string() +
           "'",
       "cannot read the replay"},
  };
  for (const Case& c : cases) {
    const AutoplayRun run = Run(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.args;
    EXPECT_NE(run.err.find("autoplay: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(ScratchLeft()) << c.args;
  }
}

// Sets the red (block) channel of tiles of a 24-bit bottom-up map, as the builder writes it.
void CutPit(const fs::path& bmp, int col0, int col1, int row0, int row1) {
  std::string b = ReadAll(bmp);
  auto u32 = [&](size_t at) {
    return static_cast<int>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                            static_cast<uint8_t>(b[at + 2]) << 16);
  };
  const int offset = u32(10), w = u32(18), h = u32(22), stride = (w * 3 + 3) / 4 * 4;
  for (int r = row0; r <= row1; ++r)
    for (int c = col0; c <= col1; ++c) b[offset + (h - 1 - r) * stride + c * 3 + 2] = 0;
  std::ofstream(bmp, std::ios::binary | std::ios::trunc) << b;
}

TEST_F(AutoplayTest, UnreachableGoalIsAnsweredBeforeAnySearch) {
  if (!fs::exists(BuiltData() / "stage" / "1_1.bmp")) GTEST_SKIP() << "no built data folder";
  fs::copy(BuiltData(), dir_ / "data", fs::copy_options::recursive);
  CutPit(dir_ / "data" / "stage" / "1_1.bmp", 140, 151, 16, 19);
  for (const char* heroine : {"mina", "rutile"}) {
    const AutoplayRun run =
        Run("--stage 1_1 --heroine " + std::string(heroine) + " --data data --seconds 600");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("stage 1_1: cannot be cleared by " + std::string(heroine) +
                           ": reach stops at column 139, row 15: a gap of 12 tiles from column "
                           "140"),
              std::string::npos)
        << run.err;
    // No search ran: no nodes, no seconds.
    EXPECT_EQ(run.out.rfind("1_1 " + std::string(heroine) + " 0 0 0 0 0 0.0 open", 0), 0u)
        << run.out;
    EXPECT_FALSE(ScratchLeft());
  }
}

}  // namespace
