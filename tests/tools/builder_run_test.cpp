// The data builder as a program: same sources give the same bytes, an existing save file is
// kept, stale outputs go, and faulty sources stop the build with the file named.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "built_data.h"

namespace {

// cp -rL follows symbolic links, so editing the copy cannot write through a link into the
// repository. The returned path ends in "/content", the name the snapshot folder has.
std::string CopyOfContent() {
  std::string dir = MakeTempFolder();
  std::string cmd = "cp -rL '" + ContentSnapshot() + "' '" + dir + "/'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return dir + "/content";
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// RunBuilder sends the builder's stderr to out + ".log". A missing log reads as an empty string.
std::string ReadLog(const std::string& out) {
  std::vector<uint8_t> b = ReadBytes(out + ".log");
  return std::string(b.begin(), b.end());
}

// Compares the data folder built once at program start with a second build into a new folder:
// first the file lists, then every file's bytes.
TEST(DataBuilder, BuildingTwiceGivesByteIdenticalFolders) {
  const std::string& first = BuiltData();
  ASSERT_FALSE(first.empty()) << "the builder failed on the repository's content";
  std::string second = MakeTempFolder() + "/data";
  ASSERT_EQ(RunBuilder(ContentSnapshot(), second), 0);
  std::vector<std::string> files = ListTree(first);
  ASSERT_EQ(files, ListTree(second));
  // At least 56 files are required, so two equally empty or partial builds cannot pass just by
  // matching.
  EXPECT_GE(files.size(), 18u + 6u + 25u + 7u);
  for (const std::string& f : files)
    EXPECT_EQ(ReadBytes(first + "/" + f), ReadBytes(second + "/" + f)) << f;
}

TEST(DataBuilder, KeepsAnExistingSaveFileAndRemovesStaleOutputs) {
  std::string out = MakeTempFolder() + "/data";
  ASSERT_EQ(RunBuilder(ContentSnapshot(), out), 0);
  const std::string save(480, '\x5A');
  WriteFile(out + "/save.dat", save);
  WriteFile(out + "/bgm/Removed.mid", "MThd");
  WriteFile(out + "/chr/removed.rsc", "#script 0\n#end\n");
  WriteFile(out + "/stage/9_9.bmp", "BM");
  // The second build goes into the same folder. The save must survive it, and the three planted
  // files no source makes must go.
  ASSERT_EQ(RunBuilder(ContentSnapshot(), out), 0);
  std::vector<uint8_t> kept = ReadBytes(out + "/save.dat");
  EXPECT_EQ(std::string(kept.begin(), kept.end()), save);
  for (const char* stale : {"/bgm/Removed.mid", "/chr/removed.rsc", "/stage/9_9.bmp"})
    EXPECT_TRUE(ReadBytes(out + stale).empty()) << stale;
}

struct BadSource {
  const char* file;
  const char* text;
  const char* message;
};

TEST(DataBuilder, FaultySourcesStopTheBuildNamingTheFile) {
  const BadSource cases[] = {
      {"stage/9_9.stage", "map\n..?\nend\n", "without legend"},
      {"stage/9_8.stage", "map\n...\n", "map without end"},
      {"stage/9_7.stage", "place a.rsc 5 0\nmap\n...\nend\n", "outside the map"},
      {"stage/9_6.stage", "legend # block=300\nmap\n#\nend\n", "0..255"},
      {"chr/bad.rsc", "#script 0\n\xF0\x9F\x98\x80\n#end\n", "CP932"},
      {"music/Bad.song",
       "song Bad.mid\nchords A Am\nmel M o5 c1 c1\nsection A A\n  x mel M\nend\nform loop A\n",
       "unknown part"},
      {"sound/sounds.txt", "sound a.wav\n  voice wave=organ\nend\n", "unknown wave"},
      {"sound/sounds.txt", "sound a.wav\n  voice from=0\nend\n", "must be positive"},
      {"music/Bad.song", "song Bad.mid\ntempo 0\nchords A C\nsection A A\nend\nform loop A\n",
       "tempo must be"},
      {"art/zz.art", "cell nosuch.png 0 0\nend\n", "unknown sheet"},
  };
  // Each case gets a fresh content copy and output folder. This matters because sounds.txt and
  // Bad.song are each planted twice, and the cases must not add up. Any nonzero status counts as a
  // stop.
  for (const BadSource& c : cases) {
    std::string content = CopyOfContent();
    WriteFile(content + "/" + c.file, c.text);
    std::string out = MakeTempFolder() + "/data";
    EXPECT_NE(RunBuilder(content, out), 0) << c.file;
    std::string log = ReadLog(out);
    EXPECT_NE(log.find(c.file), std::string::npos) << log;
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
  }
}

}  // namespace
