// The developer overlay's character inspector: which character it shows (the one nearest the
// heroine, or one picked with F6 until F7 or its removal), and the mark drawn around it.
#include <cstdio>

#include "kit/kit.h"
#include "script/script.h"
#include "stage/stage.h"
#include "stage_fixture.h"
#include "world/assets.h"
#include "world/world.h"

namespace {

class Inspector : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    ServeInspectorKeys(false, true);  // follow the nearest character again
    camera_x = camera_y = 0;
    heroine_ = Place(100, 100);
    far_ = Place(400, 100);
    near_ = Place(150, 120);
    other_ = Place(100, 300);
    player_slots[0] = heroine_;
  }
  static int32_t Place(float x, float y) {
    const int32_t c = CreateCharacter();
    characters[c].pos_x = x;
    characters[c].pos_y = y;
    characters[c].half_width = 10;
    characters[c].half_height = 10;
    return c;
  }
  int32_t heroine_ = -1, far_ = -1, near_ = -1, other_ = -1;
};

TEST_F(Inspector, ShowsTheCharacterNearestTheHeroine) {
  EXPECT_EQ(InspectedCharacter(), near_);
  characters[far_].pos_x = 101;
  EXPECT_EQ(InspectedCharacter(), far_);
  player_slots[0] = -1;  // without a heroine: the first character of the list
  EXPECT_EQ(InspectedCharacter(), heroine_);
}

TEST_F(Inspector, F6StepsThroughTheListAndF7FollowsTheNearestAgain) {
  ServeInspectorKeys(true, false);
  EXPECT_EQ(InspectedCharacter(), other_);  // the one after the nearest, in creation order
  ServeInspectorKeys(true, false);
  EXPECT_EQ(InspectedCharacter(), heroine_);  // wraps to the head
  ServeInspectorKeys(true, false);
  EXPECT_EQ(InspectedCharacter(), far_);
  characters[near_].pos_x = 1000;  // a picked character stays picked while others move
  EXPECT_EQ(InspectedCharacter(), far_);
  ServeInspectorKeys(false, true);
  EXPECT_EQ(InspectedCharacter(), other_);
}

TEST_F(Inspector, APickedCharacterThatIsRemovedGivesWayToTheNearest) {
  ServeInspectorKeys(true, false);
  ASSERT_EQ(InspectedCharacter(), other_);
  UnlinkCharacter(other_);
  EXPECT_EQ(InspectedCharacter(), near_);
}

// Each task names the line of its own kind's file: its pc counts from its script's start,
// so the second kind's tasks must not read lines of the first compiled file.
TEST_F(Inspector, TasksNameTheFileAndLineOfTheirOwnKind) {
  ClearVocabulary();
  RegisterCommandsAndValues();
  RegisterFixedConstants();
  const std::string wait = Cp932("待機(1)\n");
  WriteBytes("data/chr/first.rsc", "#script 0\n" + wait + wait + wait + "#end\n");
  WriteBytes("data/chr/second.rsc",
             "comment\n#script 0\n" + wait + "#end\n\n#script 3\n" + wait + wait + "#end\n");
  chr_file_count = 2;
  std::snprintf(chr_files[0], kFileNameSize, "first.rsc");
  std::snprintf(chr_files[1], kFileNameSize, "second.rsc");
  difficulty = 0;
  ClearScriptStore();
  LoadAllCharacterScripts();
  ASSERT_EQ(CompiledScriptStore.kind_count, 2);
  struct Case {
    int32_t kind, script, pc;
    const char* file;
    int32_t line;
  };
  const Case cases[] = {{0, 0, 0, "chr/first.rsc", 2},
                        {0, 0, 2, "chr/first.rsc", 4},
                        {1, 0, 0, "chr/second.rsc", 3},
                        {1, 3, 0, "chr/second.rsc", 7},
                        {1, 3, 1, "chr/second.rsc", 8}};
  for (const Case& c : cases) {
    TaskSlot slot{};
    slot.active = 1;
    slot.kind = c.kind;
    slot.script = c.script;
    slot.pc = c.pc;
    const char* file = nullptr;
    int32_t line = -1;
    EXPECT_TRUE(TaskSourceLine(slot, &file, &line));
    EXPECT_STREQ(file, c.file) << c.kind << " " << c.script << " " << c.pc;
    EXPECT_EQ(line, c.line) << c.kind << " " << c.script << " " << c.pc;
  }
  TaskSlot outside{};
  outside.kind = 1;
  outside.script = 3;
  outside.pc = 100000;
  const char* file = nullptr;
  int32_t line = -1;
  EXPECT_FALSE(TaskSourceLine(outside, &file, &line));
  EXPECT_EQ(line, 0);
}

// The overlay draws the panel only once F6 or F7 asked for it, and F9 hides it again.
TEST_F(Inspector, PanelWaitsForF6OrF7AndF9HidesIt) {
  ServeInspectorKeys(false, false, true);
  EXPECT_FALSE(InspectorShown());
  ServeInspectorKeys(false, false);
  EXPECT_FALSE(InspectorShown());
  ServeInspectorKeys(false, true);
  EXPECT_TRUE(InspectorShown());
  ServeInspectorKeys(false, false, true);
  EXPECT_FALSE(InspectorShown());
  ServeInspectorKeys(true, false);
  EXPECT_TRUE(InspectorShown());
  // Drawn by the overlay: hidden, the panel's corner keeps the picture; shown, it darkens it.
  ClearScreen();
  const unsigned picture = ReadBackBufferPixel(952, 57);
  DrawDebugOverlay();
  EXPECT_NE(ReadBackBufferPixel(952, 57), picture);
  ServeInspectorKeys(false, false, true);
  ClearScreen();
  DrawDebugOverlay();
  EXPECT_EQ(ReadBackBufferPixel(952, 57), picture);
}

TEST_F(Inspector, MarksTheInspectedCharacterAndDrawsItsPanel) {
  ClearScreen();
  DrawCharacterInspector();
  const unsigned magenta = 0xff00ff;
  // The hit box of the near character spans 140..160 x 110..130; the mark is 3 pixels outside.
  EXPECT_EQ(ReadBackBufferPixel(137, 120), magenta);
  EXPECT_EQ(ReadBackBufferPixel(150, 107), magenta);
  EXPECT_NE(ReadBackBufferPixel(87, 100), magenta);  // the heroine is not marked
  // The panel darkens the picture behind it.
  EXPECT_LT(ReadBackBufferPixel(952, 57), ReadBackBufferPixel(10, 10));
}

}  // namespace
