// A stage's settings file: music requests, background images, scroll factors and colour, and
// the refusal of values that are not plain file names.
#include <string>
#include <vector>

#include "kit/kit.h"
#include "music/music.h"
#include "script/script.h"
#include "shell/scenes.h"
#include "stage/stage.h"
#include "stage_fixture.h"
#include "world/world.h"

namespace {

// Each setting starts with a distinct value so that any line that changes one shows up in
// ExpectPreviousSettings.
class SettingsTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    back_image = 71;
    back2_image = 72;
    back_scroll_x = 0.1f;
    back_scroll_y = 0.2f;
    back2_scroll_x = 0.3f;
    back2_scroll_y = 0.4f;
    bg_color_r = 11;
    bg_color_g = 12;
    bg_color_b = 13;
    ::PrintTo(back_path_text, sizeof back_path_text, "data/back/old.png");
  }
  // Loads stage 0_0 whose settings file holds `mys`.
  void LoadWithSettings(const std::string& mys) {
    WriteStage(0, 0, 4, 4, "", mys);
    LoadStage();
    // A failed load ends the test here, before the settings are checked.
    ASSERT_EQ(scene, kScenePlay);
  }
  void ExpectPreviousSettings() {
    EXPECT_EQ(back_image, 71);
    EXPECT_EQ(back2_image, 72);
    EXPECT_EQ(back_scroll_x, 0.1f);
    EXPECT_EQ(back_scroll_y, 0.2f);
    EXPECT_EQ(back2_scroll_x, 0.3f);
    EXPECT_EQ(back2_scroll_y, 0.4f);
    EXPECT_EQ(bg_color_r, 11);
    EXPECT_EQ(bg_color_g, 12);
    EXPECT_EQ(bg_color_b, 13);
    EXPECT_STREQ(back_path_text, "data/back/old.png");
  }
};

// The carry-over value leaves the music alone, so no request is recorded, and changes no other
// setting.
TEST_F(SettingsTest, CarryOverMusicKeepsEverything) {
  LoadWithSettings("BGM " + Cp932("引継ぎ") + "\n");
  EXPECT_TRUE(music_requests.empty());
  ExpectPreviousSettings();
}

// A colon also separates key and value, and a CRLF ending is accepted; this value gives a single
// "stop".
TEST_F(SettingsTest, NoMusicStopsIt) {
  LoadWithSettings("BGM:" + Cp932("無し") + "\r\n");
  EXPECT_EQ(music_requests, std::vector<std::string>{"stop"});
}

// A tab also separates; a file name gives stop, then a load from data/bgm, then play, in that
// order.
TEST_F(SettingsTest, MusicFileIsStoppedLoadedFromTheBgmFolderAndPlayed) {
  LoadWithSettings("BGM\tstage1.mid\n");
  std::vector<std::string> expected = {"stop", "load data/bgm/stage1.mid", "play"};
  EXPECT_EQ(music_requests, expected);
}

// Without a music device the load is refused for that reason alone (told once at start-up);
// the file is then checked, and only a file that really fails gives its own line.
int check_result = MV_OK;
// Load hook that fails with MV_ERR_NOT_OPEN, the music device not being open.
int LoadWithoutDevice(const char*) {
  return MV_ERR_NOT_OPEN;
}
int CheckFile(const char*) {
  return check_result;
}
// Load hook for a device that is open but finds the file is not a Standard MIDI File.
int LoadBrokenFile(const char*) {
  return MV_ERR_FILE_NOT_SMF;
}

// With no device, the check result alone decides: a good file logs nothing and a cut or unreadable
// one logs its reason; with a device, the load's own failure is logged.
TEST_F(SettingsTest, MusicLineOnlyForFilesThatReallyFail) {
  const struct {
    const char* name;
    int (*load)(const char*);
    int check;
    const char* line;  // nullptr: nothing logged
  } cases[] = {
      {"no device, good file", LoadWithoutDevice, MV_OK, nullptr},
      {"no device, cut file", LoadWithoutDevice, MV_ERR_FILE_TRUNCATED,
       "music data/bgm/stage1.mid could not be loaded: the file is cut short"},
      {"no device, missing file", LoadWithoutDevice, MV_ERR_FILE_OPEN,
       "music data/bgm/stage1.mid could not be loaded: the file cannot be opened or read"},
      {"device, broken file", LoadBrokenFile, MV_OK,
       "music data/bgm/stage1.mid could not be loaded: not a Standard MIDI File"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t mark = ReadLog().size();
    stage_music.load = c.load;
    // The check hook is installed for every case, so a load refused for want of a device can still
    // check the file.
    stage_music.check = CheckFile;
    check_result = c.check;
    LoadWithSettings("BGM stage1.mid\n");
    const std::string log = ReadLog().substr(mark);
    if (c.line == nullptr) {
      EXPECT_EQ(log.find("music"), std::string::npos) << log;
    } else {
      EXPECT_NE(log.find(c.line), std::string::npos) << log;
    }
    // Clears the previous round's load before the next one.
    ClearAllCharacters();
  }
}

// Scroll factors are given in hundredths: 50 gives 0.5 and -25 gives -0.25. Colours are taken as
// written, and no background image key means back_image keeps 71.
TEST_F(SettingsTest, NumericKeysSetTheirCells) {
  LoadWithSettings(
      "BGSCSX 50\nBGSCSY -25\nBGSCSX2 100\nBGSCSY2 0\nBGC_R 200\nBGC_G 1\nBGC_B 255\n");
  EXPECT_EQ(back_scroll_x, 0.5f);
  EXPECT_EQ(back_scroll_y, -0.25f);
  EXPECT_EQ(back2_scroll_x, 1.0f);
  EXPECT_EQ(back2_scroll_y, 0.0f);
  EXPECT_EQ(bg_color_r, 200);
  EXPECT_EQ(bg_color_g, 1);
  EXPECT_EQ(bg_color_b, 255);
  EXPECT_EQ(back_image, 71);
}

// Both images are real PNG files in data/back, so each key loads its own image handle above 0.
TEST_F(SettingsTest, BackgroundImagesLoadFromTheBackFolder) {
  WritePng("data/back/sky.png", 4, 4, [](int, int) { return 0xff336699u; });
  WritePng("data/back/hills.png", 4, 4, [](int, int) { return 0xff996633u; });
  LoadWithSettings("BACK sky.png\nBACK2 hills.png\n");
  EXPECT_GT(back_image, 0);
  EXPECT_GT(back2_image, 0);
  EXPECT_NE(back_image, back2_image);
  EXPECT_STREQ(back_path_text, "data/back/hills.png");  // the last one loaded
}

// Lower-case keys, keys with no value, blank or space-only lines and keys that only start like a
// known one are all skipped without touching any setting.
TEST_F(SettingsTest, UnknownKeysWrongCaseAndKeysWithoutValueAreIgnored) {
  LoadWithSettings("bgm song.mid\nBGSCSX\nBGC_RED 9\n\n   \nBGC 9\nBACK\n");
  EXPECT_TRUE(music_requests.empty());
  ExpectPreviousSettings();
}

// Values naming files must stay inside their folders.
class RefusedPaths : public SettingsTest, public ::testing::WithParamInterface<const char*> {};

// A refused value changes nothing, requests no music and writes a line containing "refused".
TEST_P(RefusedPaths, AreRefusedAndLogged) {
  LoadWithSettings(GetParam());
  EXPECT_TRUE(music_requests.empty());
  ExpectPreviousSettings();
  EXPECT_NE(NewLog().find("refused"), std::string::npos) << NewLog();
}

// The values climb out of the folder, name a subfolder, give an absolute path, are just "..", hold
// a backslash, or contain ".." inside a name.
INSTANTIATE_TEST_SUITE_P(Settings, RefusedPaths,
                         ::testing::Values("BGM ../../save.dat\n", "BGM sub/song.mid\n",
                                           "BACK /etc/passwd\n", "BACK2 ..\n", "BACK a\\b.png\n",
                                           "BACK2 x..png\n"));

TEST(PlainFileNames, DoubleByteCharactersWhoseSecondByteIsABackslashAreAccepted) {
  // "ソ" is 0x83 0x5c in CP932; a lone 0x5c is a backslash.
  EXPECT_TRUE(IsPlainFileName("\x83\x5c.mid"));
  // Two double-byte characters in a row, each ending in 0x5c, are both whole characters.
  EXPECT_TRUE(IsPlainFileName("a\x83\x5c\x83\x5c"));
  // Here the first 0x5c has no lead byte before it, so it is a backslash.
  EXPECT_FALSE(IsPlainFileName("a\x5c\x83\x5c"));
  EXPECT_FALSE(IsPlainFileName(""));
  EXPECT_TRUE(IsPlainFileName("song.mid"));
}

}  // namespace
