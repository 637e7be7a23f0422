// Spawning commands run through compiled scripts: shot placement mirrored by the creator's
// facing, the parent and child links, a full character table, uncompiled kinds and the
// break over the frame's active list.
#include <string>

#include "script_world.h"

namespace {

using SpawnCommands = ScriptWorld;

std::string ShotLine(int kind) {
  // hp, damage, dx, dy, speed, angle, half w, half h, col, row, image, group, kind
  return "ショット作成(3, 2, 30, -10, 400, 100, 6, 5, 7, 8, 2, 1, " + std::to_string(kind) + ")";
}

struct FacingCase {
  uint8_t direction;
  float x, y;
  int32_t angle;
};

TEST_F(SpawnCommands, ShotPlacementAndAngleFollowTheCreatorsFacing) {
  const int shot_kind = CompileBody("ステータス設定(0, 親ID)");
  const int creator_kind = CompileBody(ShotLine(shot_kind) + "\nステータス設定(1, 生成ID)");
  const FacingCase cases[] = {{1, 170.0f, 90.0f, 1700}, {0, 230.0f, 90.0f, 100}};
  for (const FacingCase& k : cases) {
    const int32_t creator = Spawn(creator_kind, 200.0f, 100.0f);
    characters[creator].direction = k.direction;
    Run(creator);
    const int32_t n = characters[creator].child;
    ASSERT_GE(n, 0);
    EXPECT_EQ(characters[creator].status[1], n);
    const Character& s = characters[n];
    EXPECT_FLOAT_EQ(s.pos_x, k.x);
    EXPECT_FLOAT_EQ(s.pos_y, k.y);
    EXPECT_EQ(s.angle, k.angle);
    EXPECT_EQ(s.direction, 0);  // the shot always faces right
    EXPECT_EQ(s.attributes, 0u);
    EXPECT_EQ(s.hp, 3);
    EXPECT_EQ(s.damage, 2);
    EXPECT_EQ(s.speed, 400);
    EXPECT_EQ(s.half_width, 6);
    EXPECT_EQ(s.half_height, 5);
    EXPECT_EQ(s.image_col, 7);
    EXPECT_EQ(s.image_row, 8);
    EXPECT_EQ(s.image_kind, 2);
    EXPECT_EQ(s.group, 1);
    EXPECT_EQ(s.parent, creator);
    // Its own script 0 runs from its own block.
    Run(n);
    EXPECT_EQ(characters[n].status[0], creator);
  }
}

TEST_F(SpawnCommands, CreateCharStartsScriptZeroOfTheKindWithTemplateValues) {
  const int kind =
      Compile("#script 1\nステータス設定(0, 1)\n#end\n#script 0\nステータス設定(0, 10)\n#end\n");
  const int32_t creator = RunOnce("キャラ作成(" + std::to_string(kind) + ")", 50.0f, 60.0f);
  const int32_t n = characters[creator].child;
  ASSERT_GE(n, 0);
  EXPECT_EQ(characters[n].parent, creator);
  EXPECT_FLOAT_EQ(characters[n].pos_x, 0.0f);
  EXPECT_EQ(characters[n].task_block, 1);
  EXPECT_EQ(task_blocks[1].slots[0].active, 1);
  Run(n);
  EXPECT_EQ(characters[n].status[0], 10);
}

TEST_F(SpawnCommands, AFullCharacterTableLeavesChildUnchanged) {
  const int kind =
      CompileBody("キャラ作成(0)\nショット作成(1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 2, 0, 0)");
  const int32_t creator = Spawn(kind);
  characters[creator].child = 17;
  while (CreateCharacter() >= 0) {
  }
  int blocks_used = 0;
  for (const TaskBlock& b : task_blocks) blocks_used += b.used;
  Run(creator);
  EXPECT_EQ(characters[creator].child, 17);
  int blocks_after = 0;
  for (const TaskBlock& b : task_blocks) blocks_after += b.used;
  EXPECT_EQ(blocks_after, blocks_used);
}

// A task that loops on refused creations and breaks without waiting: each pass walks the whole
// character table twice, so its slot budget must run out long before 100000 commands' worth of
// passes. The same loop without the walks shows the plain count.
TEST_F(SpawnCommands, TableWalksCountAgainstTheBudget) {
  const int kind = CompileBody("キャラ作成(0)\nブレイク\nステータス増減(0, 1)\nタスク移動(0)");
  const int plain_kind = CompileBody("ステータス増減(0, 1)\nタスク移動(0)");
  const int32_t walker = Spawn(kind);
  const int32_t plain = Spawn(plain_kind);
  while (CreateCharacter() >= 0) {
  }
  active_count = kMaxCharacters;
  for (int32_t i = 0; i < kMaxCharacters; ++i) active_list[i] = i;
  Run(walker);
  Run(plain);
  // Per pass: four commands, 1000 slots looked at by the creation (125 more), 1000 entries of
  // the active list walked by the break (125 more).
  EXPECT_EQ(characters[walker].status[0],
            kTaskBudget / (4 + 2 * kMaxCharacters / kTableEntriesPerCommand));
  EXPECT_EQ(characters[plain].status[0], kTaskBudget / 2);
  EXPECT_EQ(characters[walker].child, -1);
}

TEST_F(SpawnCommands, FullTaskBlocksUndoTheCreation) {
  const int kind = CompileBody("キャラ作成(0)");
  const int32_t creator = Spawn(kind);
  for (TaskBlock& b : task_blocks) b.used = 1;
  const int32_t tail = char_tail;
  Run(creator);
  EXPECT_EQ(characters[creator].child, -1);
  EXPECT_EQ(char_tail, tail);
  EXPECT_EQ(characters[tail].next, -1);
  EXPECT_EQ(characters[1].state, 0);
}

TEST_F(SpawnCommands, KindsThatWereNotCompiledAreRefused) {
  const int kind = CompileBody("キャラ作成(1)\nキャラ作成(-1)\nキャラ作成(100)\n" +
                               std::string("ショット作成(1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 2, 0, 5)"));
  const int32_t refused = script_refusal_count;
  const int32_t creator = Spawn(kind);
  Run(creator);
  EXPECT_EQ(characters[creator].child, -1);
  EXPECT_EQ(char_head, creator);
  EXPECT_EQ(char_tail, creator);
  EXPECT_EQ(script_refusal_count, refused + 4);
}

// A group-1 shot level with and to the right of a group-0 breaker flies off to the right.
TEST_F(SpawnCommands, BreakTurnsTheOtherSidesShotsAway) {
  const int32_t breaker = Spawn(CompileBody("ブレイク"), 100.0f, 100.0f);
  const int32_t right = SpawnIdle(200.0f, 100.0f);
  const int32_t below = SpawnIdle(100.0f, 200.0f);
  const int32_t own = SpawnIdle(200.0f, 100.0f);
  const int32_t plain = SpawnIdle(200.0f, 100.0f);
  const int32_t fresh = SpawnIdle(200.0f, 100.0f);  // not in this frame's list
  for (int32_t s : {right, below, own, plain, fresh}) {
    characters[s].group = 1;
    characters[s].attributes = Shot | Draw;
    characters[s].speed = 300;
    characters[s].angle = 1;
  }
  characters[own].group = 0;
  characters[plain].attributes = Draw;
  active_count = 0;
  for (int32_t c : {breaker, right, below, own, plain}) active_list[active_count++] = c;
  Run(breaker);
  EXPECT_EQ(characters[right].angle, 3600);
  EXPECT_EQ(characters[right].speed, 600);
  EXPECT_EQ(characters[right].group, 0);
  EXPECT_EQ(characters[below].angle, 900);  // from the breaker through the shot: down
  for (int32_t s : {own, plain, fresh}) {
    EXPECT_EQ(characters[s].angle, 1) << s;
    EXPECT_EQ(characters[s].speed, 300) << s;
  }
  EXPECT_EQ(characters[plain].group, 1);
  EXPECT_EQ(characters[fresh].group, 1);
}

TEST_F(SpawnCommands, BreakSkipsBadEntriesOfTheActiveList) {
  const int32_t breaker = Spawn(CompileBody("ブレイク"));
  const int32_t dead = SpawnIdle(5.0f, 0.0f);
  characters[dead].group = 1;
  characters[dead].attributes = Shot;
  characters[dead].state = 0;
  characters[dead].speed = 7;
  active_count = 3;
  active_list[0] = -1;
  active_list[1] = 1000;
  active_list[2] = dead;
  Run(breaker);
  EXPECT_EQ(characters[dead].speed, 7);
}

}  // namespace
