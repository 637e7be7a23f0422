// Stage loading: the map bitmap, the fallback to the next world, placements and the per-stage
// resets, with stage files written into a scratch data folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "script/script.h"
#include "script/script_log.h"
#include "shell/scenes.h"
#include "stage/stage.h"
#include "stage_fixture.h"
#include "world/input.h"
#include "world/world.h"

namespace {

// Slot 0 of a character's task block: the running script, or kind -1 when none runs.
struct RunningTask {
  // Kind index of the slot-0 script; it follows the order of the names given to CompileKinds, so
  // enemy.rsc, listed second after player.rsc, reads as 1.
  int32_t kind;
  // Script number within that kind; a placement starts script 0.
  int32_t script;
};
// Gives {-1, -1} when the character's task_block lies outside 0 .. kTaskBlocks - 1 or slot 0 is
// not active, so a character created without a task reads as kind -1.
RunningTask TaskOf(int32_t c) {
  int32_t block = characters[c].task_block;
  // The range check keeps a negative or unassigned block from indexing task_blocks.
  if (block < 0 || block >= kTaskBlocks) return {-1, -1};
  const TaskSlot& slot = task_blocks[block].slots[0];
  return slot.active ? RunningTask{slot.kind, slot.script} : RunningTask{-1, -1};
}

using LoadStageTest = StageTest;

// A script mistake repeated within a stage writes three lines; the next stage load sums up the
// rest in one line and lets the command log again.
TEST_F(LoadStageTest, EachStageLoadSumsUpHeldBackScriptLinesAndResetsTheirLimit) {
  CompileKinds({"k.rsc"});
  WriteStage(0, 0, 4, 4, "", "");
  const size_t before = ReadLog().size();
  cur_command = 0;  // the "#end" on line 2 of k.rsc
  // Five reports of one mistake in one stage: three are written and two are held back, which is
  // where "repeated 2 more times" comes from.
  for (int i = 0; i < 5; ++i) ReportRejected("test index", 7);
  // The load writes the summary for the two held-back lines and resets the limit, so the next
  // report is written again.
  LoadStage();
  ReportRejected("test index", 7);
  const std::string log = ReadLog().substr(before);
  const std::string site = "data/chr/k.rsc:2 (script 0): ";  // no vocabulary: no name
  const std::string refusal = site + "test index 7 is out of range; ignored\n";
  // The summary must be present before the refusal lines can be counted against it.
  const size_t summary = log.find(site + "... repeated 2 more times\n");
  ASSERT_NE(summary, std::string::npos) << log;
  size_t lines = 0;
  // Each search starts one past the last hit, so every occurrence is counted once.
  for (size_t at = log.find(refusal); at != std::string::npos; at = log.find(refusal, at + 1))
    ++lines;
  // Three refusals before the load plus the one written after it.
  EXPECT_EQ(lines, 4u) << log;
  // A refusal found after the summary can only be the report made after LoadStage.
  EXPECT_NE(log.find(refusal, summary), std::string::npos) << "the limit starts afresh";
}

// World 1 has no stage 5, so the loader tries stage 0 of world 2, which WriteStage made 9 x 4, and
// sets world_no and stage_no to the stage it loaded.
TEST_F(LoadStageTest, MissingStageFallsBackToStageZeroOfTheNextWorld) {
  WriteStage(2, 0, 9, 4, "", "");
  world_no = 1;
  stage_no = 5;
  LoadStage();
  EXPECT_EQ(scene, kScenePlay);
  EXPECT_EQ(world_no, 2);
  EXPECT_EQ(stage_no, 0);
  EXPECT_EQ(map_width, 9);
  EXPECT_EQ(map_height, 4);
}

// Only stage 0 of world 2 is tried after 1_5; with 2_0 missing, the scene becomes the quit scene
// even though 3_0 exists.
TEST_F(LoadStageTest, NoStageInEitherPlaceEndsTheProgram) {
  WriteStage(3, 0, 4, 4, "", "");  // two worlds further on: not tried
  world_no = 1;
  stage_no = 5;
  LoadStage();
  EXPECT_EQ(scene, kSceneQuit);
}

// WriteStage puts x % 7 in red and y % 5 in green, so pixel (12, 5) has red 5 and green 0 and must
// give map_block[5][12] == 5 and map_back[5][12] == 0, both indexed row first.
TEST_F(LoadStageTest, RedIsTheBlockLayerAndGreenTheBackgroundLayer) {
  // Not square, so that swapped rows and columns show.
  WriteStage(0, 0, 13, 6, "", "");
  LoadStage();
  ASSERT_EQ(map_width, 13);
  ASSERT_EQ(map_height, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 13; ++x) {
      EXPECT_EQ(map_block[y][x], x % 7) << x << "," << y;
      EXPECT_EQ(map_back[y][x], y % 5) << x << "," << y;
    }
  }
}

// The 20 x 20 map leaves map_block[10][15] = 15 % 7 = 1; loading a 4 x 4 map must clear the cells
// beyond it, or that 1 would remain.
TEST_F(LoadStageTest, TileOutsideASmallerNewMapIsEmpty) {
  WriteStage(0, 0, 20, 20, "", "");
  LoadStage();
  ASSERT_EQ(map_block[10][15], 15 % 7);
  WriteStage(0, 1, 4, 4, "", "");
  stage_no = 1;
  LoadStage();
  EXPECT_EQ(map_block[10][15], 0);
}

// The line forms that name kind enemy.rsc at column 10, row 3.
class PlacementForms : public StageTest, public ::testing::WithParamInterface<const char*> {};

// A tile is 32 pixels and x is centred: column 10 gives 10 * 32 + 16 = 336 and row 3 gives 3 * 32
// = 96. map_param is the blue of the map pixel under the tile, here (10 + 3) % 11 = 2.
TEST_P(PlacementForms, CreateTheCharacterAtTheTileRunningScriptZero) {
  CompileKinds({"player.rsc", "enemy.rsc"});
  WriteStage(0, 0, 16, 8, GetParam(), "");
  LoadStage();
  std::vector<int32_t> live = LiveCharacters();
  ASSERT_EQ(live.size(), 1u);
  const Character& ch = characters[live[0]];
  EXPECT_EQ(ch.pos_x, 336.0f);
  EXPECT_EQ(ch.pos_y, 96.0f);
  EXPECT_EQ(ch.map_param, (10 + 3) % 11);
  EXPECT_EQ(TaskOf(live[0]).kind, 1);
  EXPECT_EQ(TaskOf(live[0]).script, 0);
}

// The five lines use a colon, a space and tab, colons mixed with spaces and tabs ending in CRLF,
// leading spaces with extra fields after the row, and no final newline; all must read the same
// way.
INSTANTIATE_TEST_SUITE_P(Separators, PlacementForms,
                         ::testing::Values("enemy.rsc:10:3\n", "enemy.rsc 10\t3\n",
                                           "enemy.rsc\t:10: \t3\r\n", "  enemy.rsc:10:3:99:x",
                                           "enemy.rsc:10:3"));

// The map bitmap is written directly so that one pixel carries values on all three channels: red
// gives the block cell, green the background cell and blue the map_param of the character placed
// there.
TEST_F(LoadStageTest, PixelTwelveZeroSevenIsBlockCellTwelveAndMapParamSeven) {
  CompileKinds({"enemy.rsc"});
  WriteBmp("data/stage/0_0.bmp", 8, 8, [](int x, int y) {
    return x == 5 && y == 2 ? Rgb{12, 0, 7} : Rgb{0, 0, 0};
  });
  WriteBytes("data/stage/0_0.myc", "enemy.rsc:5:2\n");
  WriteBytes("data/stage/0_0.mys", "");
  LoadStage();
  EXPECT_EQ(map_block[2][5], 12);
  EXPECT_EQ(map_back[2][5], 0);
  ASSERT_EQ(LiveCharacters().size(), 1u);
  EXPECT_EQ(characters[LiveCharacters()[0]].map_param, 7);
}

// Line by line: b.rsc at column 1 (x 48, kind 1); a blank line that creates a character with no
// task and x left at 0; a.rsc with no row (x 2 * 32 + 16 = 80, map_param from pixel (2, 0), (2 +
// 0) % 11 = 2); and b.rsc with no column, whose x stays 0.
TEST_F(LoadStageTest, CharactersAreCreatedInFileOrderAndBlankLinesStillCreateOne) {
  CompileKinds({"a.rsc", "b.rsc"});
  WriteStage(0, 0, 8, 8, "b.rsc:1:1\n\na.rsc:2\nb.rsc\n", "");
  LoadStage();
  std::vector<int32_t> live = LiveCharacters();
  ASSERT_EQ(live.size(), 4u);
  EXPECT_EQ(TaskOf(live[0]).kind, 1);
  EXPECT_EQ(characters[live[0]].pos_x, 48.0f);
  EXPECT_EQ(TaskOf(live[1]).kind, -1);  // the blank line
  EXPECT_EQ(characters[live[1]].pos_x, 0.0f);
  EXPECT_EQ(TaskOf(live[2]).kind, 0);
  EXPECT_EQ(characters[live[2]].pos_x, 80.0f);  // no row: y stays 0, row 0 for map_param
  EXPECT_EQ(characters[live[2]].pos_y, 0.0f);
  EXPECT_EQ(characters[live[2]].map_param, 2);
  EXPECT_EQ(characters[live[3]].pos_x, 0.0f);
  EXPECT_EQ(TaskOf(live[3]).kind, 1);
}

// "x" has no digits and reads as column 0, giving 0 * 32 + 16 = 16; "7y" reads as 7, giving 7 * 32
// = 224. A column token that is present but reads 0 still gets the +16, unlike a missing one.
TEST_F(LoadStageTest, TokensWithoutDigitsReadAsZero) {
  CompileKinds({"a.rsc"});
  WriteStage(0, 0, 8, 8, "a.rsc:x:7y\n", "");
  LoadStage();
  ASSERT_EQ(LiveCharacters().size(), 1u);
  EXPECT_EQ(characters[LiveCharacters()[0]].pos_x, 16.0f);
  EXPECT_EQ(characters[LiveCharacters()[0]].pos_y, 224.0f);
}

// Kind names match case-sensitively here: "Enemy.rsc" finds no kind, yet the character is still
// placed (column 2, x 80) without a task, and the whole line is logged; the next line still gets
// kind 0.
TEST_F(LoadStageTest, UnknownKindCreatesTheCharacterWithoutATaskAndLogsTheLine) {
  CompileKinds({"enemy.rsc"});
  WriteStage(0, 0, 8, 8, "Enemy.rsc:2:3\nenemy.rsc:1:1\n", "");
  LoadStage();
  std::vector<int32_t> live = LiveCharacters();
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(TaskOf(live[0]).kind, -1);
  EXPECT_EQ(characters[live[0]].pos_x, 80.0f);
  EXPECT_EQ(TaskOf(live[1]).kind, 0);
  EXPECT_NE(NewLog().find("Enemy.rsc:2:3"), std::string::npos) << NewLog();
}

TEST_F(LoadStageTest, LoggedLinesNameTheirSourceLineWhereTheSourceIsPresent) {
  CompileKinds({"enemy.rsc"});
  WriteStage(0, 0, 8, 8, "enemy.rsc:1:1\nEnemy.rsc:2:3\n", "BGC_R 3\nBACK ../x.png\n");
  const std::string map =
      "; the builder's source map\nsource ../../src/0_0.stage\nshown content/stage/0_0.stage\n"
      "myc 1 20 7\nmyc 2 21 7\nmys 1 8 5\nmys 2 9 5\nbmp 0 30 1\n";
  WriteBytes("data/stage/0_0.source", map);
  LoadStage();
  // Without the source (the content folder is not here) the built line alone.
  EXPECT_NE(NewLog().find("data/stage/0_0.myc:2: placement line \"Enemy.rsc:2:3\""),
            std::string::npos)
      << NewLog();
  EXPECT_NE(NewLog().find("data/stage/0_0.mys:2: stage setting BACK"), std::string::npos)
      << NewLog();
  // Moving the mark makes NewLog show only the second load.
  log_mark_ = ReadLog().size();
  std::filesystem::create_directories("src");
  std::ofstream("src/0_0.stage") << "place Enemy.rsc 2 3\n";
  // The first load's characters are cleared so that the second load places into an empty table.
  ClearAllCharacters();
  LoadStage();
  EXPECT_NE(NewLog().find("data/stage/0_0.myc:2 (content/stage/0_0.stage:21): placement line "
                          "\"Enemy.rsc:2:3\": no character kind"),
            std::string::npos)
      << NewLog();
  EXPECT_NE(NewLog().find("data/stage/0_0.mys:2 (content/stage/0_0.stage:9): stage setting BACK"),
            std::string::npos)
      << NewLog();
}

// With kMaxCharacters - 2 slots already taken, only the first two of five placements fit (columns
// 1 and 2, x 48 and 80); the other three are summed up in one log line and the stage still reaches
// play.
TEST_F(LoadStageTest, PlacementsBeyondTheCharacterTableAreSkippedAndLogged) {
  CompileKinds({"a.rsc"});
  for (int i = 0; i < kMaxCharacters - 2; ++i) ASSERT_GE(CreateCharacter(), 0);
  WriteStage(0, 0, 8, 8, "a.rsc:1:1\na.rsc:2:1\na.rsc:3:1\na.rsc:4:1\na.rsc:5:1\n", "");
  LoadStage();  // the loader starts a new live list; the old characters keep their slots
  std::vector<int32_t> live = LiveCharacters();
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(characters[live[0]].pos_x, 48.0f);
  EXPECT_EQ(characters[live[1]].pos_x, 80.0f);
  EXPECT_EQ(scene, kScenePlay);
  EXPECT_NE(NewLog().find("3 placement lines skipped"), std::string::npos) << NewLog();
}

// Every pixel of the 4 x 4 map has blue 9. Columns or rows of 4 and -1 lie outside 0 .. 3 and give
// map_param 0, (3, 3) inside gives 9, and 99999999999, beyond int32_t, also gives 0. The positions
// still follow the tokens: column -1 gives -32 + 16 = -16 and row -1 gives -32.
TEST_F(LoadStageTest, PlacementOutsideTheBitmapGetsBlueZero) {
  WriteBmp("data/stage/0_0.bmp", 4, 4, [](int, int) { return Rgb{0, 0, 9}; });
  WriteBytes("data/stage/0_0.myc", "x:4:0\nx:0:4\nx:-1:0\nx:0:-1\nx:3:3\nx:99999999999:1\n");
  WriteBytes("data/stage/0_0.mys", "");
  LoadStage();
  std::vector<int32_t> live = LiveCharacters();
  ASSERT_EQ(live.size(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(characters[live[i]].map_param, 0) << i;
  EXPECT_EQ(characters[live[4]].map_param, 9);
  EXPECT_EQ(characters[live[5]].map_param, 0);
  EXPECT_EQ(characters[live[2]].pos_x, -16.0f);
  EXPECT_EQ(characters[live[3]].pos_y, -32.0f);
}

// Width and height are cropped separately: a 600-wide map keeps 512 columns, and map_block[0][511]
// must be 511 % 200 = 111 from the red channel; likewise 520 rows keep row 511 in green.
TEST_F(LoadStageTest, OversizeBitmapIsCroppedTo512AndLogged) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{600, 3}, Size{3, 520}}) {
    WriteBmp("data/stage/0_0.bmp", size.w, size.h, [](int x, int y) {
      return Rgb{x % 200, y % 200, 0};
    });
    WriteBytes("data/stage/0_0.myc", "");
    WriteBytes("data/stage/0_0.mys", "");
    // Each round loads stage 0_0 again from the same starting world and stage.
    world_no = 0;
    stage_no = 0;
    size_t before = ReadLog().size();
    LoadStage();
    EXPECT_EQ(scene, kScenePlay);
    EXPECT_EQ(map_width, std::min(size.w, kMapMax));
    EXPECT_EQ(map_height, std::min(size.h, kMapMax));
    EXPECT_EQ(map_block[0][std::min(size.w, kMapMax) - 1], (std::min(size.w, kMapMax) - 1) % 200);
    EXPECT_EQ(map_back[std::min(size.h, kMapMax) - 1][0], (std::min(size.h, kMapMax) - 1) % 200);
    std::string log = ReadLog().substr(before);
    EXPECT_NE(log.find("0_0.bmp"), std::string::npos) << log;
    EXPECT_NE(log.find("512"), std::string::npos) << log;
  }
}

// No .myc or .mys is written: the loader reads both as empty, places nobody, leaves the previous
// settings as they are and logs both missing paths.
TEST_F(LoadStageTest, MissingPlacementAndSettingsFilesReadAsEmptyAndAreLogged) {
  WriteBmp("data/stage/0_0.bmp", 4, 4, [](int, int) { return Rgb{1, 2, 3}; });
  bg_color_r = 40;
  back_scroll_x = 0.25f;
  LoadStage();
  EXPECT_EQ(scene, kScenePlay);
  EXPECT_TRUE(LiveCharacters().empty());
  EXPECT_EQ(bg_color_r, 40);
  EXPECT_EQ(back_scroll_x, 0.25f);
  std::string log = NewLog();
  EXPECT_NE(log.find("data/stage/0_0.myc"), std::string::npos) << log;
  EXPECT_NE(log.find("data/stage/0_0.mys"), std::string::npos) << log;
}

// The first line is cut at a fixed length, so only its head "a.rsc:1:2" is read (x 48); the
// placement in the cut-off tail must not start a new line. The next line, column 3, gives 3 * 32 +
// 16 = 112.
TEST_F(LoadStageTest, OverlongLineIsCutAndItsTailIsNotAPlacement) {
  CompileKinds({"a.rsc"});
  std::string long_line = "a.rsc:1:2" + std::string(200, ' ') + "a.rsc:5:5\n";
  WriteStage(0, 0, 8, 8, long_line + "a.rsc:3:3\n", "");
  LoadStage();
  std::vector<int32_t> live = LiveCharacters();
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(characters[live[0]].pos_x, 48.0f);
  EXPECT_EQ(characters[live[1]].pos_x, 112.0f);
  EXPECT_NE(NewLog().find("0_0.myc"), std::string::npos);
}

// Every cell set below is per stage and must be reset by the load, except score and lives, which
// carry over from stage to stage.
TEST_F(LoadStageTest, ResetsThePerStageCellsAndHandsOverToPlay) {
  WriteStage(0, 0, 4, 4, "", "");
  for (int32_t& c : player_slots) c = 5;
  for (int32_t& c : camera_slots) c = 5;
  for (int32_t& c : boss_slots) c = 5;
  for (int32_t& c : jump_grace) c = 3;
  key_flag = 0;
  shake_x = shake_y = 4;
  slow_level = 2;
  play_state = kPlayMissFadeOut;
  play_frozen = 1;
  fade_level = 7;
  life_gauge_shown = boss_gauge_shown = 0.5f;
  score = 1234;
  lives = 2;
  LoadStage();
  for (int32_t c : player_slots) EXPECT_EQ(c, -1);
  for (int32_t c : camera_slots) EXPECT_EQ(c, -1);
  for (int32_t c : boss_slots) EXPECT_EQ(c, -1);
  for (int32_t c : jump_grace) EXPECT_EQ(c, 0);
  EXPECT_EQ(key_flag, 1);
  EXPECT_EQ(shake_x, 0.0f);
  EXPECT_EQ(shake_y, 0.0f);
  EXPECT_EQ(slow_level, 0);
  EXPECT_EQ(play_state, kPlayStageStart);
  EXPECT_EQ(play_frozen, 0);
  EXPECT_EQ(fade_level, 255);
  EXPECT_EQ(life_gauge_shown, 0.0f);
  EXPECT_EQ(boss_gauge_shown, 0.0f);
  EXPECT_EQ(score, 1234);
  EXPECT_EQ(lives, 2);
  EXPECT_EQ(scene, kScenePlay);
}

// Debug levels 1 and 2 compile the scripts again at every stage load; the others do not.
TEST_F(LoadStageTest, DebugLevelsOneAndTwoRecompileTheScripts) {
  CompileKinds({"a.rsc"});
  WriteStage(0, 0, 4, 4, "", "");
  // The count from the one-script file, kept to tell a recompile from none.
  const int32_t compiled = CompiledScriptStore.command_count;
  // Three scripts of one "#end" each, so a recompile of a.rsc gives command_count 3.
  WriteBytes("data/chr/a.rsc", "#script 0\n#end\n#script 1\n#end\n#script 2\n#end\n");
  // Levels 0 and 3 run first, while the old scripts are still loaded, so a recompile at either
  // would show up as 3.
  for (int level : {0, 3, 2, 1}) {
    debug_level = level;
    LoadStage();
    bool reloaded = level == 1 || level == 2;
    EXPECT_EQ(CompiledScriptStore.command_count, reloaded ? 3 : compiled) << level;
    EXPECT_EQ(CompiledScriptStore.kind_count, 1) << level;
  }
}

}  // namespace
