// `awdn --check-data` run by the game binary on the built data folder (clean) and on copies of
// it with one fault each: the message expected for the fault, the problem and warning counts
// of the summary and the exit code.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "kit/kit.h"

namespace {

namespace fs = std::filesystem;

// Every test reads and copies this folder, so the binary must have been built with its data; the
// fixture's SetUp skips the tests when the folder's stage 0_0 map is absent.
fs::path BuiltData() {
  return fs::path(AWDN_BINARY_DIR) / "game" / "data";
}

// The buffer has one byte more than the UTF-8 text, which is room enough because CP932 never takes
// more bytes for a character than UTF-8 does. Returning through c_str() cuts the string at the
// first NUL and drops the unused zero tail.
std::string Cp932(const std::string& utf8) {
  std::string out(utf8.size() + 1, '\0');
  Utf8ToCp932(utf8.c_str(), out.data(), static_cast<int>(out.size()));
  return out.c_str();
}

// Counts what getline yields, so a last line without a newline still counts as a line.
int CountLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

// Appends UTF-8 text as CP932; returns the number of the first line appended.
int AppendCp932(const fs::path& path, const std::string& utf8) {
  // The first appended line is numbered one past the current count. This holds only while the file
  // ends with a newline; otherwise the appended text would continue the last line.
  const int first = CountLines(path) + 1;
  std::ofstream(path, std::ios::binary | std::ios::app) << Cp932(utf8);
  return first;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The whole file is read before it is rewritten, and the reader is closed before WriteBytes
// truncates the same path. Every kept line gets a "\n", even a last line that had none.
void RemoveLinesWith(const fs::path& path, const std::string& needle) {
  std::ifstream in(path, std::ios::binary);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.find(needle) == std::string::npos) kept += line + "\n";
  }
  in.close();
  WriteBytes(path, kept);
}

// A stage is the three files of one name, so all three are renamed together.
void MoveStage(const fs::path& data, const std::string& from, const std::string& to) {
  for (const char* ext : {".bmp", ".myc", ".mys"}) {
    fs::rename(data / "stage" / (from + ext), data / "stage" / (to + ext));
  }
}

// A 24-bit BMP of w x h black pixels.
std::string Bmp(int w, int h) {
  // Rows of a BMP are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, padded to 16;
  // a width of 600 gives 1800, already a multiple of 4.
  const int row = (w * 3 + 3) / 4 * 4;
  const int size = 54 + row * h;
  std::string b(static_cast<size_t>(size), '\0');
  auto put32 = [&](int at, int v) {
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(at + i)] = static_cast<char>(v >> (8 * i));
  };
  // The header is the 14-byte file header plus the 40-byte info header, so the pixels start at
  // byte 54. The width and height sit at offsets 18 and 22, the plane count at 26 and the bit
  // depth at 28. The pixel bytes stay zero, which is black.
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  b[26] = 1;
  b[28] = 24;
  put32(34, row * h);
  return b;
}

// A format 0 MIDI file, 96 ticks a quarter: one note of a quarter, then the loop mark
// (controller 111) at the very end.
std::string MidiWithLoopMarkAtTheEnd() {
  const std::string track = std::string("\x00\x90\x3c\x64", 4) +
                            std::string("\x60\x80\x3c\x00", 4) +
                            std::string("\x00\xb0\x6f\x00", 4) + std::string("\x00\xff\x2f\x00", 4);
  // Only the last byte of the four-byte big-endian track length is set, so this holds only while
  // the track is under 256 bytes; here it is 16.
  std::string smf("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14);
  smf += "MTrk";
  smf += std::string("\x00\x00\x00", 3) + static_cast<char>(track.size());
  return smf + track;
}

struct Result {
  int exit_code;
  std::string out;
};

Result RunCheck(const fs::path& folder) {
  // The check runs with the copy's root as working directory, so it reads that copy's data folder.
  // Stdout goes to out.txt in the same root and stderr is dropped. An exit by signal gives an exit
  // code of -1.
  const std::string command = "cd '" + folder.string() +
                              "' && '" AWDN_BINARY_DIR "/awdn' --check-data > out.txt 2>/dev/null";
  const int status = std::system(command.c_str());
  return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(folder / "out.txt")};
}

// A scratch copy of the built data folder.
fs::path CopyOfBuiltData() {
  // mkdtemp fills in the X's of the array in place, so the pattern must be a writable array, not a
  // literal.
  char pattern[] = "/tmp/awdn-check-data-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  fs::copy(BuiltData(), dir / "data", fs::copy_options::recursive);
  // Every copy starts without save.dat; only the SaveFileOfTheWrongSize fault writes one.
  fs::remove(dir / "data" / "save.dat");
  return dir;
}

// Summary(1, 0) gives "check-data: 1 problem, 0 warnings ". The trailing space keeps "1 warning "
// from matching the start of "1 warnings", whatever follows in the real summary.
std::string Summary(int problems, int warnings) {
  return "check-data: " + std::to_string(problems) +
         (problems == 1 ? " problem, " : " problems, ") + std::to_string(warnings) +
         (warnings == 1 ? " warning " : " warnings ");
}

class CheckDataTool : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(BuiltData() / "stage" / "0_0.bmp")) GTEST_SKIP() << "no built data folder";
  }
};

// The summary must be the first line of the output (rfind at position 0), and the stage count must
// be exactly 9.
TEST_F(CheckDataTool, TheShippedDataIsClean) {
  const fs::path dir = CopyOfBuiltData();
  const Result result = RunCheck(dir);
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(result.out.rfind(Summary(0, 0), 0), 0u) << result.out;
  EXPECT_NE(result.out.find(" 9 stages, "), std::string::npos) << result.out;
  fs::remove_all(dir);
}

// One fault: it changes the copied data folder and gives the line the checker must print.
struct Fault {
  // Used as the test name by the INSTANTIATE_TEST_SUITE_P call below, so each must be unique and a
  // valid test-name identifier.
  const char* name;
  // Runs on the copy's data folder before the check. It returns the start of the one output line
  // the checker must print for this fault.
  std::function<std::string(const fs::path& data)> make;
  // Also decides the expected exit code: 1 when this is above zero, 0 when the fault gives only
  // warnings.
  int problems;
  int warnings;
};

const Fault kFaults[] = {
    {"UnknownScriptWord",
     [](const fs::path& d) {
       // The +1 skips the "#script 98" line: the faulty word is on the second appended line.
       const int line = AppendCp932(d / "chr" / "marker.rsc", "#script 98\n謎\n#end\n") + 1;
       return "./data/chr/marker.rsc:" + std::to_string(line) +
              ": [./data/chr/marker.rsc][謎][";  // reported once, not once per level
     },
     1, 0},
    {"ScriptFaultOnlyAtAHarderLevel",
     [](const fs::path& d) {
       const int line = AppendCp932(d / "chrg" / "en_bat.rsc", "#script 98\n待機 (2)\n#end\n") + 1;
       // The bad line is appended to the chrg copy of en_bat.rsc, so the report names that file
       // and not the chr base.
       return "./data/chrg/en_bat.rsc:" + std::to_string(line) + ": [./data/chrg/en_bat.rsc][(2][";
     },
     1, 0},
    {"CommandWithTooFewArguments",
     [](const fs::path& d) {
       const int line =
           AppendCp932(d / "chr" / "marker.rsc", "#script 95\n画像矩形設定(5)\n#end\n") + 1;
       // The existing comment says this message appears once. The test below demands exactly one
       // line with this start, so a report for each level would fail it.
       return "./data/chr/marker.rsc:" + std::to_string(line) +
              ": 画像矩形設定 takes 2 arguments, not 1 — they are: column and row; row is missing "
              "and reads 0";  // reported once, not once per level
     },
     1, 0},
    {"MoveToAScriptTheKindLacks",
     [](const fs::path& d) {
       const int line =
           AppendCp932(d / "chr" / "marker.rsc", "#script 94\nタスク移動(93)\n#end\n") + 1;
       return "./data/chr/marker.rsc:" + std::to_string(line) +
              ": タスク移動 to script 93: marker.rsc has no \"#script 93\"";
     },
     1, 0},
    {"LevelFileMovesToAScriptItLacks",
     [](const fs::path& d) {
       const int line =
           AppendCp932(d / "chrh" / "en_bat.rsc", "#script 90\nタスク移動(89)\n#end\n") + 1;
       // The level file's own line is reported, even though the chr base of en_bat.rsc is left
       // unchanged.
       return "./data/chrh/en_bat.rsc:" + std::to_string(line) +
              ": タスク移動 to script 89: en_bat.rsc has no \"#script 89\"";
     },
     1, 0},
    {"AnotherKindsScriptMissingOnlyAtAHarderLevel",
     [](const fs::path& d) {
       AppendCp932(d / "chr" / "en_bat.rsc", "#script 88\n#end\n");  // chrh and chrg lack it
       // Script 88 is appended only to the chr base of en_bat.rsc just above. A start of a task in
       // it therefore fails only at the levels whose files lack it, which gives two problems.
       const int line = AppendCp932(d / "chr" / "marker.rsc",
                                    "#script 89\nキャラ指定タスク起動(88, en_bat.rsc)\n#end\n") +
                        1;
       return "./data/chr/marker.rsc:" + std::to_string(line) +
              ": キャラ指定タスク起動 to script 88: en_bat.rsc has no \"#script 88\" — the task "
              "would run commands of another script or kind instead (at level HARD only)";
     },
     2, 0},  // once for HARD, once for GOD
    {"LastScriptWithoutEnd",
     [](const fs::path& d) {
       // No +1: the report points at the "#script 92" line itself, the first appended line.
       const int line = AppendCp932(d / "chr" / "marker.rsc", "#script 92\n待機(1)\n");
       return "./data/chr/marker.rsc:" + std::to_string(line) +
              ": #script 92 has no #end — the file ends inside it";
     },
     1, 0},
    {"MissingClosingBracket",
     [](const fs::path& d) {
       const int line = AppendCp932(d / "chr" / "marker.rsc", "#script 91\n待機(3\n#end\n") + 1;
       return "./data/chr/marker.rsc:" + std::to_string(line) +
              ": unbalanced brackets: 1 '(' and 0 ')'";
     },
     1, 0},
    {"LevelFileWithoutABaseFile",
     [](const fs::path& d) {
       // A chrh file with no chr file of the same name: the report has no line number, and it
       // counts as a warning, not a problem.
       WriteBytes(d / "chrh" / "extra.rsc", "#script 0\n#end\n");
       return std::string(
           "./data/chrh/extra.rsc: warning: never read: the kinds come from "
           "data/chr, and it has no file of this name");
     },
     0, 1},
    {"ImageCellOutsideItsSheet",
     [](const fs::path& d) {
       const int line =
           AppendCp932(d / "chr" / "marker.rsc",
                       "#script 97\n画像ID設定(shot.png)\n画像矩形設定(20, 3)\n#end\n");
       // line + 2 is the third appended line, the one with the cell. The existing message gives
       // the sheet as 16 x 16 cells, so column 20 lies outside it.
       return "./data/chr/marker.rsc:" + std::to_string(line + 2) +
              ": warning: image cell (20, 3) is outside data/img/shot.png (16 x 16 cells); nothing "
              "is drawn there";
     },
     0, 1},
    {"UnknownKindPlaced",
     [](const fs::path& d) {
       // For placement and setting files the appended line is the faulty one, so no offset is
       // added.
       const int line = AppendCp932(d / "stage" / "0_1.myc", "nosuch.rsc:3:4\n");
       return "data/stage/0_1.myc:" + std::to_string(line) +
              ": unknown character kind \"nosuch.rsc\": data/chr has no file of this name";
     },
     1, 0},
    // With the content folder present, the builder's source map names the .stage line too.
    {"PlacementNamesItsSourceLine",
     [](const fs::path& d) {
       const int line = AppendCp932(d / "stage" / "0_1.myc", "nosuch.rsc:3:4\n");
       // d.parent_path() is the scratch root, so content/ sits beside data/ as the source map's
       // ../../ path expects from data/stage.
       fs::create_directories(d.parent_path() / "content" / "stage");
       WriteBytes(d.parent_path() / "content" / "stage" / "0_1.stage", "place nosuch.rsc 3 4\n");
       AppendCp932(d / "stage" / "0_1.source",
                   "source ../../content/stage/0_1.stage\nshown content/stage/0_1.stage\nmyc " +
                       std::to_string(line) + " 77 7\n");
       return "data/stage/0_1.myc:" + std::to_string(line) +
              " (content/stage/0_1.stage:77): unknown character kind \"nosuch.rsc\"";
     },
     1, 0},
    {"SettingNamesItsSourceLine",
     [](const fs::path& d) {
       const int line = AppendCp932(d / "stage" / "0_2.mys", "BGM Nowhere.mid\n");
       fs::create_directories(d.parent_path() / "content" / "stage");
       WriteBytes(d.parent_path() / "content" / "stage" / "0_2.stage", "set BGM Nowhere.mid\n");
       WriteBytes(d / "stage" / "0_2.source",
                  "source ../../content/stage/0_2.stage\nshown content/stage/0_2.stage\nmys " +
                      std::to_string(line) + " 31 5\n");
       return "data/stage/0_2.mys:" + std::to_string(line) +
              " (content/stage/0_2.stage:31): BGM names \"Nowhere.mid\"";
     },
     1, 0},
    {"NoSourceLineWhenTheSourceIsGone",
     [](const fs::path& d) {
       const int line = AppendCp932(d / "stage" / "0_1.myc", "nosuch.rsc:3:4\n");
       // The source map is written, but no content/stage/0_1.stage exists, so the report must
       // leave out the bracketed source line.
       WriteBytes(d / "stage" / "0_1.source",
                  "source ../../content/stage/0_1.stage\nshown content/stage/0_1.stage\nmyc " +
                      std::to_string(line) + " 77 7\n");
       return "data/stage/0_1.myc:" + std::to_string(line) +
              ": unknown character kind \"nosuch.rsc\"";
     },
     1, 0},
    {"PlacedKindWithoutScriptZero",
     [](const fs::path& d) {
       // A new kind whose only script is 1. Placing it is a problem because a placed character
       // starts at script 0.
       WriteBytes(d / "chr" / "zz_idle.rsc", "#script 1\n#end\n");
       const int line = AppendCp932(d / "stage" / "0_1.myc", "zz_idle.rsc:3:4\n");
       return "data/stage/0_1.myc:" + std::to_string(line) +
              ": zz_idle.rsc has no \"#script 0\", which a placed character runs first";
     },
     1, 0},
    {"PlacementColumnNotANumber",
     [](const fs::path& d) {
       const int line = AppendCp932(d / "stage" / "0_1.myc", "en_bat.rsc:x:4\n");
       return "data/stage/0_1.myc:" + std::to_string(line) +
              ": column \"x\" is not a number; the game reads 0";
     },
     1, 0},
    {"PlacementOutsideTheMap",
     [](const fs::path& d) {
       const int line = AppendCp932(d / "stage" / "0_0.myc", "en_bat.rsc:5:400\n");
       return "data/stage/0_0.myc:" + std::to_string(line) + ": warning: tile (5, 400) is outside";
     },
     0, 1},
    {"PlacementLineTooLong",
     [](const fs::path& d) {
       // The prefix "en_bat.rsc:3:4 " is 15 bytes, so with 130 more the line is 145 bytes, above
       // the 127 of the message.
       const int line =
           AppendCp932(d / "stage" / "0_1.myc", "en_bat.rsc:3:4 " + std::string(130, 'x') + "\n");
       return "data/stage/0_1.myc:" + std::to_string(line) +
              ": longer than 127 bytes; the loader cuts the rest";
     },
     1, 0},
    {"TooManyPlacements",
     [](const fs::path& d) {
       const int first = CountLines(d / "stage" / "0_1.myc") + 1;
       std::string lines;
       for (int i = first; i <= 1001; ++i) lines += "marker.rsc:3:4\n";
       AppendCp932(d / "stage" / "0_1.myc", lines);
       return std::string(
           "data/stage/0_1.myc:1001: the character table holds 1000; this line and "
           "the ones after it are skipped");
     },
     1, 0},
    {"UnknownSettingKey",
     [](const fs::path& d) {
       const int line = AppendCp932(d / "stage" / "0_1.mys", "BGSCROLL 20\n");
       return "data/stage/0_1.mys:" + std::to_string(line) +
              ": unknown setting \"BGSCROLL\"; the game ignores the line";
     },
     1, 0},
    {"SettingWithoutAValue",
     [](const fs::path& d) {
       const int line = AppendCp932(d / "stage" / "0_1.mys", "BGC_R\n");
       return "data/stage/0_1.mys:" + std::to_string(line) +
              ": BGC_R has no value; the game ignores the line";
     },
     1, 0},
    {"SettingNotANumber",
     [](const fs::path& d) {
       const int line = AppendCp932(d / "stage" / "0_1.mys", "BGSCSX fast\n");
       return "data/stage/0_1.mys:" + std::to_string(line) +
              ": BGSCSX \"fast\" is not a number; the game reads 0";
     },
     1, 0},
    {"ColourOutOfRange",
     [](const fs::path& d) {
       // 300 is above the 255 limit the message states; that is a warning, not a problem.
       const int line = AppendCp932(d / "stage" / "0_1.mys", "BGC_G 300\n");
       return "data/stage/0_1.mys:" + std::to_string(line) +
              ": warning: BGC_G 300 is outside the colour range 0..255";
     },
     0, 1},
    {"MusicFileMissing",
     [](const fs::path& d) {
       const int line = AppendCp932(d / "stage" / "0_2.mys", "BGM Nowhere.mid\n");
       return "data/stage/0_2.mys:" + std::to_string(line) +
              ": BGM names \"Nowhere.mid\", which is not in data/bgm";
     },
     1, 0},
    {"BackgroundNameRefused",
     [](const fs::path& d) {
       const int line = AppendCp932(d / "stage" / "0_2.mys", "BACK ../img/title.png\n");
       return "data/stage/0_2.mys:" + std::to_string(line) +
              ": BACK \"../img/title.png\" is refused: not a plain file name in data/back";
     },
     1, 0},
    {"BackgroundNotAnImage",
     [](const fs::path& d) {
       // The stage's settings line is not what is reported: the message names the image file that
       // BACK2 points at.
       WriteBytes(d / "back" / "broken.png", "not a picture");
       AppendCp932(d / "stage" / "0_2.mys", "BACK2 broken.png\n");
       return std::string(
           "data/back/broken.png: cannot be decoded: the game reads PNG or BMP "
           "files of 1..4096 pixels a side");
     },
     1, 0},
    {"PlacementFileMissing",
     [](const fs::path& d) {
       fs::remove(d / "stage" / "1_0.myc");
       return std::string("data/stage/1_0.myc: missing; the stage would have no characters");
     },
     1, 0},
    {"SettingsFileMissing",
     [](const fs::path& d) {
       fs::remove(d / "stage" / "1_0.mys");
       return std::string(
           "data/stage/1_0.mys: missing; the stage would keep the previous stage's settings");
     },
     1, 0},
    // The map, empty as well as too wide, also leaves the heroine nowhere to stand: the reach
    // check's problem is the second.
    {"MapTooLarge",
     [](const fs::path& d) {
       // 600 columns is over the 512 the message allows. The existing comment explains the second
       // problem.
       WriteBytes(d / "stage" / "2_1.bmp", Bmp(600, 40));
       return std::string(
           "data/stage/2_1.bmp: the map is 600 x 40 tiles; only 512 x 512 fit and "
           "the rest is cut");
     },
     2, 0},
    {"MapUnreadable",
     [](const fs::path& d) {
       WriteBytes(d / "stage" / "2_1.bmp", "BM not really");
       return std::string(
           "data/stage/2_1.bmp: cannot be read as a map: the game reads PNG or BMP "
           "files of up to 4096 pixels a side");
     },
     1, 0},
    {"GapInAWorldsStages",
     [](const fs::path& d) {
       // Renaming 1_2 to 1_4 leaves a hole at 1_3 in world 1.
       MoveStage(d, "1_2", "1_4");
       return std::string(
           "data/stage/1_4.bmp: stage 1_3 is missing, so this stage is never reached");
     },
     1, 0},
    {"WorldWithoutStages",
     [](const fs::path& d) {
       // s + 1 drops the world digit, so "1_0" becomes "3" + "_0" = "3_0". World 1 is emptied, and
       // its stages move to world 3 in the same order.
       for (const char* s : {"1_0", "1_1", "1_2"}) MoveStage(d, s, std::string("3") + (s + 1));
       return std::string(
           "data/stage: world 1 has no stages, so playing through never reaches world 2");
     },
     1, 0},
    {"FirstStageMissing",
     [](const fs::path& d) {
       MoveStage(d, "0_0", "7_0");
       // 0_1 and 0_2 lose their start too, and world 7 follows no world 6.
       return std::string("data/stage/0_0.bmp: missing; every game starts at stage 0_0");
     },
     3, 0},
    {"StageWithoutGoal",
     [](const fs::path& d) {
       // Every placement line that names the goal kind is removed; the check finds no other goal,
       // and that is only a warning.
       RemoveLinesWith(d / "stage" / "0_1.myc", "ev_goal.rsc");
       return std::string(
           "data/stage/0_1.myc: warning: no goal or boss arena: no script of what is placed here "
           "runs \"ステージクリア\", \"ワールドクリア\" or \"ゲームクリア\"");
     },
     0, 1},
    {"StageWithoutHeroine",
     [](const fs::path& d) {
       RemoveLinesWith(d / "stage" / "0_1.myc", "player.rsc");
       return std::string(
           "data/stage/0_1.myc: warning: no heroine start: no script of what "
           "is placed here runs \"プレイヤー登録\"");
     },
     0, 1},
    {"SheetTooSmall",
     [](const fs::path& d) {
       // An image of another size is copied over shot.png. The message gives 384 x 384 for it
       // against the 512 x 512 a 16 x 16 sheet of 32-pixel cells needs.
       fs::copy_file(d / "img" / "fontb.png", d / "img" / "shot.png",
                     fs::copy_options::overwrite_existing);
       return std::string(
           "data/img/shot.png: 384 x 384 pixels; the game cuts 16 x 16 cells of 32 "
           "x 32 from it, which needs 512 x 512");
     },
     1, 0},
    {"SheetNotDecodable",
     [](const fs::path& d) {
       // Only the first 100 bytes of the real image are kept, so it has a valid start but cannot
       // be decoded.
       const std::string png = ReadAll(d / "img" / "player.png");
       WriteBytes(d / "img" / "player.png", png.substr(0, 100));
       return std::string(
           "data/img/player.png: cannot be decoded: the game reads PNG or BMP files "
           "of 1..4096 pixels a side");
     },
     1, 0},
    {"SingleImageMissing",
     [](const fs::path& d) {
       fs::remove(d / "img" / "gameover.png");
       return std::string("data/img/gameover.png: missing");
     },
     1, 0},
    {"SoundMissing",
     [](const fs::path& d) {
       fs::remove(d / "sound" / "銃.wav");
       return std::string(
           "data/sound/銃.wav: missing; it is sound 3, which scripts name by its file name");
     },
     1, 0},
    {"SoundNotAWav",
     [](const fs::path& d) {
       WriteBytes(d / "sound" / "爆発.wav", "RIFF....WAVEjunk");
       return std::string("data/sound/爆発.wav: cannot be decoded as a WAV file");
     },
     1, 0},
    {"MusicNotAMidiFile",
     [](const fs::path& d) {
       WriteBytes(d / "bgm" / "Broken.mid", "RIFF is not a MIDI file");
       return std::string("data/bgm/Broken.mid: cannot be played: not a Standard MIDI File");
     },
     1, 0},
    {"MusicLoopMarkAtTheEnd",
     [](const fs::path& d) {
       WriteBytes(d / "bgm" / "Loop.mid", MidiWithLoopMarkAtTheEnd());
       return std::string(
           "data/bgm/Loop.mid: the loop mark (controller 111) is at the song's "
           "end, so the song stops instead of repeating");
     },
     1, 0},
    {"TitleMusicMissing",
     [](const fs::path& d) {
       fs::remove(d / "bgm" / "AshenWardenTheme.mid");
       return std::string("data/bgm/AshenWardenTheme.mid: missing; the title plays it");
     },
     1, 0},
    {"SaveFileOfTheWrongSize",
     [](const fs::path& d) {
       // 100 bytes against the 480 the message names for the rankings. Every copy starts without
       // save.dat, so this is the only save the check sees.
       WriteBytes(d / "save.dat", std::string(100, '\0'));
       return std::string(
           "data/save.dat: 100 bytes; the three rankings are 480 bytes, so the game "
           "reads only part of them");
     },
     1, 0},
};

// Inherits CheckDataTool's SetUp, so every fault case is skipped when the built data folder is
// absent.
class BrokenDataFolder : public CheckDataTool, public ::testing::WithParamInterface<Fault> {};

TEST_P(BrokenDataFolder, PrintsTheFaultWithItsFileAndLine) {
  const Fault& fault = GetParam();
  const fs::path dir = CopyOfBuiltData();
  const std::string expected = fault.make(dir / "data");
  const Result result = RunCheck(dir);
  // Warnings alone leave the exit code at 0; any problem makes it 1.
  EXPECT_EQ(result.exit_code, fault.problems > 0 ? 1 : 0) << result.out;
  std::istringstream lines(result.out);
  int matching = 0;
  // Counts output lines that start with the expected text. The count must be exactly one, which
  // catches a message that is missing and one that is repeated, for example once per difficulty
  // level.
  for (std::string line; std::getline(lines, line);) matching += line.rfind(expected, 0) == 0;
  EXPECT_EQ(matching, 1) << "expected a line starting with:\n"
                         << expected << "\ngot:\n"
                         << result.out;
  // The summary must agree with the counts of the fault, so a fault that also sets off other
  // messages fails here.
  EXPECT_NE(result.out.find(Summary(fault.problems, fault.warnings)), std::string::npos)
      << result.out;
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(OneFaultEach, BrokenDataFolder, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
