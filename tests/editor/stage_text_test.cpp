// The stage source text shared by the builder and the editor: every shipped stage written back
// unchanged gives its text byte for byte, and edits written over a text keep what they left
// alone and always say exactly the edited stage.
#include "stage/stage_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so the round trip compares exactly the bytes on disk, with no line-ending
// translation; a file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Built placement i is taken to come from text placement i, and setting i from text setting i;
// built placements beyond the text's place lines get -1, the mark of a new line. For kSmall the
// three placements give {0, 1, 2}.
StageOrigins SameOrigins(const StageText& text, const StageData& data) {
  StageOrigins o;
  for (size_t i = 0; i < data.places.size(); ++i)
    o.places.push_back(i < text.places.size() ? static_cast<int>(i) : -1);
  for (size_t i = 0; i < data.settings.size(); ++i) o.settings.push_back(static_cast<int>(i));
  return o;
}

// The ASSERT_ checks here end only this helper, not the calling test, so a caller goes on with
// whatever was filled in.
void Load(const std::string& source, StageText* text, StageData* data) {
  StageTextError fault;
  ASSERT_TRUE(ParseStageText(source, text, &fault)) << fault.line << ": " << fault.what;
  ASSERT_TRUE(CompileStageText(*text, data, &fault)) << fault.what;
}

std::string Write(const StageText& text, const StageData& data, const StageOrigins& origins) {
  std::string out, error;
  EXPECT_TRUE(WriteStageText(text, data, origins, &out, &error)) << error;
  return out;
}

// Nine shipped texts must each come back exactly, and the count catches a stage file added or
// lost.
TEST(StageTextRoundTrip, EveryShippedStageIsWrittenBackByteForByte) {
  int stages = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(AWDN_SOURCE_DIR) / "content/stage")) {
    if (entry.path().extension() != ".stage") continue;
    ++stages;
    const std::string source = ReadAll(entry.path());
    StageText text;
    StageData data;
    Load(source, &text, &data);
    EXPECT_EQ(Write(text, data, SameOrigins(text, data)), source) << entry.path();
  }
  EXPECT_EQ(stages, 9);
}

// '.' has no legend line, yet the grown map below writes its all-zero tiles as '.'; the foe's
// blue=4 is the blue of tile (2,1), as the blue test shows.
const char kSmall[] =
    "; a small stage\n"
    "legend # block=2 ; ground\n"
    "legend ~ back=5\n"
    "set BGM a.mid ; music\n"
    "set BGSCSX 50\n"
    "place ev.rsc 0 0 ; start\n"
    "place hero.rsc 1 1 ; heroine\n"
    "place foe.rsc 2 1 blue=4 ; a foe\n"
    "map\n"
    "...\n"
    ".~.\n"
    "###\n"
    "end\n";

// Each test starts from kSmall compiled with matching origins, and must change data_ and origins_
// in step: an erase or insert in one list needs the same in the other so each index keeps naming
// the same line.
class StageTextEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    Load(kSmall, &text_, &data_);
    origins_ = SameOrigins(text_, data_);
  }
  // The written text compiles to the edited stage (the builder makes the same files).
  std::string WriteChecked() {
    std::string out = Write(text_, data_, origins_);
    StageText again;
    StageData check;
    Load(out, &again, &check);
    EXPECT_EQ(check, data_);
    return out;
  }
  StageText text_;
  StageData data_;
  StageOrigins origins_;
};

TEST_F(StageTextEdit, ANewTileGetsALegendLineAfterTheLastOne) {
  // Red 9 matches no legend line (only block=2 and back=5 exist), so the writer adds one after
  // "legend ~ back=5" with the symbol '!', and the top-left map cell becomes '!'.
  data_.red[data_.At(0, 0)] = 9;
  const std::string out = WriteChecked();
  EXPECT_NE(out.find("legend ~ back=5\nlegend ! block=9\n"), std::string::npos) << out;
  EXPECT_NE(out.find("map\n!..\n"), std::string::npos) << out;
}

TEST_F(StageTextEdit, AKnownTileReusesItsSymbol) {
  // Red 2 is what "legend # block=2" builds, so the middle of the top row is written as '#' and no
  // legend line is added.
  data_.red[data_.At(1, 0)] = 2;
  const std::string out = WriteChecked();
  EXPECT_NE(out.find("map\n.#.\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("legend !"), std::string::npos);
}

TEST_F(StageTextEdit, MovedAndDeletedPlacementsKeepTheOtherLinesAndComments) {
  data_.places[1].col = 0;  // the heroine moves
  // The heroine was index 1 before this erase; erasing index 0 from both lists leaves origins {1,
  // 2}, so the hero and foe lines keep their comments while the ev.rsc line is dropped.
  data_.places.erase(data_.places.begin());
  origins_.places.erase(origins_.places.begin());
  const std::string out = WriteChecked();
  EXPECT_EQ(out.find("ev.rsc"), std::string::npos);
  EXPECT_NE(out.find("place hero.rsc 0 1 ; heroine\nplace foe.rsc 2 1 blue=4 ; a foe\n"),
            std::string::npos)
      << out;
}

TEST_F(StageTextEdit, ANewPlacementFollowsTheOneBeforeIt) {
  // Origin -1 marks the inserted placement as new, so it is written right after the ev.rsc line,
  // and the blue of its tile (2,0) goes on its own line as blue=7.
  data_.places.insert(data_.places.begin() + 1, StagePlacement{"bat.rsc", 2, 0});
  origins_.places.insert(origins_.places.begin() + 1, -1);
  data_.blue[data_.At(2, 0)] = 7;
  const std::string out = WriteChecked();
  EXPECT_NE(out.find("place ev.rsc 0 0 ; start\nplace bat.rsc 2 0 blue=7\nplace hero.rsc"),
            std::string::npos)
      << out;
}

TEST_F(StageTextEdit, ChangedBlueOnAPlacedTileGoesOnItsPlaceLine) {
  // Tile (2,1) is the foe's, so its new blue is written as blue=11 on the foe line in place of
  // blue=4, comment kept.
  data_.blue[data_.At(2, 1)] = 11;
  const std::string out = WriteChecked();
  EXPECT_NE(out.find("place foe.rsc 2 1 blue=11 ; a foe\n"), std::string::npos) << out;
}

TEST_F(StageTextEdit, SettingsChangeInPlaceAndNewOnesFollowTheLast) {
  // The first setting keeps its line and comment with the new value, and the setting with origin
  // -1 is added after the last set line.
  data_.settings[0].value = "b.mid";
  data_.settings.push_back(StageSetting{"BGC_R", "30"});
  origins_.settings.push_back(-1);
  const std::string out = WriteChecked();
  EXPECT_NE(out.find("set BGM b.mid ; music\nset BGSCSX 50\nset BGC_R 30\n"), std::string::npos)
      << out;
}

// Old rows are filled out with the new empty tiles and new rows are whole: every row of the map
// has the same length.
TEST_F(StageTextEdit, AGrownMapKeepsItsRowsAndAddsWholeOnes) {
  // A 5x4 stage holding the old 3x3 tiles in its top-left corner; n is 5 * 4, and each At uses its
  // own stage's width, so old cell (x, y) keeps its column and row. The row "###" becomes "###.."
  // and a fourth row "....." is added.
  StageData bigger;
  bigger.width = 5, bigger.height = 4;
  const size_t n = 20;
  bigger.red.assign(n, 0), bigger.green.assign(n, 0), bigger.blue.assign(n, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      bigger.red[bigger.At(x, y)] = data_.red[data_.At(x, y)];
      bigger.green[bigger.At(x, y)] = data_.green[data_.At(x, y)];
      bigger.blue[bigger.At(x, y)] = data_.blue[data_.At(x, y)];
    }
  bigger.places = data_.places;
  bigger.settings = data_.settings;
  data_ = bigger;
  const std::string out = WriteChecked();
  EXPECT_NE(out.find("map\n.....\n.~...\n###..\n.....\nend\n"), std::string::npos) << out;
}

TEST_F(StageTextEdit, AReorderedListIsWrittenAsNewLinesInTheNewOrder) {
  std::swap(data_.places[0], data_.places[1]);
  std::swap(origins_.places[0], origins_.places[1]);
  WriteChecked();
}

// With an empty StageText and no origins every line is new; both non-zero tiles, red 1 and green
// 3, need legend symbols the writer picks, and the check shows the text builds the same stage.
TEST(StageTextWrite, ANewStageGetsAWholeText) {
  StageData data;
  data.width = 2, data.height = 1;
  data.red = {1, 0}, data.green = {0, 3}, data.blue = {0, 0};
  data.places = {StagePlacement{"player.rsc", 1, 0}};
  data.settings = {StageSetting{"BGC_R", "10"}};
  std::string out, error;
  ASSERT_TRUE(WriteStageText(StageText{}, data, StageOrigins{}, &out, &error)) << error;
  StageText text;
  StageData check;
  Load(out, &text, &check);
  EXPECT_EQ(check, data);
}

// A width of 513 is one past the 512 tiles a side that compiling allows, so writing is refused
// with a message.
TEST(StageTextWrite, AMapOutsideTheLimitsIsRefused) {
  StageData data;
  data.width = 513, data.height = 1;
  data.red.assign(513, 0), data.green = data.red, data.blue = data.red;
  std::string out, error;
  EXPECT_FALSE(WriteStageText(StageText{}, data, StageOrigins{}, &out, &error));
  EXPECT_FALSE(error.empty());
}

// The builder's messages, from the shared reader: line, column and what each starts with.
TEST(StageTextRead, FaultsNameTheirLineAndColumn) {
  struct Case {
    const char* text;
    int line, column;
    const char* what;
  };
  const Case cases[] = {
      {"legend ## block=1\n", 1, 8, "legend <one character> key=value..."},
      {"legend \xC3\xA9 block=1\n", 1, 8, "legend <one character> key=value..."},
      {"\nlegend # block=300\n", 2, 16, "channel values are 0..255"},
      {"legend # block=1 blue=x\n", 1, 23, "not an integer: \"x\""},
      {"legend # red=1\n", 1, 10, "unknown legend key red"},
      {"legend # block\n", 1, 10, "expected key=value: block"},
      {"place a.rsc x 1\n", 1, 13, "not an integer: \"x\""},
      {"place a.rsc 1\n", 1, 1, "place KIND COLUMN ROW [blue=N]"},
      {"place a.rsc 1 1 red=3\n", 1, 17, "expected blue=N"},
      {"  set BGC_R\n", 1, 3, "set KEY VALUE"},
      {"what\n", 1, 1, "expected legend, place, set or map, not \"what\""},
      {"\nmap\n...\n", 2, 1, "map without end"},
  };
  for (const Case& c : cases) {
    StageText text;
    StageTextError fault;
    EXPECT_FALSE(ParseStageText(c.text, &text, &fault)) << c.text;
    EXPECT_EQ(fault.line, c.line) << c.text;
    EXPECT_EQ(fault.column, c.column) << c.text;
    EXPECT_EQ(fault.what.rfind(c.what, 0), 0u) << c.text << " gave " << fault.what;
  }
}

// Faults found while turning the text into the files: map rows, tiles and placements.
TEST(StageTextCompile, FaultsNameTheirLineAndColumn) {
  struct Case {
    const char* text;
    int line, column;
    const char* what;
  };
  const Case cases[] = {
      {"legend # block=1\nmap\n###\n#Q#\nend\n", 4, 2, "map character without legend: Q"},
      {"legend # block=1\nmap\n###\n##\nend\n", 4, 3,
       "map row 1 is 2 characters long, the first row 3 (1 missing"},
      {"legend # block=1\nmap\n###\n####\nend\n", 4, 4,
       "map row 1 is 4 characters long, the first row 3 (1 too many"},
      {"map\n#\xC3\xA9\nend\n", 2, 2, "map rows are ASCII characters only"},
      {"legend # block=1\n\nplace a.rsc 1 3\nmap\n###\n###\nend\n", 3, 7,
       "placement outside the map: a.rsc at column 1, row 3 (the map has columns 0..2 and rows "
       "0..1)"},
      {"legend # block=1\nmap\nend\n", 2, 1, "the map must be 1..512 tiles on each side"},
      {"legend # block=1\n", 0, 1, "the map must be 1..512 tiles on each side"},
  };
  for (const Case& c : cases) {
    StageText text;
    StageData data;
    StageTextError fault;
    ASSERT_TRUE(ParseStageText(c.text, &text, &fault)) << c.text << ": " << fault.what;
    EXPECT_FALSE(CompileStageText(text, &data, &fault)) << c.text;
    EXPECT_EQ(fault.line, c.line) << c.text;
    EXPECT_EQ(fault.column, c.column) << c.text;
    EXPECT_EQ(fault.what.rfind(c.what, 0), 0u) << c.text << " gave " << fault.what;
  }
}

// Every built placement, setting and map row knows its source line and column, legend place=
// symbols included, in the order of the built files.
TEST(StageTextCompile, TheSourceOfEveryBuiltLine) {
  const char* text =
      "; a stage\nlegend # block=1\nlegend e place=e.rsc\n  place p.rsc 0 0\nset BGC_R 3\n"
      "map\n#e#\n#.e\nend\n set BGC_G 4\n";
  StageText st;
  StageData data;
  StageSource source;
  StageTextError fault;
  ASSERT_TRUE(ParseStageText(text, &st, &fault) && CompileStageText(st, &data, &fault, &source))
      << fault.what;
  ASSERT_EQ(data.places.size(), 3u);
  EXPECT_EQ(data.places[1], (StagePlacement{"e.rsc", 1, 0}));
  EXPECT_EQ(data.places[2], (StagePlacement{"e.rsc", 2, 1}));
  auto pairs = [](const std::vector<StageSourceAt>& at) {
    std::vector<std::pair<int, int>> out;
    for (const StageSourceAt& a : at) out.emplace_back(a.line, a.column);
    return out;
  };
  using Pairs = std::vector<std::pair<int, int>>;
  EXPECT_EQ(pairs(source.places), (Pairs{{4, 9}, {7, 2}, {8, 3}}));
  EXPECT_EQ(pairs(source.settings), (Pairs{{5, 5}, {10, 6}}));
  EXPECT_EQ(pairs(source.rows), (Pairs{{7, 1}, {8, 1}}));
}

}  // namespace
