// The data builder never breaks a data folder: a build that fails leaves the old folder byte for
// byte, names the source file, line and column and leaves no scratch folder; a build that
// succeeds keeps the player's files, writes its completion mark last and replaces the folder in
// one step; --fast rebuilds scripts and stages alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "built_data.h"

namespace {

// Copies with cp -a into a fresh temporary folder and returns the copy's path, named after the
// last part of from: "/tmp/x/data" becomes dir + "/data". A failed copy is only reported, and the
// path is still returned.
std::string CopyOf(const std::string& from) {
  std::string dir = MakeTempFolder();
  std::string cmd = "cp -a '" + from + "' '" + dir + "/'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return dir + "/" + from.substr(from.rfind('/') + 1);
}

// Creates or truncates the file. Binary mode keeps the bytes unchanged. The parent folder must
// already exist, or nothing is written and nothing is reported.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A missing file reads as an empty string, because ReadBytes returns no bytes when it cannot open
// the file.
std::string ReadText(const std::string& path) {
  std::vector<uint8_t> b = ReadBytes(path);
  return std::string(b.begin(), b.end());
}

// Every file below a folder (dot files too) with its bytes.
std::map<std::string, std::vector<uint8_t>> Snapshot(const std::string& root) {
  // Keyed by relative path, so comparing two snapshots with == checks the set of names and every
  // file's bytes at once.
  std::map<std::string, std::vector<uint8_t>> files;
  for (const std::string& f : ListTree(root)) files[f] = ReadBytes(root + "/" + f);
  return files;
}

// An old data folder with a save and a file of the player's, beside a copy of the content.
struct Project {
  // Each holds private copies, so a test can edit content or data without touching ContentSnapshot
  // or BuiltData, which every test of the program shares.
  std::string content, data;
};

Project MakeProject() {
  Project p;
  p.content = CopyOf(ContentSnapshot());
  p.data = CopyOf(BuiltData());
  // 480 bytes of 'S', whose exact bytes the tests check after each build.
  WriteFile(p.data + "/save.dat", std::string(480, 'S'));
  // A folder no source produces. The builder must carry it over untouched.
  mkdir((p.data + "/mine").c_str(), 0755);
  WriteFile(p.data + "/mine/notes.txt", "the player's own notes");
  return p;
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// file is written into the content copy. The log must begin with location ("file:line:column: ")
// and contain message somewhere.
struct PlantedMistake {
  const char* file;  // relative to the content folder
  const char* text;
  const char* location;  // what the message starts with
  const char* message;
};

TEST(AtomicBuild, AFailedBuildLeavesTheOldDataWholeAndNamesTheSourceLine) {
  const PlantedMistake cases[] = {
      {"stage/9_9.stage", "legend # block=1\nmap\n###\n#Q#\n###\nend\n",
       "content/stage/9_9.stage:4:2: ", "map character without legend: Q"},
      {"stage/9_9.stage", "legend # block=1\nmap\n###\n##\n###\nend\n",
       "content/stage/9_9.stage:4:3: ", "map row 1 is 2 characters long, the first row 3"},
      {"stage/9_9.stage", "legend # block=1\nmap\n###\n####\n###\nend\n",
       "content/stage/9_9.stage:4:4: ", "map row 1 is 4 characters long, the first row 3"},
      {"stage/9_9.stage", "legend # block=1\n\nplace a.rsc 1 3\nmap\n###\n###\nend\n",
       "content/stage/9_9.stage:3:7: ", "placement outside the map: a.rsc at column 1, row 3"},
      {"stage/9_9.stage", "legend # block=1 blue=x\nmap\n#\nend\n",
       "content/stage/9_9.stage:1:23: ", "not an integer: \"x\""},
      {"stage/9_9.stage", "legend # block=1\nmap\n#\n",
       "content/stage/9_9.stage:2:1: ", "map without end"},
      {"chr/bad.rsc", "#script 0\n  \xF0\x9F\x98\x80\n#end\n",
       "content/chr/bad.rsc:2:3: ", "CP932 cannot hold"},
      {"art/zz.art", "; a cell\ncell nosuch.png 0 0\nend\n",
       "content/art/zz.art:2:6: ", "unknown sheet nosuch.png"},
      {"music/Bad.song",
       "song Bad.mid\npart x ch=1 prog=1\nchords A Am\nmel M o5 c1 [c1\nsection A A\n  x mel "
       "M\nend\nform loop A\n",
       "content/music/Bad.song:4:", "melody M: [ without ]"},
  };
  // Each case gets a fresh project, so no mistake or partial output carries into the next case.
  for (const PlantedMistake& c : cases) {
    Project p = MakeProject();
    WriteFile(p.content + "/" + c.file, c.text);
    // Taken after the mistake is planted but before the build, so only the builder's own changes
    // would show.
    const auto before = Snapshot(p.data);
    EXPECT_EQ(RunBuilder(p.content, p.data), 1) << c.file;
    const std::string log = ReadText(p.data + ".log");
    EXPECT_EQ(log.rfind(std::string(c.location), 0), 0u) << log;
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    EXPECT_NE(log.find("was left as it was"), std::string::npos) << log;
    // The whole folder is compared, including save.dat and mine/notes.txt.
    EXPECT_TRUE(Snapshot(p.data) == before) << c.file << ": the old data folder changed";
    // BuiltData ends in "/data", so the copy is also named data, and the test looks for a sibling
    // ".data.new".
    const std::string parent = p.data.substr(0, p.data.rfind('/'));
    EXPECT_FALSE(Exists(parent + "/.data.new")) << "the scratch folder was left behind";
  }
}

TEST(AtomicBuild, ASuccessfulBuildKeepsThePlayersFilesAndWritesItsMarkLast) {
  Project p = MakeProject();
  // A file in an output folder that no source produces any more. It must be gone after the build,
  // while save.dat and mine/ stay.
  WriteFile(p.data + "/img/renamed.png", "a picture no source makes any more");
  // ASSERT stops the test here, so the later checks never run against a folder that failed to
  // build. The log is printed for diagnosis.
  ASSERT_EQ(RunBuilder(p.content, p.data), 0) << ReadText(p.data + ".log");
  EXPECT_EQ(ReadText(p.data + "/save.dat"), std::string(480, 'S'));
  EXPECT_EQ(ReadText(p.data + "/mine/notes.txt"), "the player's own notes");
  EXPECT_FALSE(Exists(p.data + "/img/renamed.png"));
  struct stat mark;
  ASSERT_EQ(stat((p.data + "/.built").c_str(), &mark), 0);
  // A full build names all five kinds of output in its mark.
  EXPECT_NE(ReadText(p.data + "/.built").find("made scripts stages images sounds music"),
            std::string::npos);
  // ListTree includes .built itself, so a file counts as older when its time is equal to the
  // mark's. Seconds are compared first, then nanoseconds. For example, 10 s 500 ns against a mark
  // at 10 s 500 ns passes.
  for (const std::string& f : ListTree(p.data)) {
    struct stat info;
    ASSERT_EQ(stat((p.data + "/" + f).c_str(), &info), 0);
    const bool older =
        info.st_mtim.tv_sec < mark.st_mtim.tv_sec || (info.st_mtim.tv_sec == mark.st_mtim.tv_sec &&
                                                      info.st_mtim.tv_nsec <= mark.st_mtim.tv_nsec);
    EXPECT_TRUE(older) << f << " was written after the completion mark";
  }
}

// The builder is given a symbolic link as its output. The lstat check below shows the link itself
// was not swapped for a plain folder.
TEST(AtomicBuild, ADataFolderThatIsALinkStaysALink) {
  Project p = MakeProject();
  const std::string link = MakeTempFolder() + "/data";
  ASSERT_EQ(symlink(p.data.c_str(), link.c_str()), 0);
  ASSERT_EQ(RunBuilder(p.content, link), 0) << ReadText(link + ".log");
  struct stat info;
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadText(link + "/save.dat"), std::string(480, 'S'));
  // The mark is found in the link's target, so the build went into the folder behind the link.
  EXPECT_TRUE(Exists(p.data + "/.built"));
}

TEST(AtomicBuild, FastRebuildsScriptsAndStagesAndKeepsTheRest) {
  Project p = MakeProject();
  // A complete full build first. Without one, --only builds everything, as the last test shows.
  ASSERT_EQ(RunBuilder(p.content, p.data), 0);
  WriteFile(p.content + "/stage/0_0.stage", "legend # block=9\nset BGC_R 1\nmap\n##\nend\n");
  WriteFile(p.content + "/chr/zz_new.rsc", "#script 0\n#end\n");
  // A broken art source, which a fast build must not read. If it did, the build would fail.
  WriteFile(p.content + "/art/zz.art", "cell nosuch.png 0 0\nend\n");  // not looked at
  const auto before = Snapshot(p.data);
  ASSERT_EQ(RunBuilder(p.content, p.data, "--fast"), 0) << ReadText(p.data + ".log");
  const auto after = Snapshot(p.data);
  // The stage's "set BGC_R 1" line comes out as the only content of 0_0.mys.
  EXPECT_EQ(ReadText(p.data + "/stage/0_0.mys"), "BGC_R 1\n");
  EXPECT_TRUE(after.count("chr/zz_new.rsc"));
  // The newline right after "stages" shows that no other kind was made.
  EXPECT_NE(ReadText(p.data + "/.built").find("made scripts stages\n"), std::string::npos);
  // Every file of the earlier build, other than stage/0_0.* and .built, must keep its exact bytes.
  // Files new in after, such as zz_new.rsc, are checked separately above.
  for (const auto& [name, bytes] : before) {
    const bool rebuilt = name.rfind("stage/0_0.", 0) == 0 || name == ".built";
    if (!rebuilt) {
      EXPECT_TRUE(after.count(name) && after.at(name) == bytes) << name;
    }
  }
  // A fast build that fails leaves everything too.
  WriteFile(p.content + "/stage/0_0.stage", "map\n#\nend\n");
  EXPECT_EQ(RunBuilder(p.content, p.data, "--only stages"), 1);
  // Compared with after, the folder the fast build just made.
  EXPECT_TRUE(Snapshot(p.data) == after);
  EXPECT_EQ(ReadText(p.data + ".log").rfind("content/stage/0_0.stage:2:1: ", 0), 0u)
      << ReadText(p.data + ".log");
}

// The output folder has never held a complete build, so the --only request is widened to
// everything.
TEST(AtomicBuild, FastWithoutACompleteBuildBuildsEverything) {
  const std::string out = MakeTempFolder() + "/data";
  ASSERT_EQ(RunBuilder(ContentSnapshot(), out, "--only scripts,stages"), 0);
  EXPECT_NE(ReadText(out + ".log").find("building everything"), std::string::npos);
  EXPECT_TRUE(Exists(out + "/img/block.png"));
  EXPECT_TRUE(Exists(out + "/bgm/AshForest.mid"));
  // An unknown kind ("maps") exits with 2, distinct from the 1 returned for faulty sources.
  EXPECT_EQ(RunBuilder(ContentSnapshot(), out, "--only scripts,maps"), 2);
}

}  // namespace
