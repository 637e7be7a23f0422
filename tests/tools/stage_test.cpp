// The text converters: a stage source becomes the map bitmap (red block, green back, blue
// parameter), the placement file and the settings file; scripts become CP932.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "built_data.h"

namespace {

class StageConversion : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string dir = MakeTempFolder();
    std::string c = dir + "/content";
    std::string cmd = "cp -rL '" + ContentSnapshot() + "' '" + dir + "/' && rm -rf '" + c +
                      "/stage' '" + c + "/chr' '" + c + "/chrh' '" + c + "/chrg' && mkdir '" + c +
                      "/stage' '" + c + "/chr' '" + c + "/chrg'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    content_ = dir + "/content";
    std::ofstream(content_ + "/stage/1_2.stage") << "; a test stage\n"
                                                    "legend # block=12\n"
                                                    "legend ~ back=5 blue=3\n"
                                                    "legend E place=enemy.rsc blue=9\n"
                                                    "legend P place=プレイヤー.rsc back=1\n"
                                                    "place boss.rsc 2 0 blue=7\n"
                                                    "set BGM 引継ぎ\n"
                                                    "set BGSCSX 50\n"
                                                    "map\n"
                                                    ".E~\n"
                                                    "P..\n"
                                                    "###\n"
                                                    "end\n";
    std::ofstream(content_ + "/chr/enemy.rsc") << "#script 0\n待機 60\n#end\n";
    std::ofstream(content_ + "/chrg/enemy.rsc") << "#script 0\n死亡\n#end\n";
    out_ = MakeTempFolder() + "/data";
    ASSERT_EQ(RunBuilder(content_, out_), 0);
  }
  static std::string Text(const std::string& rel) {
    std::vector<uint8_t> b = ReadBytes(out_ + "/" + rel);
    return std::string(b.begin(), b.end());
  }
  static inline std::string content_, out_;
};

TEST_F(StageConversion, MapBitmapIs24BitBottomUpWithPaddedRows) {
  std::vector<uint8_t> b = ReadBytes(out_ + "/stage/1_2.bmp");
  ASSERT_EQ(b.size(), 54u + 3 * 12);  // 3 x 3 pixels, rows padded from 9 to 12 bytes
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(b[18], 3);              // width
  EXPECT_EQ(b[22], 3);              // height (positive: bottom-up)
  EXPECT_EQ(b[28], 24);             // bits per pixel
  auto pixel = [&](int x, int y) {  // returns {red, green, blue}
    size_t at = 54 + static_cast<size_t>(2 - y) * 12 + x * 3;
    return std::vector<int>{b[at + 2], b[at + 1], b[at]};
  };
  EXPECT_EQ(pixel(0, 2), (std::vector<int>{12, 0, 0}));  // '#': block cell 12
  EXPECT_EQ(pixel(2, 0), (std::vector<int>{0, 5, 7}));   // '~' back 5; the place line's blue 7
  EXPECT_EQ(pixel(1, 0), (std::vector<int>{0, 0, 9}));   // 'E': parameter 9
  EXPECT_EQ(pixel(0, 1), (std::vector<int>{0, 1, 0}));   // 'P': back 1
  EXPECT_EQ(pixel(2, 1), (std::vector<int>{0, 0, 0}));   // '.': an empty tile
}

TEST_F(StageConversion, PlacementsAndSettingsAreCp932Lines) {
  // Place lines first, then the map's placements from the top row down.
  // "プレイヤー" in CP932: 83 76 83 8C 83 43 83 84 81 5B.
  EXPECT_EQ(Text("stage/1_2.myc"),
            "boss.rsc:2:0\nenemy.rsc:1:0\n\x83\x76\x83\x8C\x83\x43\x83\x84\x81\x5B.rsc:0:1\n");
  // "引継ぎ" in CP932: 88 F8 8C 70 82 AC.
  EXPECT_EQ(Text("stage/1_2.mys"), "BGM \x88\xF8\x8C\x70\x82\xAC\nBGSCSX 50\n");
}

TEST_F(StageConversion, ScriptsAreConvertedIntoTheirDifficultyFolders) {
  // "待機" is 91 D2 8B 40 and "死亡" is 8E 80 96 53 in CP932.
  EXPECT_EQ(Text("chr/enemy.rsc"), "#script 0\n\x91\xD2\x8B\x40 60\n#end\n");
  EXPECT_EQ(Text("chrg/enemy.rsc"), "#script 0\n\x8E\x80\x96\x53\n#end\n");
  EXPECT_TRUE(ListTree(out_ + "/chrh").empty());
}

}  // namespace
