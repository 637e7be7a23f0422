// The save file: created when missing, read and written byte for byte, and never lost by an
// interrupted save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
}  // namespace
