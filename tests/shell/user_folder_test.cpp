// The per-user folder of an installed game: where it lies, how its data links are made and kept
// up to date, what of the player's is never touched, and a whole run of an installed copy of the
// program from an empty folder.
#include "shell/user_folder.h"

#include <gtest/gtest.h>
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

}  // namespace
