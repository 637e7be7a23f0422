// The game binary run as a player or a script would: a headless run of a few passes with a
// trace, screenshots, and the exit codes of help and of unknown options.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A path in the temporary folder that belongs to this process.
fs::path TempPath(const std::string& name) {
  return fs::path(testing::TempDir()) / (name + "_" + std::to_string(getpid()));
}

// Runs the binary in `folder` with `args`; returns its exit code.
int RunAwdn(const fs::path& folder, const std::string& args) {
  const std::string command =
      "cd '" + folder.string() + "' && '" AWDN_BINARY_DIR "/awdn' " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game's data folder when it was built, otherwise an empty folder of our own.
fs::path RunFolder() {
  const fs::path game = fs::path(AWDN_BINARY_DIR) / "game";
  if (fs::exists(game / "data")) return game;
  const fs::path empty = TempPath("awdn_program_run");
  fs::create_directories(empty);
  return empty;
}

TEST(ProgramTest, HeadlessRunWritesOneTraceLinePerPass) {
  const fs::path folder = RunFolder();
  const fs::path trace = TempPath("awdn_program_trace");
  const fs::path shot = TempPath("awdn_program_shot");
  fs::remove(trace);
  fs::remove(shot);
  ASSERT_EQ(RunAwdn(folder, "--headless --frames 3 --trace '" + trace.string() +
                                "' --screenshot '1:" + shot.string() + "'"),
            0);
  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i].rfind("frame=" + std::to_string(i) + " scene=", 0), 0u) << lines[i];
    EXPECT_NE(lines[i].find(" chars="), std::string::npos);
  }
  EXPECT_TRUE(fs::exists(shot));
}

TEST(ProgramTest, HelpAndBadOptionsGiveTheirExitCodes) {
  const fs::path folder = RunFolder();
  EXPECT_EQ(RunAwdn(folder, "--help"), 0);
  EXPECT_EQ(RunAwdn(folder, "--no-such-option"), 2);
  EXPECT_EQ(RunAwdn(folder, "--frames"), 2);
  EXPECT_EQ(RunAwdn(folder, "--headless --input /nonexistent/awdn/input.txt"), 2);
}

TEST(ProgramTest, ReplayedEscapeEndsTheRun) {
  const fs::path folder = RunFolder();
  const fs::path input = TempPath("awdn_program_escape");
  const fs::path trace = TempPath("awdn_program_escape_trace");
  std::ofstream(input) << "# Escape held from the third pass\n2 0x0 1\n";
  ASSERT_EQ(RunAwdn(folder, "--headless --frames 50 --input '" + input.string() + "' --trace '" +
                                trace.string() + "'"),
            0);
  std::ifstream in(trace);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(lines, 3);
}

// --stage starts play at once at that stage, with the heroine and level asked for; a stage
// that does not exist is refused before anything starts.
TEST(ProgramTest, StageOptionStartsPlayAtThatStage) {
  const fs::path game = fs::path(AWDN_BINARY_DIR) / "game";
  if (!fs::exists(game / "data" / "stage" / "1_1.bmp")) GTEST_SKIP() << "no built data folder";
  const fs::path trace = TempPath("awdn_program_stage_trace");
  ASSERT_EQ(
      RunAwdn(game, "--headless --stage 1_1 --heroine rutile --level 1 --frames 60 --trace '" +
                        trace.string() + "'"),
      0);
  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 60u);
  EXPECT_EQ(lines[0].rfind("frame=0 scene=10 ", 0), 0u) << lines[0];  // no title
  EXPECT_NE(lines[59].find("scene=11 play_state=0 world=1 stage=1 score=0 lives=5"),
            std::string::npos)
      << lines[59];
  EXPECT_EQ(RunAwdn(game, "--headless --stage 0_9 --frames 5"), 2);
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A trace or an input record on a full disk: said once on stderr and in the log, the run plays
// every pass (its screenshot of the last pass is there) and the exit code tells the file is not
// whole.
TEST(ProgramTest, AnOutputFileThatCannotBeWrittenIsToldOnceAndTheRunPlaysOn) {
  const fs::path data = fs::path(AWDN_BINARY_DIR) / "game" / "data";
  if (!fs::exists(data / "stage" / "0_0.bmp")) GTEST_SKIP() << "no built data folder";
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const fs::path folder = TempPath("awdn_program_full");
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename() != "save.dat")
      fs::create_symlink(entry.path(), folder / "data" / entry.path().filename());
  for (const char* what : {"trace", "record"}) {
    SCOPED_TRACE(what);
    const fs::path shot = folder / "last.png";
    fs::remove(shot);
    fs::remove(folder / "awdn.log");
    const std::string command = "cd '" + folder.string() +
                                "' && '" AWDN_BINARY_DIR
                                "/awdn' --headless --frames 90 --screenshot '89:last.png' --" +
                                what + " /dev/full >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string message =
        std::string(what) + ": cannot write /dev/full: No space left on device";
    const std::string err = ReadAll(folder / "err.txt");
    EXPECT_EQ(Count(err, message), 1u) << err;
    EXPECT_EQ(Count(ReadAll(folder / "awdn.log"), message), 1u) << ReadAll(folder / "awdn.log");
    EXPECT_TRUE(fs::exists(shot)) << "the run went on to its last pass";
  }
  fs::remove_all(folder);
}

}  // namespace
