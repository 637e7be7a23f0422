// The save file: created when missing, read and written byte for byte, and never lost by an
// interrupted save.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "frontend_fixture.h"

namespace {
std::vector<unsigned char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveFileTest : public FrontendTest {};

TEST_F(SaveFileTest, MissingFileIsCreatedWithStartValues) {
  LoadSaveFile();
  const auto bytes = ReadAll("data/save.dat");
  ASSERT_EQ(bytes.size(), 480u);
  for (int entry = 0; entry < 30; ++entry) {
    const unsigned char* e = bytes.data() + 16 * entry;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(e[i], 0) << "score byte of entry " << entry;
    for (int i = 4; i < 12; ++i) EXPECT_EQ(e[i], 0x5F) << "name byte of entry " << entry;
    for (int i = 12; i < 16; ++i) EXPECT_EQ(e[i], 0) << "terminator of entry " << entry;
  }
}

TEST_F(SaveFileTest, ControlBytesSurviveASaveAndALoad) {
  ranking[1][2].score = 0x1A0A0D0D;
  std::memcpy(ranking[1][2].name,
              "\x0d\x0a\x1a"
              "ABCDE",
              8);
  WriteSaveFile();
  ResetRanking();
  LoadSaveFile();
  EXPECT_EQ(ranking[1][2].score, 0x1A0A0D0D);
  EXPECT_EQ(std::memcmp(ranking[1][2].name,
                        "\x0d\x0a\x1a"
                        "ABCDE",
                        8),
            0);
  EXPECT_EQ(ReadAll("data/save.dat").size(), 480u);
}

TEST_F(SaveFileTest, ShortFileReplacesOnlyTheBytesItHolds) {
  {
    std::ofstream out("data/save.dat", std::ios::binary);
    const int32_t score = 777;
    out.write(reinterpret_cast<const char*>(&score), 4);
  }
  LoadSaveFile();
  EXPECT_EQ(ranking[0][0].score, 777);
  EXPECT_EQ(std::memcmp(ranking[0][0].name, "________", 8), 0);
  EXPECT_EQ(ranking[2][9].score, 0);
}

TEST_F(SaveFileTest, InterruptedSaveLeavesTheOldFileWhole) {
  ranking[0][0].score = 1234;
  WriteSaveFile();
  const auto before = ReadAll("data/save.dat");
  // A directory where the new file would be written makes the save fail before the rename.
  ASSERT_EQ(mkdir("data/save.dat.new", 0755), 0);
  ranking[0][0].score = 9999;
  WriteSaveFile();
  EXPECT_EQ(ReadAll("data/save.dat"), before);
  EXPECT_NE(LogText().find("ファイルロードでエラー発生"), std::string::npos);
  rmdir("data/save.dat.new");
}

TEST_F(SaveFileTest, UnwritableFolderLogsAndKeepsStartValues) {
  std::filesystem::remove_all("data");
  LoadSaveFile();  // neither read nor create works: no data folder
  EXPECT_EQ(ranking[0][0].score, 0);
  EXPECT_NE(LogText().find("ファイルロードでエラー発生"), std::string::npos);
}

// Sorted scores in every table, as a finished game leaves them.
void FillRanking() {
  for (int t = 0; t < 3; ++t) {
    for (int k = 0; k < 10; ++k) {
      ranking[t][k].score = 1000 * (10 - k) + t;
      std::memcpy(ranking[t][k].name, "SAVED___", 8);
    }
  }
}

// Runs `step` in a child process (limits and identities stay there); true when it returned true.
bool InChild(bool (*step)()) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) _exit(step() ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A save that fails for any reason logs one line, leaves no temporary file behind, and the
// ranking on disk stays exactly as it was.
class SaveFaultTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    FillRanking();
    WriteSaveFile();
    before_ = ReadAll("data/save.dat");
    ASSERT_EQ(before_.size(), 480u);
    ranking[0][0].score = 999999;  // a new best that cannot be saved
  }
  void TearDown() override {
    chmod("data", 0755);
    chmod("data/save.dat", 0644);
    std::filesystem::remove("data/save.dat.new");
    FrontendTest::TearDown();
  }
  void ExpectDiskUnchanged() {
    EXPECT_EQ(ReadAll("data/save.dat"), before_);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("data/save.dat.new")));
    EXPECT_NE(LogText().find("ファイルロードでエラー発生"), std::string::npos) << LogText();
    EXPECT_EQ(ranking[0][0].score, 999999) << "the new entry stays for the rest of the run";
  }
  std::vector<unsigned char> before_;
};

TEST_F(SaveFaultTest, ReadOnlySaveIsKept) {
  ASSERT_EQ(chmod("data/save.dat", 0444), 0);
  WriteSaveFile();
  ExpectDiskUnchanged();
}

TEST_F(SaveFaultTest, FullDiskLeavesTheOldFileWhole) {
  // Every write to /dev/full fails with "no space left on the device".
  std::filesystem::create_symlink("/dev/full", "data/save.dat.new");
  WriteSaveFile();
  ExpectDiskUnchanged();
}

bool SaveUnderFileSizeLimit() {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit = {400, 400};  // below the 480 bytes of the file
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  WriteSaveFile();
  return true;
}

TEST_F(SaveFaultTest, FileSizeLimitLeavesTheOldFileWhole) {
  // The log file is already longer than the limit, so the child cannot log: only the disk is
  // checked here (the game program's run under a limit checks its log line).
  ASSERT_TRUE(InChild(SaveUnderFileSizeLimit));
  EXPECT_EQ(ReadAll("data/save.dat"), before_);
  EXPECT_FALSE(std::filesystem::exists("data/save.dat.new"));
}

// Another user, who may read the folder but not write it (the superuser writes anyway).
bool SaveAsAnotherUser() {
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return false;
  WriteSaveFile();
  return true;
}

TEST_F(SaveFaultTest, UnwritableFolderLeavesTheOldFileWhole) {
  ASSERT_EQ(chmod(".", 0755), 0);
  ASSERT_EQ(chmod("data", 0555), 0);
  ASSERT_TRUE(InChild(SaveAsAnotherUser));
  ExpectDiskUnchanged();  // the child logs through the log file the test already opened
}

// A save file of the wrong size is read as far as it goes, with one line that says so.
TEST_F(SaveFileTest, WrongSizeIsReadAndLogged) {
  const struct {
    size_t bytes;
    const char* line;
  } cases[] = {
      {100, "data/save.dat holds 100 of 480 bytes: the missing entries start blank"},
      {0, "data/save.dat holds 0 of 480 bytes: the missing entries start blank"},
      {600, "data/save.dat holds 600 bytes: only the first 480 are read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    ResetRanking();
    FillRanking();
    std::vector<char> bytes(c.bytes, 0);
    if (c.bytes > 0) std::memcpy(bytes.data(), ranking, std::min<size_t>(c.bytes, 480));
    std::ofstream("data/save.dat", std::ios::binary).write(bytes.data(), bytes.size());
    ResetRanking();
    LoadSaveFile();
    EXPECT_NE(LogText().find(c.line), std::string::npos) << LogText();
    EXPECT_EQ(ranking[0][0].score, c.bytes >= 16 ? 10000 : 0);
    EXPECT_EQ(ranking[2][9].score, c.bytes >= 480 ? 1002 : 0);
  }
}
}  // namespace
