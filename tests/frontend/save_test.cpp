// The save file: created when missing, read and written byte for byte, and never lost by an
// interrupted save.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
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
#include "kit/kit.h"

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

// Names planted where a temporary file might go (a folder, links to a file outside the game
// folder) are never written through: the temporary file has a name of its own, made exclusively.
TEST_F(SaveFileTest, PlantedTemporaryNamesAreNeverWrittenThrough) {
  char pattern[] = "/tmp/awdn-outside-XXXXXX";
  const std::string outside = mkdtemp(pattern);
  std::ofstream(outside + "/profile") << "the player's own file\n";
  ASSERT_EQ(mkdir("data/save.dat.new", 0755), 0);
  std::filesystem::create_symlink(outside + "/profile", "data/save.dat.tmp");
  std::filesystem::create_symlink(outside + "/profile", "data/.save.dat.new");
  ranking[0][0].score = 1234;
  WriteSaveFile();
  ranking[0][0].score = 9999;
  WriteSaveFile();
  const auto saved = ReadAll("data/save.dat");
  ASSERT_EQ(saved.size(), 480u);
  EXPECT_EQ(saved[0] | saved[1] << 8, 9999);
  const auto profile = ReadAll(outside + "/profile");
  EXPECT_EQ(std::string(profile.begin(), profile.end()), "the player's own file\n");
  // Nothing but the save and the planted names is left in the data folder.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator("data")) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 4);
  EXPECT_EQ(LogText().find("ファイルロードでエラー発生"), std::string::npos) << LogText();
  std::filesystem::remove_all(outside);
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

// The data folder on a small file system of the child's own, filled up: 0 when the save failed
// and left the file whole, 1 when not, 2 when the system does not let the test mount one.
int SaveOnAFullDisk() {
  const auto before = ReadAll("data/save.dat");
  if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", "data", "tmpfs", 0, "size=16k") != 0) {
    return 2;
  }
  std::ofstream("data/save.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(before.data()), static_cast<long>(before.size()));
  {
    std::ofstream filler("data/filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 64 && filler; ++i) filler.write(block.data(), block.size()) << std::flush;
  }
  WriteSaveFile();
  int entries = 0;
  for (auto it = std::filesystem::directory_iterator("data");
       it != std::filesystem::directory_iterator(); ++it)
    ++entries;
  return ReadAll("data/save.dat") == before && entries == 2 ? 0 : 1;
}

TEST_F(SaveFaultTest, FullDiskLeavesTheOldFileWhole) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) _exit(SaveOnAFullDisk());
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no file system of the test's own can be mounted";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save on a full disk changed the file or left one";
  EXPECT_NE(LogText().find("No space left on device"), std::string::npos) << LogText();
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

// A save file of sorted scores 1000, 900, ... 100 with the name OLD in every table.
void WriteOldSave() {
  for (int t = 0; t < 3; ++t) {
    for (int k = 0; k < 10; ++k) {
      ranking[t][k].score = 100 * (10 - k);
      std::memcpy(ranking[t][k].name, "OLD_____", 8);
    }
  }
  std::ofstream("data/save.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(ranking), sizeof ranking);
}

// What the ranking entry does with a finished game's score: placed before the first entry it
// beats, named, saved.
void FinishGame(int table, int32_t score, const char* name) {
  RankingEntry* t = ranking[table];
  int k = 0;
  while (k < 10 && score <= t[k].score) ++k;
  if (k == 10) return;
  for (int j = 9; j > k; --j) t[j] = t[j - 1];
  t[k].score = score;
  std::memcpy(t[k].name, name, 8);
  WriteSaveFile();
}

// Several games that read the same save at start and finish at the same moment: every new entry
// is in the file afterwards, each where the ranking entry places it among the others.
TEST_F(SaveFileTest, GamesFinishingTogetherKeepEveryEntry) {
  constexpr int kGames = 4;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    WriteOldSave();
    ResetRanking();
    LoadSaveFile();
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::fflush(nullptr);
    pid_t games[kGames];
    for (int g = 0; g < kGames; ++g) {
      games[g] = fork();
      if (games[g] != 0) continue;
      close(gate[1]);
      char byte;
      while (read(gate[0], &byte, 1) > 0) {
      }
      char name[9];
      std::snprintf(name, sizeof name, "GAME%d___", g);
      FinishGame(0, 450 + 100 * g, name);  // 450, 550, 650, 750
      _exit(0);
    }
    close(gate[0]);
    close(gate[1]);  // all games finish now
    for (pid_t game : games) waitpid(game, nullptr, 0);
    ResetRanking();
    LoadSaveFile();
    const int32_t expected[10] = {1000, 900, 800, 750, 700, 650, 600, 550, 500, 450};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(ranking[0][k].score, expected[k]) << "entry " << k;
    EXPECT_EQ(std::memcmp(ranking[0][3].name, "GAME3___", 8), 0);
    EXPECT_EQ(std::memcmp(ranking[0][9].name, "GAME0___", 8), 0);
    EXPECT_EQ(ranking[1][0].score, 1000) << "the other tables stay as they were";
  }
}

// A save made after another game saved: the entries of both, and the table shown is the merged one.
TEST_F(SaveFileTest, ASaveKeepsWhatAnotherGameSavedMeanwhile) {
  WriteOldSave();
  ResetRanking();
  LoadSaveFile();
  const std::string save = "data/save.dat";
  std::fstream other(save, std::ios::in | std::ios::out | std::ios::binary);
  const int32_t their_best = 5000;
  other.write(reinterpret_cast<const char*>(&their_best), 4);  // another game's new best
  other.close();
  FinishGame(0, 950, "MINE____");
  EXPECT_EQ(ranking[0][0].score, 5000);
  EXPECT_EQ(ranking[0][1].score, 950);
  EXPECT_EQ(ranking[0][2].score, 900);
  ResetRanking();
  LoadSaveFile();
  EXPECT_EQ(ranking[0][0].score, 5000);
  EXPECT_EQ(std::memcmp(ranking[0][1].name, "MINE____", 8), 0);
}

TEST_F(SaveFileTest, AFolderInPlaceOfTheSaveIsNamedAsSuch) {
  ASSERT_EQ(mkdir("data/save.dat", 0755), 0);
  LoadSaveFile();
  EXPECT_NE(LogText().find("data/save.dat: is a folder, not a save file"), std::string::npos)
      << LogText();
  EXPECT_EQ(LogText().find("holds 0 of 480"), std::string::npos) << LogText();
  FinishGame(0, 10, "MINE____");
  EXPECT_TRUE(std::filesystem::is_directory("data/save.dat"));
  EXPECT_EQ(ranking[0][0].score, 10) << "the entry stays for the rest of the run";
}

// A save.dat the player made a link: the link stays and its target gets the ranking, when the
// target lies in the game folder or the player's folder; a link elsewhere is not written through.
TEST_F(SaveFileTest, APlayersLinkStaysALinkAndOnlyLeadsIntoTheirFolders) {
  char pattern[] = "/tmp/awdn-player-XXXXXX";
  const std::filesystem::path player = mkdtemp(pattern);
  char other_pattern[] = "/tmp/awdn-elsewhere-XXXXXX";
  const std::filesystem::path elsewhere = mkdtemp(other_pattern);
  SetPlayerFolder(player.c_str());
  const std::filesystem::path here = std::filesystem::current_path();
  const struct {
    std::filesystem::path target;  // where the link leads
    const char* link;              // its text ("" = the target's absolute path)
    bool written;
  } cases[] = {
      {here / "mine/save.dat", "../mine/save.dat", true},
      {here / "mine/made_later.dat", "../mine/made_later.dat", true},
      {player / "save.dat", "", true},
      {elsewhere / "save.dat", "", false},
      {elsewhere / "nothing_yet.dat", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    std::filesystem::create_directories(c.target.parent_path());
    const bool exists_before = c.target.filename() == "save.dat";
    if (exists_before) WriteOldSave();
    if (exists_before) std::filesystem::rename("data/save.dat", c.target);
    std::filesystem::create_symlink(c.link[0] ? std::filesystem::path(c.link) : c.target,
                                    "data/save.dat");
    ResetRanking();
    LoadSaveFile();
    FinishGame(0, 2000, "LINKED__");
    EXPECT_TRUE(std::filesystem::is_symlink("data/save.dat"));
    const auto bytes = ReadAll(c.target.string());
    const bool has_entry = bytes.size() == 480 && std::memcmp(bytes.data() + 4, "LINKED__", 8) == 0;
    EXPECT_EQ(has_entry, c.written);
    if (!c.written) {
      EXPECT_EQ(bytes.size(), exists_before ? 480u : 0u) << "the target is left as it was";
      EXPECT_NE(LogText().find("outside the game folder and the player's folder"),
                std::string::npos);
    }
    std::filesystem::remove("data/save.dat");
  }
  SetPlayerFolder("");
  std::filesystem::remove_all(player);
  std::filesystem::remove_all(elsewhere);
  std::filesystem::remove_all("mine");
}

}  // namespace
