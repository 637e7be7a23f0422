// The editor's model in the process: every shipped stage opened and saved unchanged gives its
// four files and its source map byte for byte (from the source text, and from the data files
// alone, which drops the source map); undo and
// redo over hundreds of steps; a save that cannot write leaves the old files whole and says so.
#include "editor/editor.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/editor_internal.h"
#include "kit/kit.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The tiles and placement count of the edited stage, kept on the heap (the stage is large).
struct Snapshot {
  std::vector<EdTile> tiles;
  int32_t width, height, places;
  bool operator==(const Snapshot&) const = default;
};
Snapshot Take() {
  return Snapshot{std::vector<EdTile>(ed_stage.tiles, ed_stage.tiles + kEdSide * kEdSide),
                  ed_stage.width, ed_stage.height, ed_stage.place_count};
}

// The source map of a text in content/stage as the builder writes it into data/stage.
std::string SourceMap(const std::string& name, const std::string& source) {
  StageText text;
  StageData data;
  StageSource from;
  StageTextError fault;
  EXPECT_TRUE(ParseStageText(source, &text, &fault) &&
              CompileStageText(text, &data, &fault, &from));
  return StageSourceMapText("../../content/stage/" + name, "content/stage/" + name, from);
}

std::string Cp932(const std::string& utf8) {
  std::string out(utf8.size() * 2 + 16, '\0');
  Utf8ToCp932(utf8.c_str(), out.data(), static_cast<int>(out.size()));
  return out.c_str();
}

// A game folder with data/stage made from the shipped texts as the builder makes it, and a
// content/stage copy.
class EditorModel : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/awdn-editor-XXXXXX";
    dir_ = mkdtemp(pattern);
    fs::create_directories(dir_ / "data/stage");
    fs::create_directories(dir_ / "content/stage");
    for (const auto& e : fs::directory_iterator(fs::path(AWDN_SOURCE_DIR) / "content/stage")) {
      const std::string source = ReadAll(e.path());
      StageText text;
      StageData data;
      StageTextError fault;
      ASSERT_TRUE(ParseStageText(source, &text, &fault) && CompileStageText(text, &data, &fault));
      const std::string stem = e.path().stem().string();
      const std::vector<uint8_t> bmp = StageBmpBytes(data);
      WriteAll(dir_ / "data/stage" / (stem + ".bmp"), std::string(bmp.begin(), bmp.end()));
      WriteAll(dir_ / "data/stage" / (stem + ".myc"), Cp932(StageMycText(data)));
      WriteAll(dir_ / "data/stage" / (stem + ".mys"), Cp932(StageMysText(data)));
      WriteAll(dir_ / "data/stage" / (stem + ".source"),
               SourceMap(e.path().filename().string(), source));
      fs::copy_file(e.path(), dir_ / "content/stage" / e.path().filename());
      stems_.push_back(stem);
    }
    old_ = fs::current_path();
    fs::current_path(dir_);
    CloseLog();  // the log of an earlier fixture's folder, which is gone
  }
  void TearDown() override {
    CloseLog();
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  static std::vector<std::string> Files(const std::string& stem, bool text) {
    std::vector<std::string> out;
    for (const char* ext : {".bmp", ".myc", ".mys"}) out.push_back("data/stage/" + stem + ext);
    if (text) out.push_back("content/stage/" + stem + ".stage");
    if (text) out.push_back("data/stage/" + stem + ".source");
    return out;
  }
  void Open(const std::string& stem) {
    ASSERT_TRUE(OpenEditor(stem.c_str()));
    EdLoadStage();
    EdClearHistory();
  }
  fs::path dir_, old_;
  std::vector<std::string> stems_;
};

TEST_F(EditorModel, EveryShippedStageSavesUnchangedByteForByte) {
  ASSERT_EQ(stems_.size(), 9u);
  for (bool with_text : {true, false}) {
    if (!with_text) fs::rename("content", "content-away");
    for (const std::string& stem : stems_) {
      std::vector<std::string> before;
      for (const std::string& f : Files(stem, with_text)) before.push_back(ReadAll(f));
      Open(stem);
      ASSERT_TRUE(EdSave()) << stem;
      const std::vector<std::string> files = Files(stem, with_text);
      for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadAll(files[i]), before[i]) << files[i] << (with_text ? "" : " (data only)");
      // without the text the source map no longer names the lines of the files
      EXPECT_EQ(fs::exists("data/stage/" + stem + ".source"), with_text) << stem;
    }
  }
}

TEST_F(EditorModel, UndoAndRedoCoverThreeHundredSteps) {
  Open("0_0");
  const Snapshot before = Take();
  for (int i = 0; i < 300; ++i) {
    EdBeginStep();
    EdSetTile(1 + i % 100, 2 + i / 100, EdTile{7, 0, 0});
    if (i % 50 == 0) EdInsertPlace(ed_stage.place_count, EdPlace{"en_bat.rsc", i % 100, 3, -1});
    EdEndStep();
  }
  const Snapshot after = Take();
  EXPECT_EQ(EdUndoSteps(), 300);
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(EdUndo()) << i;
  EXPECT_FALSE(EdUndo());
  EXPECT_TRUE(Take() == before);
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(EdRedo());
  EXPECT_TRUE(Take() == after);
}

TEST_F(EditorModel, ResizeUndoesWithTheTilesAndPlacementsItCut) {
  Open("0_0");
  const Snapshot before = Take();
  EdBeginStep();
  EdResize(50, 12);
  EdEndStep();
  EXPECT_EQ(ed_stage.width, 50);
  EXPECT_LT(ed_stage.place_count, before.places);
  for (int32_t i = 0; i < ed_stage.place_count; ++i) EXPECT_LT(ed_stage.places[i].col, 50);
  EdBeginStep();
  EdResize(130, 25);
  EdEndStep();
  EXPECT_EQ(EdTileAt(60, 5).red, 0);  // grown back empty
  EXPECT_TRUE(EdUndo());
  EXPECT_TRUE(EdUndo());
  EXPECT_TRUE(Take() == before);
}

TEST_F(EditorModel, EditsSavedAreWhatTheTextBuildsTo) {
  Open("1_1");
  EdBeginStep();
  EdSetTile(5, 5, EdTile{9, 3, 0});
  EdSetTile(6, 5, EdTile{77, 0, 0});  // a cell no legend line names
  EdInsertPlace(1, EdPlace{"en_bat.rsc", 6, 4, -1});
  EdSetTile(6, 4, EdTile{0, 0, 12});
  EdErasePlace(5);
  EdSetSetting("BGC_R", "99");
  EdEndStep();
  ASSERT_TRUE(EdSave());
  StageText text;
  StageData built;
  StageTextError fault;
  ASSERT_TRUE(ParseStageText(ReadAll("content/stage/1_1.stage"), &text, &fault) &&
              CompileStageText(text, &built, &fault));
  const std::vector<uint8_t> bmp = StageBmpBytes(built);
  EXPECT_EQ(ReadAll("data/stage/1_1.bmp"), std::string(bmp.begin(), bmp.end()));
  EXPECT_EQ(ReadAll("data/stage/1_1.myc"), Cp932(StageMycText(built)));
  EXPECT_EQ(ReadAll("data/stage/1_1.mys"), Cp932(StageMysText(built)));
  EXPECT_EQ(ReadAll("data/stage/1_1.source"),
            SourceMap("1_1.stage", ReadAll("content/stage/1_1.stage")));
  EXPECT_EQ(built.blue[built.At(6, 4)], 12);
  EXPECT_EQ(built.places[1], (StagePlacement{"en_bat.rsc", 6, 4}));
}

TEST_F(EditorModel, AFailedSaveSaysSoAndLosesNothing) {
  Open("0_0");
  std::vector<std::string> before;
  for (const std::string& f : Files("0_0", true)) before.push_back(ReadAll(f));
  EdBeginStep();
  EdSetTile(3, 3, EdTile{5, 0, 0});
  EdEndStep();
  // A file-size limit stops every write, even root's: the first temporary file cannot be
  // written whole.
  WriteAll("awdn.log", "");
  struct rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  const struct rlimit small = {512, old_limit.rlim_max};
  void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = EdSave();
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(ed_files.dirty);
  const std::vector<std::string> files = Files("0_0", true);
  for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(ReadAll(files[i]), before[i]) << files[i];
  for (const auto& entry : fs::directory_iterator("data/stage"))
    EXPECT_NE(entry.path().filename().string().rfind(".0_0.", 0), 0u) << entry.path();
  EXPECT_NE(ReadAll("awdn.log").find("save failed"), std::string::npos);
  EXPECT_TRUE(EdSave());
  EXPECT_NE(ReadAll("data/stage/0_0.bmp"), before[0]);
  if (geteuid() != 0) {  // a read-only folder stops everyone but root
    fs::permissions("data/stage", fs::perms::owner_read | fs::perms::owner_exec);
    EdBeginStep();
    EdSetTile(4, 3, EdTile{5, 0, 0});
    EdEndStep();
    EXPECT_FALSE(EdSave());
    fs::permissions("data/stage", fs::perms::owner_all);
  }
}

}  // namespace
