// The per-user folder of an installed game: where it lies, how its data links are made and kept
// up to date, what of the player's is never touched, and a whole run of an installed copy of the
// program from an empty folder.
#include "shell/user_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh folder of this test's own.
fs::path TestRoot() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  const fs::path root = fs::path(testing::TempDir()) / ("awdn_user_" + std::to_string(getpid())) /
                        (std::string(info->test_suite_name()) + "_" + info->name());
  fs::remove_all(root);
  fs::create_directories(root);
  return root;
}

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every entry under a folder, links not followed, as sorted relative names.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.push_back(fs::relative(entry.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(UserFolderPathTest, XdgDataHomeWhenAbsoluteOtherwiseHome) {
  const struct {
    const char *xdg, *home, *expected;
  } cases[] = {
      {"/x/share", "/home/p", "/x/share/awdn"},
      {nullptr, "/home/p", "/home/p/.local/share/awdn"},
      {"", "/home/p", "/home/p/.local/share/awdn"},
      {"rel/share", "/home/p", "/home/p/.local/share/awdn"},  // relative: as if unset
      {"rel/share", nullptr, nullptr},
      {nullptr, "home/p", nullptr},
      {nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    char out[256] = "untouched";
    const bool found = UserFolderPath(c.xdg, c.home, out, sizeof out);
    EXPECT_EQ(found, c.expected != nullptr)
        << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    if (found && c.expected) {
      EXPECT_STREQ(out, c.expected);
    }
  }
  char tiny[8];
  EXPECT_FALSE(UserFolderPath(nullptr, "/home/p", tiny, sizeof tiny));
}

TEST(FindInstalledDataTest, DataBesideTheProgramThroughAnyLink) {
  const fs::path root = TestRoot();
  WriteFile(root / "usr/bin/awdn", "program");
  char out[4096];
  EXPECT_FALSE(FindInstalledData((root / "usr/bin/awdn").c_str(), out, sizeof out));
  WriteFile(root / "usr/share/awdn/data", "a file, not a folder");
  EXPECT_FALSE(FindInstalledData((root / "usr/bin/awdn").c_str(), out, sizeof out));
  fs::remove(root / "usr/share/awdn/data");
  fs::create_directories(root / "usr/share/awdn/data");
  const std::string expected = fs::canonical(root / "usr/share/awdn/data").string();
  ASSERT_TRUE(FindInstalledData((root / "usr/bin/awdn").c_str(), out, sizeof out));
  EXPECT_EQ(out, expected);
  // Started through a link elsewhere (as /usr/games/awdn might be): the real program counts.
  fs::create_directories(root / "elsewhere");
  fs::create_symlink(root / "usr/bin/awdn", root / "elsewhere/awdn");
  ASSERT_TRUE(FindInstalledData((root / "elsewhere/awdn").c_str(), out, sizeof out));
  EXPECT_EQ(out, expected);
  char tiny[4];
  EXPECT_FALSE(FindInstalledData((root / "usr/bin/awdn").c_str(), tiny, sizeof tiny));
}

TEST(MakeFoldersTest, MissingFoldersArePrivateAndAFileInTheWayFails) {
  const fs::path root = TestRoot();
  const fs::path folder = root / "a/b/awdn";
  ASSERT_TRUE(MakeFolders(folder.c_str()));
  for (const fs::path& made : {root / "a", root / "a/b", folder}) {
    struct stat info;
    ASSERT_EQ(stat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
  EXPECT_TRUE(MakeFolders(folder.c_str()));  // already there
  WriteFile(root / "file", "x");
  EXPECT_FALSE(MakeFolders((root / "file/awdn").c_str()));
  EXPECT_FALSE(MakeFolders((root / "file").c_str()));
}

TEST(HasGameDataTest, OnlyAFolderWithCharacterScriptsCounts) {
  const fs::path root = TestRoot();
  EXPECT_FALSE(HasGameData(root.c_str()));
  fs::create_directories(root / "data/photos");  // a home folder's own "data"
  EXPECT_FALSE(HasGameData(root.c_str()));
  fs::create_directories(root / "data/chr");
  EXPECT_TRUE(HasGameData(root.c_str()));
}

// An installed data folder and a player's folder beside it.
class RefreshLinksTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = TestRoot();
    installed_ = root_ / "usr/share/awdn/data";
    for (const char* name : {"img/player.png", "sound/shot.wav", "chr/player.rsc", "chr/foe.rsc"})
      WriteFile(installed_ / name, std::string("installed ") + name);
    installed_ = fs::canonical(installed_);
    user_ = root_ / "home/awdn/data";
    fs::create_directories(user_.parent_path());
  }
  LinkRefresh Refresh() { return RefreshDataLinks(installed_.c_str(), user_.c_str()); }
  bool LinksTo(const char* name, const fs::path& target) {
    return fs::is_symlink(user_ / name) && fs::read_symlink(user_ / name) == target;
  }
  fs::path root_, installed_, user_;
};

TEST_F(RefreshLinksTest, FirstStartLinksEveryInstalledFileInRealFolders) {
  const LinkRefresh first = Refresh();
  EXPECT_EQ(first.made, 4);
  EXPECT_EQ(first.problems, 0);
  for (const char* name : {"img/player.png", "sound/shot.wav", "chr/player.rsc", "chr/foe.rsc"}) {
    EXPECT_TRUE(LinksTo(name, installed_ / name)) << name;
    EXPECT_EQ(ReadFile(user_ / name), std::string("installed ") + name);
  }
  for (const char* folder : {"img", "sound", "chr"}) {
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(user_ / folder))) << folder;
  }
  const LinkRefresh again = Refresh();
  EXPECT_EQ(again.made, 0);
  EXPECT_EQ(again.removed, 0);
  EXPECT_EQ(again.problems, 0);
}

TEST_F(RefreshLinksTest, ThePlayersSaveAndOwnFilesAreNeverReplaced) {
  WriteFile(installed_ / "save.dat", "an installed save must never reach the player");
  WriteFile(user_ / "save.dat", "the player's rankings");
  WriteFile(user_ / "img/player.png", "a modded picture");
  WriteFile(root_ / "mine/foe.rsc", "the player's own script");
  fs::create_directories(user_ / "chr");
  fs::create_symlink(root_ / "mine/foe.rsc", user_ / "chr/foe.rsc");
  const LinkRefresh counts = Refresh();
  EXPECT_EQ(counts.kept, 2);
  EXPECT_EQ(counts.made, 2);
  EXPECT_EQ(ReadFile(user_ / "save.dat"), "the player's rankings");
  EXPECT_FALSE(fs::is_symlink(user_ / "save.dat"));
  EXPECT_EQ(ReadFile(user_ / "img/player.png"), "a modded picture");
  EXPECT_TRUE(LinksTo("chr/foe.rsc", root_ / "mine/foe.rsc"));
  // With no save yet, none is linked in: the game makes its own real file.
  fs::remove(user_ / "save.dat");
  Refresh();
  EXPECT_FALSE(fs::exists(fs::symlink_status(user_ / "save.dat")));
}

TEST_F(RefreshLinksTest, AnUpdatedPackageIsSeenAndItsDroppedFilesGo) {
  Refresh();
  fs::create_symlink("/old/prefix/share/awdn/data/sound/old.wav", user_ / "sound/old.wav");
  fs::create_symlink("/media/usb/my.wav", user_ / "sound/mine.wav");  // the player's, dangling
  fs::remove(user_ / "img/player.png");
  fs::create_symlink("/usr/local/share/awdn/data/img/player.png", user_ / "img/player.png");
  fs::remove(installed_ / "chr/foe.rsc");
  WriteFile(installed_ / "chr/boss.rsc", "installed chr/boss.rsc");
  WriteFile(installed_ / "bgm/theme.mid", "installed bgm/theme.mid");
  const LinkRefresh counts = Refresh();
  EXPECT_TRUE(LinksTo("chr/boss.rsc", installed_ / "chr/boss.rsc"));
  EXPECT_TRUE(LinksTo("bgm/theme.mid", installed_ / "bgm/theme.mid"));
  EXPECT_TRUE(LinksTo("img/player.png", installed_ / "img/player.png"));  // from another prefix
  EXPECT_FALSE(fs::exists(fs::symlink_status(user_ / "chr/foe.rsc")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(user_ / "sound/old.wav")));
  EXPECT_TRUE(fs::is_symlink(user_ / "sound/mine.wav"));
  EXPECT_EQ(counts.made, 3);
  EXPECT_EQ(counts.removed, 2);
  EXPECT_EQ(counts.problems, 0);
}

TEST_F(RefreshLinksTest, LinkedFoldersAreNeverWrittenThrough) {
  const std::vector<std::string> before = Listing(installed_);
  // A folder of the player's data that is a link into the installation.
  fs::create_directories(user_);
  fs::create_directory_symlink(installed_ / "chr", user_ / "img");
  const LinkRefresh counts = Refresh();
  EXPECT_EQ(counts.problems, 1);
  EXPECT_EQ(Listing(installed_), before);
  EXPECT_TRUE(LinksTo("chr/foe.rsc", installed_ / "chr/foe.rsc"));
  // The whole data folder a link into the installation.
  fs::remove_all(user_);
  fs::create_directory_symlink(installed_, user_);
  EXPECT_EQ(Refresh().problems, 1);
  EXPECT_EQ(Listing(installed_), before);
}

// Runs `command` with the shell; returns its exit code.
int RunShell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InstalledRunTest, AFreshPlayerGetsAFolderOfTheirOwnAndTheSaveStays) {
  const fs::path data = fs::path(AWDN_BINARY_DIR) / "game/data";
  if (!fs::exists(data / "chr")) GTEST_SKIP() << "the data folder is not built";
  const fs::path root = TestRoot();
  // An installed copy: <prefix>/bin/awdn beside <prefix>/share/awdn/data.
  fs::create_directories(root / "usr/bin");
  fs::create_directories(root / "usr/share/awdn");
  fs::copy_file(fs::path(AWDN_BINARY_DIR) / "awdn", root / "usr/bin/awdn");
  fs::create_directory_symlink(data, root / "usr/share/awdn/data");
  fs::create_directories(root / "start");
  const std::string run = "cd '" + (root / "start").string() + "' && env -u XDG_DATA_HOME HOME='" +
                          (root / "home").string() + "' '" + (root / "usr/bin/awdn").string() +
                          "' --headless --frames 30 --trace out/trace.txt >/dev/null 2>&1";
  fs::create_directories(root / "start/out");
  ASSERT_EQ(RunShell(run), 0);
  const fs::path user = root / "home/.local/share/awdn";
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(user / "data/save.dat")));
  EXPECT_EQ(fs::file_size(user / "data/save.dat"), 480u);
  EXPECT_TRUE(fs::is_symlink(user / "data/img/player.png"));
  EXPECT_EQ(fs::status(user).permissions() & fs::perms::all, fs::perms::owner_all);
  // The command line's relative names stay those of the folder it was started in.
  std::ifstream trace(root / "start/out/trace.txt");
  int lines = 0;
  for (std::string line; std::getline(trace, line);) ++lines;
  EXPECT_EQ(lines, 30);
  EXPECT_EQ(Listing(root / "start"), std::vector<std::string>({"out", "out/trace.txt"}));
  // A second start reads the save and never replaces it. A folder the player made a link (to the
  // installed pictures) is left alone, and the log line saying so lands in the player's folder.
  std::string save = ReadFile(user / "data/save.dat");
  save[0] = 0x39;  // a best score of 57
  WriteFile(user / "data/save.dat", save);
  fs::remove_all(user / "data/img");
  fs::create_directory_symlink(data / "img", user / "data/img");
  ASSERT_EQ(RunShell(run), 0);
  EXPECT_EQ(ReadFile(user / "data/save.dat"), save);
  EXPECT_NE(ReadFile(user / "awdn.log").find("data/img is not a folder of its own"),
            std::string::npos);
  EXPECT_EQ(Listing(root / "start"), std::vector<std::string>({"out", "out/trace.txt"}));
  // XDG_DATA_HOME, when absolute, holds the folder instead.
  ASSERT_EQ(RunShell("cd '" + (root / "start").string() + "' && XDG_DATA_HOME='" +
                     (root / "xdg").string() + "' HOME=/nonexistent '" +
                     (root / "usr/bin/awdn").string() + "' --headless --frames 2 >/dev/null 2>&1"),
            0);
  EXPECT_TRUE(fs::is_regular_file(root / "xdg/awdn/data/save.dat"));
}

// ---- Runs of the game in folders set up to harm the player ----------------------------------

const fs::path kBuiltData = fs::path(AWDN_BINARY_DIR) / "game/data";

// A start folder holding a game, files of the player's outside it, and (on request) an installed
// copy of the program whose per-user folder lies under home/.
class FolderAttackTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kBuiltData / "chr")) GTEST_SKIP() << "the data folder is not built";
    root_ = TestRoot();
    start_ = root_ / "home/Downloads/mod";
    fs::create_directories(start_);
    WriteFile(root_ / "home/.profile", "the player's .profile\n");
    WriteFile(root_ / "home/.bashrc", "the player's .bashrc\n");
  }
  // data/ as a folder of links to the built data (a modder's copy), or copied whole (an archive).
  void MakeGame(bool copied) {
    if (copied) {
      fs::copy(kBuiltData, start_ / "data", fs::copy_options::recursive);
      fs::remove(start_ / "data/save.dat");
      return;
    }
    fs::create_directories(start_ / "data");
    for (const auto& entry : fs::directory_iterator(kBuiltData)) {
      if (entry.path().filename() != "save.dat")
        fs::create_directory_symlink(entry.path(), start_ / "data" / entry.path().filename());
    }
  }
  void Install() {
    fs::create_directories(root_ / "usr/bin");
    fs::create_directories(root_ / "usr/share/awdn");
    fs::copy_file(fs::path(AWDN_BINARY_DIR) / "awdn", root_ / "usr/bin/awdn");
    fs::create_directory_symlink(kBuiltData, root_ / "usr/share/awdn/data");
    binary_ = root_ / "usr/bin/awdn";
  }
  // Runs the game in `folder` (the start folder by default); stderr lands in err_.
  int Run(const std::string& options = "", const std::string& before = "",
          const fs::path& folder = {}) {
    const std::string command = "cd '" + (folder.empty() ? start_ : folder).string() + "' && " +
                                before + " env -u XDG_DATA_HOME HOME='" +
                                (root_ / "home").string() + "' '" + binary_.string() +
                                "' --headless --frames 20 " + options + " >/dev/null 2>'" +
                                (root_ / "err.txt").string() + "'";
    const int code = RunShell(command);
    err_ = ReadFile(root_ / "err.txt");
    return code;
  }
  void ExpectPlayerFilesUntouched() {
    EXPECT_EQ(ReadFile(root_ / "home/.profile"), "the player's .profile\n");
    EXPECT_EQ(ReadFile(root_ / "home/.bashrc"), "the player's .bashrc\n");
  }
  fs::path UserFolder() const { return root_ / "home/.local/share/awdn"; }

  fs::path root_, start_;
  fs::path binary_ = fs::path(AWDN_BINARY_DIR) / "awdn";
  std::string err_;
};

// Links planted in place of the log and of the save's old temporary name, in a modder's folder
// and in an unpacked archive, lead to the player's files: the game writes through none of them.
// A script file named to smuggle a command reaches the log escaped, on one line.
TEST_F(FolderAttackTest, PlantedLinksAreNeverWrittenThrough) {
  for (const bool copied : {false, true}) {
    SCOPED_TRACE(copied ? "an unpacked archive" : "a folder of links to the data");
    fs::remove_all(start_);
    fs::create_directories(start_);
    MakeGame(copied);
    fs::create_symlink("../../.profile", start_ / "awdn.log");
    fs::create_symlink("../../../.bashrc", start_ / "data/save.dat.new");
    ASSERT_EQ(Run(), 0) << err_;
    ExpectPlayerFilesUntouched();
    EXPECT_TRUE(fs::is_symlink(start_ / "awdn.log"));
    EXPECT_TRUE(fs::is_symlink(start_ / "data/save.dat.new"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(start_ / "data/save.dat")));
    EXPECT_EQ(fs::file_size(start_ / "data/save.dat"), 480u);
    EXPECT_NE(err_.find("cannot write the log awdn.log: Too many levels of symbolic links"),
              std::string::npos)
        << err_;
  }
  // The archive's script with a command and control characters in its name.
  const std::string evil = "\xc3\xa9$(id >x)\x1b[31m\nevil.rsc";
  fs::copy_file(
      start_ / "data/chr" / fs::directory_iterator(start_ / "data/chr")->path().filename(),
      start_ / "data/chr" / evil);
  fs::remove(start_ / "awdn.log");
  ASSERT_EQ(Run(), 0) << err_;
  const std::string log = ReadFile(start_ / "awdn.log");
  EXPECT_NE(log.find("skipped the file name \"\xc3\xa9$(id >x)\\x1b[31m\\nevil.rsc\""),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find('\x1b'), std::string::npos);
  EXPECT_EQ(log.find("\nevil.rsc"), std::string::npos);
  EXPECT_FALSE(fs::exists(start_ / "x"));
  ExpectPlayerFilesUntouched();
}

// A start folder another user owns, or one others may write to: the installed game plays from
// the player's own folder and says why; without an installed game it does not start. Nothing is
// written in the start folder either way.
TEST_F(FolderAttackTest, AStartFolderOthersControlIsNotPlayedFrom) {
  const struct {
    const char* name;
    void (*make)(const fs::path& start);
    const char* why;
  } cases[] = {
      {"another user's", [](const fs::path& s) { ASSERT_EQ(chown(s.c_str(), 65534, 65534), 0); },
       "the folder belongs to another user (uid 65534)"},
      {"writable by others", [](const fs::path& s) { ASSERT_EQ(chmod(s.c_str(), 0757), 0); },
       "the folder can be written by other users (mode 0757)"},
      {"its data writable by the group",
       [](const fs::path& s) {
         ASSERT_EQ(chown((s / "data").c_str(), 0, 65534), 0);
         ASSERT_EQ(chmod((s / "data").c_str(), 0775), 0);
       },
       "its data folder can be written by other users (mode 0775)"},
      {"its data another user's",
       [](const fs::path& s) { ASSERT_EQ(chown((s / "data").c_str(), 65534, 65534), 0); },
       "its data folder belongs to another user (uid 65534)"},
  };
  MakeGame(false);
  fs::create_symlink("../../.profile", start_ / "awdn.log");
  const std::vector<std::string> before = Listing(start_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(chown(start_.c_str(), 0, 0), 0);
    ASSERT_EQ(chown((start_ / "data").c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(start_.c_str(), 0755), 0);
    ASSERT_EQ(chmod((start_ / "data").c_str(), 0755), 0);
    c.make(start_);
    binary_ = fs::path(AWDN_BINARY_DIR) / "awdn";
    fs::remove_all(UserFolder());
    EXPECT_EQ(Run(), 1) << "not installed: no folder to play from";
    EXPECT_NE(err_.find(c.why), std::string::npos) << err_;
    fs::remove_all(root_ / "usr");
    Install();
    ASSERT_EQ(Run(), 0) << err_;
    EXPECT_NE(err_.find(c.why), std::string::npos) << err_;
    EXPECT_NE(err_.find("playing from " + UserFolder().string()), std::string::npos) << err_;
    EXPECT_NE(ReadFile(UserFolder() / "awdn.log").find(c.why), std::string::npos);
    EXPECT_EQ(fs::file_size(UserFolder() / "data/save.dat"), 480u);
    EXPECT_EQ(Listing(start_), before);
    ExpectPlayerFilesUntouched();
  }
  // A group write bit for the user's own private group (a umask of 002) is no one else's.
  if (geteuid() != 0) return;  // root's group is root's own
  ASSERT_EQ(chown(start_.c_str(), 0, 0), 0);
  ASSERT_EQ(chown((start_ / "data").c_str(), 0, 0), 0);
  ASSERT_EQ(chmod(start_.c_str(), 0775), 0);
  ASSERT_EQ(chmod((start_ / "data").c_str(), 0775), 0);
  binary_ = fs::path(AWDN_BINARY_DIR) / "awdn";
  EXPECT_EQ(Run(), 0) << err_;
  EXPECT_EQ(err_.find("not played from"), std::string::npos) << err_;
}

// The installed data folder's parent as start folder, for a player who cannot write there (as
// `cd /usr/share/awdn && awdn`): the game plays from the player's folder.
TEST_F(FolderAttackTest, AnInstalledDataFolderIsPlayedFromThePlayersFolder) {
  if (geteuid() != 0 || !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "needs root and setpriv";
  Install();
  fs::create_directories(root_ / "home");
  ASSERT_EQ(chown((root_ / "home").c_str(), 65534, 65534), 0);
  const std::vector<std::string> before = Listing(root_ / "usr");
  ASSERT_EQ(Run("", "setpriv --reuid 65534 --regid 65534 --clear-groups", root_ / "usr/share/awdn"),
            0)
      << err_;
  EXPECT_NE(err_.find("the folder belongs to another user (uid 0)"), std::string::npos) << err_;
  EXPECT_EQ(fs::file_size(UserFolder() / "data/save.dat"), 480u);
  EXPECT_EQ(Listing(root_ / "usr"), before);
}

// A log and a save that cannot be written: each is told on stderr once, and the game plays on.
TEST_F(FolderAttackTest, UnwritableLogAndSaveAreToldOnceAndTheGamePlaysOn) {
  MakeGame(false);
  fs::create_directories(start_ / "awdn.log");
  fs::create_directories(start_ / "data/save.dat");
  ASSERT_EQ(Run("--trace trace.txt --frames 40"), 0) << err_;
  int lines = 0;
  std::istringstream trace(ReadFile(start_ / "trace.txt"));
  for (std::string line; std::getline(trace, line);) ++lines;
  EXPECT_EQ(lines, 40);
  const auto count = [&](const std::string& part) {
    int n = 0;
    for (size_t at = err_.find(part); at != std::string::npos; at = err_.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("awdn: cannot write the log awdn.log: Is a directory"), 1) << err_;
  EXPECT_EQ(count("awdn: the ranking cannot be saved: data/save.dat: is a folder"), 1) << err_;
  EXPECT_EQ(count("\n"), 2) << err_;
}

// A second game in the same folder leaves the first one's log alone and logs to a file of its own.
TEST_F(FolderAttackTest, ASecondGameLogsToAFileOfItsOwn) {
  MakeGame(false);
  WriteFile(start_ / "awdn.log", "the first game's line\n");
  const int first = open((start_ / "awdn.log").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(first, 0);
  ASSERT_EQ(flock(first, LOCK_EX), 0);  // as the first game holds it
  ASSERT_EQ(Run(), 0) << err_;
  close(first);
  EXPECT_EQ(ReadFile(start_ / "awdn.log"), "the first game's line\n");
  const size_t at = err_.find("this one logs to awdn-");
  ASSERT_NE(at, std::string::npos) << err_;
  const std::string name = err_.substr(at + 17, err_.find('\n', at) - at - 17);
  EXPECT_TRUE(fs::is_regular_file(start_ / name)) << name;
  ASSERT_EQ(Run(), 0) << err_;
  EXPECT_EQ(err_.find("this one logs to"), std::string::npos) << "the lock goes with the game";
  EXPECT_EQ(ReadFile(start_ / "awdn.log").find("the first game's line"), std::string::npos);
}

// Screenshots take any UTF-8 path the command line gives, and never follow a planted link.
TEST_F(FolderAttackTest, ScreenshotsTakeUtf8PathsAndNoLinks) {
  MakeGame(false);
  fs::create_directories(start_ / "shots");
  fs::create_symlink("../../../.profile", start_ / "shots/planted.png");
  ASSERT_EQ(Run("--screenshot '5:shots/\xc3\xa9t\xc3\xa9 \xc3\xbc.png' --trace "
                "'shots/\xc3\xa9t\xc3\xa9.txt' --screenshot 6:shots/planted.png"),
            0)
      << err_;
  const std::string png = ReadFile(start_ / "shots/\xc3\xa9t\xc3\xa9 \xc3\xbc.png");
  ASSERT_GT(png.size(), 8u) << err_;
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_TRUE(fs::is_regular_file(start_ / "shots/\xc3\xa9t\xc3\xa9.txt"));
  EXPECT_NE(err_.find("cannot write the screenshot shots/planted.png"), std::string::npos) << err_;
  ExpectPlayerFilesUntouched();
}

}  // namespace
