// The game binary run over data folders with one piece missing, cut short or refused, and
// under a file-size limit: each run goes on to play and exits normally, says what went wrong
// in the log (without flooding it), and leaves the ranking on disk whole.
#include <unistd.h>

#include "game_folder.h"

namespace {

using soak::CountOf;
using soak::GameFolder;

constexpr int kPasses = 700;  // the menus, the stage intro and some 400 passes of play
// A miss reloads the stage and so repeats a stage's line; nothing should come near this.
constexpr int kMostLogLines = 12;

struct Fault {
  const char* name;
  void (*make)(GameFolder& game);
  const char* line;         // a part of the line the log must hold
  const char* before = "";  // put in front of the command (settings, limits)
  const char* options = "--headless";
  bool plays = true;  // play (scene 11) is reached
  int status = 0;     // the exit status: 1 when the trace asked for could not be written
};

// The input reaches the options menu once, where the library font draws the lines, then
// leaves it and starts a game.
std::string InputThroughTheOptions() {
  std::string text =
      "# OPTION, then back to the main menu\n100 0x1\n102 0x0\n106 0x40\n108 0x0\n120 0x10\n"
      "122 0x0\n126 0x8\n128 0x0\n";
  std::string rest = soak::PlayInput(0, 0, 5, kPasses);
  // The usual menus and play, 60 passes later.
  for (const std::string& line : soak::Lines(rest)) {
    int frame = 0;
    char bits[32];
    if (std::sscanf(line.c_str(), "%d %31s", &frame, bits) == 2)
      text += std::to_string(frame + 60) + " " + bits + "\n";
  }
  return text;
}

const Fault kFaults[] = {
    {"missing_image_sheet", [](GameFolder& g) { g.Remove("img/block.png"); }, "block.png"},
    {"missing_single_image", [](GameFolder& g) { g.Remove("img/title.png"); }, "title.png"},
    {"missing_bitmap_font", [](GameFolder& g) { g.Remove("img/font.png"); }, "font.png"},
    {"truncated_png", [](GameFolder& g) { g.CutShort("img/player.png", 300); }, "player.png"},
    {"missing_sound", [](GameFolder& g) { g.Remove("sound/\xe7\x88\x86\xe7\x99\xba.wav"); },
     "\xe7\x88\x86\xe7\x99\xba.wav"},
    {"truncated_sound", [](GameFolder& g) { g.CutShort("sound/\xe9\x8a\x83.wav", 30); },
     "\xe9\x8a\x83.wav"},
    {"missing_library_font", [](GameFolder&) {}, "the font /nonexistent/awdn/font.ttf",
     "AWDN_FONT=/nonexistent/awdn/font.ttf"},
    {"missing_soundfont", [](GameFolder&) {}, "no SoundFont found",
     "AWDN_SOUNDFONT=/nonexistent/awdn/gm.sf2", "--windowed"},
    {"missing_placements", [](GameFolder& g) { g.Remove("stage/0_0.myc"); }, "0_0.myc"},
    {"missing_settings", [](GameFolder& g) { g.Remove("stage/0_0.mys"); }, "0_0.mys"},
    {"missing_music", [](GameFolder& g) { g.Remove("bgm/AshForest.mid"); },
     "music data/bgm/AshForest.mid could not be loaded: the file cannot be opened"},
    {"truncated_midi", [](GameFolder& g) { g.CutShort("bgm/AshForest.mid", 200); },
     "music data/bgm/AshForest.mid could not be loaded: the file is cut short"},
    {"truncated_bmp_map", [](GameFolder& g) { g.CutShort("stage/0_0.bmp", 200); }, "0_0.bmp"},
    {"save_too_short",
     [](GameFolder& g) { g.Write("save.dat", soak::SortedSave().substr(0, 100)); },
     "data/save.dat holds 100 of 480 bytes"},
    {"save_too_long", [](GameFolder& g) { g.Write("save.dat", soak::SortedSave() + "extra"); },
     "data/save.dat holds 485 bytes"},
    // No save file yet, and the one made at start-up does not fit under the limit; nor does
    // the trace, which the exit status tells.
    {"file_size_limit", [](GameFolder&) {}, "\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab",
     "prlimit --fsize=400 --", "--headless", true, 1},
};

void PrintTo(const Fault& fault, std::ostream* out) {
  *out << fault.name;
}

class FaultTest : public testing::TestWithParam<Fault> {};

TEST_P(FaultTest, GameGoesOnAndSaysWhatWentWrong) {
  std::string why;
  if (!game_run::GameIsBuilt(&why)) GTEST_FAIL() << why;
  const Fault& fault = GetParam();
  GameFolder game;
  fault.make(game);
  const std::string save_before =
      std::filesystem::exists(game.Data() / "save.dat") ? game.Save() : std::string();
  const std::string input = std::string(fault.name) == "missing_library_font"
                                ? InputThroughTheOptions()
                                : soak::PlayInput(0, 0, 11, kPasses);
  const int status = game.Run(input, kPasses, fault.before, fault.options);
  EXPECT_EQ(status, fault.status) << game.Output();
  const std::string log = game.Log();
  EXPECT_GE(CountOf(log, fault.line), 1) << "log:\n" << log;
  EXPECT_LE(soak::Lines(log).size(), static_cast<size_t>(kMostLogLines)) << log;
  if (std::string(fault.before).find("prlimit") == std::string::npos) {
    const auto trace = game.Trace();
    ASSERT_EQ(trace.size(), static_cast<size_t>(kPasses)) << "the run ended early";
    bool played = false;
    for (const auto& t : trace) played = played || t.scene == kScenePlay;
    EXPECT_EQ(played, fault.plays);
  }
  // The ranking on disk: a file the game wrote is whole and sorted, and nothing half-written
  // is left beside it.
  const bool saved = std::filesystem::exists(game.Data() / "save.dat");
  if (saved && game.Save() != save_before) {
    EXPECT_TRUE(soak::RankingIsWhole(game.Save()));
  }
  EXPECT_FALSE(std::filesystem::exists(game.Data() / "save.dat.new"));
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A save folder the game may read but not write, and a save file it may not replace: the game
// plays, says so once, and the ranking stays as it was.
TEST(SaveFolderFaultTest, UnwritableFolderAndReadOnlySave) {
  std::string why;
  if (!game_run::GameIsBuilt(&why)) GTEST_FAIL() << why;
  for (const bool with_save : {false, true}) {
    SCOPED_TRACE(with_save ? "read-only save in a read-only folder" : "no save, read-only folder");
    GameFolder game;
    if (with_save) game.Write("save.dat", soak::SortedSave());
    // The game runs as another user (the superuser could write anyway), who owns the folder.
    if (geteuid() == 0) {
      ASSERT_EQ(chown(game.Dir().c_str(), 65534, 65534), 0);
      ASSERT_EQ(chown(game.Data().c_str(), 65534, 65534), 0);
    }
    std::filesystem::permissions(
        game.Data(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                         std::filesystem::perms::others_read | std::filesystem::perms::others_exec |
                         std::filesystem::perms::group_read | std::filesystem::perms::group_exec);
    const std::string as_other =
        geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups --" : "";
    EXPECT_EQ(game.Run(soak::PlayInput(1, 1, 3, kPasses), kPasses, as_other), 0) << game.Output();
    std::filesystem::permissions(game.Data(), std::filesystem::perms::all);
    const std::string log = game.Log();
    if (!with_save) {
      EXPECT_EQ(CountOf(log, "\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab"), 1) << log;
      EXPECT_FALSE(std::filesystem::exists(game.Data() / "save.dat"));
    } else {
      EXPECT_EQ(game.Save(), soak::SortedSave());
    }
    EXPECT_EQ(game.Trace().size(), static_cast<size_t>(kPasses));
  }
}

}  // namespace
