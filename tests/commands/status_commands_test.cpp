// Status and parameter commands run through compiled scripts: the three parameter access
// types, the ".p" selector constants, the random range, the block map under a point, the
// hit test and refused indices.
#include <algorithm>
#include <cstring>
#include <string>

#include "script_world.h"

namespace {

using StatusCommands = ScriptWorld;

// Adding -10 to 7 gives -3; cell 9 is the last one accepted.
TEST_F(StatusCommands, SetAndAddStatusCells) {
  const int32_t c = RunOnce("ステータス設定(0, 7)\nステータス増減(0, -10)\nステータス設定(9, 99)");
  EXPECT_EQ(characters[c].status[0], -3);
  EXPECT_EQ(characters[c].status[9], 99);
}

// The three commands with cells 10 and -1 each add one refusal, and a byte compare of the whole
// character shows nothing was written.
TEST_F(StatusCommands, StatusCellsOutsideZeroToNineAreRefused) {
  const int32_t c =
      Spawn(CompileBody("ステータス設定(10, 5)\nステータス設定(-1, 5)\nステータス増減(10, 1)"));
  characters[c].group = 1;  // the word after the status cells
  const Character before = characters[c];
  const int32_t refused = script_refusal_count;
  Run(c);
  EXPECT_EQ(std::memcmp(&before, &characters[c], sizeof before), 0);
  EXPECT_EQ(script_refusal_count, refused + 3);
}

// The two arguments and the smallest and largest values expected over all draws.
struct RandomCase {
  int32_t a, b, low, high;
};

// With a > b the draw lies in [a, 2a - b], not between the two.
TEST_F(StatusCommands, RandomStatusSpansAPlusZeroToTheDistance) {
  // (10, 20) spans 10 to 20; (20, 10) adds the distance 10 to 20, giving 20 to 30; (7, 7) always
  // gives 7.
  const RandomCase cases[] = {{10, 20, 10, 20}, {20, 10, 20, 30}, {7, 7, 7, 7}};
  for (const RandomCase& k : cases) {
    // The one-frame wait inside the loop makes each Run perform exactly one draw.
    const std::string body = "#loopstart 400\nステータス設定r(0, " + std::to_string(k.a) + ", " +
                             std::to_string(k.b) + ")\n待機 1\n#loopend";
    const int32_t c = Spawn(CompileBody(body));
    int32_t seen_low = INT32_MAX, seen_high = INT32_MIN;
    // Both ends of each range are expected to show up within the 400 draws.
    for (int frame = 0; frame < 400; ++frame) {
      Run(c);
      seen_low = std::min(seen_low, characters[c].status[0]);
      seen_high = std::max(seen_high, characters[c].status[0]);
    }
    EXPECT_EQ(seen_low, k.low) << k.a << " " << k.b;
    EXPECT_EQ(seen_high, k.high) << k.a << " " << k.b;
  }
}

// The second argument of the read, the field that setup changes, and the value status cell 0 must
// get.
struct ReadCase {
  const char* selector;  // parameter number or ".p" constant
  void (*setup)(Character&);
  int32_t expected;
};

// Floats truncate toward zero, byte flags read 0/1, and the ".p" constants 1..4 address
// state, attributes, pos_x and pos_y whatever their names say.
TEST_F(StatusCommands, ParameterReadsConvertByAccessType) {
  // 123.9 reads 123 and -0.5 reads 0; a dead flag of 9 reads 1; グループ.p returns attributes 0x21
  // rather than group 1, and 速度.p returns pos_x 55 rather than speed 300.
  const ReadCase cases[] = {
      {"3", [](Character& c) { c.pos_x = 123.9f; }, 123},
      {"3", [](Character& c) { c.pos_x = -0.5f; }, 0},
      {"4", [](Character& c) { c.pos_y = -7.99f; }, -7},
      {"9", [](Character& c) { c.fall_speed = -6.3f; }, -6},
      {"21", [](Character& c) { c.direction = 1; }, 1},
      {"55", [](Character& c) { c.frozen = 1; }, 1},
      {"40", [](Character& c) { c.status[3] = 17; }, 17},
      {"57", [](Character& c) { c.layer = 6; }, 6},
      {"死亡フラグ.p", [](Character& c) { c.dead = 9; }, 1},
      {"グループ.p", [](Character& c) { c.attributes = 0x21, c.group = 1; }, 0x21},
      {"速度.p", [](Character& c) { c.pos_x = 55.5f, c.speed = 300; }, 55},
      {"角度.p", [](Character& c) { c.pos_y = 66.0f, c.angle = 900; }, 66},
  };
  for (const ReadCase& k : cases) {
    // Reads the selected parameter of the running character itself into status cell 0.
    const int kind = CompileBody(std::string("ステータス設定p(0, ") + k.selector + ", 自分ID)");
    const int32_t c = Spawn(kind);
    k.setup(characters[c]);
    Run(c);
    EXPECT_EQ(characters[c].status[0], k.expected) << k.selector;
  }
}

// Direction 5 and frozen -2 are stored as 1; pos_x is set to 12; pos_y 10.25 - 3 gives 7.25; speed
// is set to 250; parameter 44 (status[7]) 1 + 5 gives 6; parameter 22 (hp) INT32_MAX + 1 wraps to
// INT32_MIN.
TEST_F(StatusCommands, ParameterWritesConvertByAccessType) {
  const int32_t c =
      Spawn(CompileBody("パラメータ設定(5, 21, 自分ID)\nパラメータ設定(-2, 55, 自分ID)\n"
                        "パラメータ設定(12, 3, 自分ID)\nパラメータ増減(-3, 4, 自分ID)\n"
                        "パラメータ設定(250, 12, 自分ID)\nパラメータ増減(5, 44, 自分ID)\n"
                        "パラメータ増減(1, 22, 自分ID)"));
  characters[c].pos_y = 10.25f;
  characters[c].hp = INT32_MAX;  // int fields wrap around
  characters[c].status[7] = 1;
  Run(c);
  EXPECT_EQ(characters[c].direction, 1);
  EXPECT_EQ(characters[c].frozen, 1);
  EXPECT_FLOAT_EQ(characters[c].pos_x, 12.0f);
  EXPECT_FLOAT_EQ(characters[c].pos_y, 7.25f);
  EXPECT_EQ(characters[c].speed, 250);
  EXPECT_EQ(characters[c].status[7], 6);
  EXPECT_EQ(characters[c].hp, INT32_MIN);
}

// The flag value before the add, the amount added and the stored value expected.
struct FlagAddCase {
  uint8_t before;
  int32_t amount;
  uint8_t after;
};

TEST_F(StatusCommands, AddingToAByteFlagStoresWhetherTheSumIsNonzero) {
  // 1 - 1 = 0 stores 0, 1 + 1 = 2 stores 1, 0 + 0 stores 0, and 0 - 4 = -4 stores 1.
  const FlagAddCase cases[] = {{1, -1, 0}, {1, 1, 1}, {0, 0, 0}, {0, -4, 1}};
  for (const FlagAddCase& k : cases) {
    const int kind =
        CompileBody("パラメータ増減(" + std::to_string(k.amount) +
                    ", 21, 自分ID)\nパラメータ増減(" + std::to_string(k.amount) + ", 55, 自分ID)");
    const int32_t c = Spawn(kind);
    characters[c].direction = k.before;
    characters[c].frozen = k.before;
    Run(c);
    EXPECT_EQ(characters[c].direction, k.after) << int(k.before) << " + " << k.amount;
    EXPECT_EQ(characters[c].frozen, k.after) << int(k.before) << " + " << k.amount;
  }
}

// Only the plain status write takes effect; the read of parameter 58 leaves status cell 1 at the 4
// set just before it.
TEST_F(StatusCommands, ParameterNumbersOutsideOneToFiftySevenChangeNothing) {
  const int32_t c =
      Spawn(CompileBody("パラメータ設定(5, 0, 自分ID)\nパラメータ設定(5, 58, 自分ID)\n"
                        "パラメータ増減(5, 0, 自分ID)\nパラメータ増減(5, 58, 自分ID)\n"
                        "ステータス設定(1, 4)\nステータス設定p(1, 58, 自分ID)"));
  Character expected = characters[c];
  expected.status[1] = 4;
  Run(c);
  EXPECT_EQ(std::memcmp(&expected, &characters[c], sizeof expected), 0);
}

// The indices 1000 and -1 and the child index -1 are each refused, which makes three refusals, and
// the refused read leaves status cell 0 at 3.
TEST_F(StatusCommands, CharacterIndicesOutsideTheTableAreRefused) {
  const int32_t c = Spawn(
      CompileBody("ステータス設定(0, 3)\nパラメータ設定(5, 22, 1000)\nパラメータ増減(5, 22, -1)\n"
                  "ステータス設定p(0, 22, 生成ID)"));  // no child yet: -1
  const int32_t refused = script_refusal_count;
  Run(c);
  EXPECT_EQ(characters[c].status[0], 3);
  EXPECT_EQ(script_refusal_count, refused + 3);
}

// Parameter 1 is the state. The target indices come from status cells: writing 0 to `other` frees
// its task block and unlinks it, which leaves c at the head of the list with no prev; writing 1 to
// free slot 500 leaves its state at 0.
TEST_F(StatusCommands, WritingStateZeroRemovesTheCharacterAndOneNeverRevivesASlot) {
  const int32_t other = SpawnIdle();
  const int32_t c =
      Spawn(CompileBody("パラメータ設定(0, 1, ステータス[0])\n"
                        "パラメータ設定(1, 1, ステータス[1])"));
  characters[c].status[0] = other;
  characters[c].status[1] = 500;  // a free slot
  const int32_t block = characters[other].task_block;
  Run(c);
  EXPECT_EQ(characters[other].state, 0);
  EXPECT_EQ(task_blocks[block].used, 0);
  EXPECT_EQ(char_head, c);
  EXPECT_EQ(characters[c].prev, -1);
  EXPECT_EQ(characters[500].state, 0);
}

// Parameter 48 is the task block: neither -1 nor the sum with 5000 is stored.
TEST_F(StatusCommands, TaskBlockWritesMustNameABlock) {
  const int32_t c =
      Spawn(CompileBody("パラメータ設定(-1, 48, 自分ID)\nパラメータ増減(5000, 48, 自分ID)"));
  const int32_t block = characters[c].task_block;
  Run(c);
  EXPECT_EQ(characters[c].task_block, block);
}

// スイッチ[5] names index 10 and 汎用ID[4] names index 4. Index 255 still reads back, and the read at -1
// leaves status cell 3 at 8.
TEST_F(StatusCommands, GameParametersByIndexAndConstant) {
  game_params[255] = 4;
  const int32_t c = RunOnce(
      "ゲームパラメータ設定(11, スイッチ[5])\nゲームパラメータ設定(-2, 汎用ID[4])\n"
      "ステータス設定gp(0, 10)\nステータス設定gp(1, 4)\nステータス設定gp(2, 255)\n"
      "ゲームパラメータ設定(1, 256)\nステータス設定(3, 8)\nステータス設定gp(3, -1)");
  EXPECT_EQ(game_params[10], 11);
  EXPECT_EQ(game_params[4], -2);
  EXPECT_EQ(characters[c].status[0], 11);
  EXPECT_EQ(characters[c].status[1], -2);
  EXPECT_EQ(characters[c].status[2], 4);
  EXPECT_EQ(characters[c].status[3], 8);
}

// With 32-pixel blocks, both 100 / 32 and 110 / 32 truncate to 3; the first index is the row from
// y and the second the column from x.
TEST_F(StatusCommands, BlockOffsetsAddToThePositionAndTruncateTowardZero) {
  map_block[3][3] = 0;
  const int32_t c = RunOnce("ブロック設定(5, 0, 40)\nステータス設定bl(0, 0, 40)", 100.0f, 70.0f);
  EXPECT_EQ(map_block[3][3], 5);  // px 100, py 110
  EXPECT_EQ(characters[c].status[0], 5);
}

// -25 / 32 and -31 / 32 both truncate toward zero to 0, so a point up to 31 pixels left of the map
// still reads column 0.
TEST_F(StatusCommands, PointsJustLeftOfTheMapReadColumnZero) {
  map_block[1][0] = 8;
  const int32_t c =
      RunOnce("ステータス設定bl(0, -35, 0)\nステータス設定bl(1, -41, 0)", 10.0f, 40.0f);
  EXPECT_EQ(characters[c].status[0], 8);  // x = -25 -> column 0
  EXPECT_EQ(characters[c].status[1], 8);  // x = -31 -> column 0 as well
}

// The block read and the three block writes with offsets -40, 16384 and -32 are each refused,
// which makes four refusals, and status cell 0 keeps its 6.
TEST_F(StatusCommands, PointsOutsideTheBlockLayerAreRefused) {
  const int32_t c = Spawn(
      CompileBody("ステータス設定(0, 6)\nステータス設定bl(0, -40, 0)\nブロック設定(9, 0, 16384)\n"
                  "ブロック設定(9, 16384, 0)\nブロック設定(9, 0, -32)"));
  const int32_t refused = script_refusal_count;
  Run(c);
  EXPECT_EQ(characters[c].status[0], 6);
  EXPECT_EQ(script_refusal_count, refused + 4);
}

// With half sizes of 10, `a` spans x from 90 to 110. `touching` starts exactly at 110, so it does
// not hit; `overlapping` starts at 109, so it does. `flat`, with half height 0, misses even
// itself.
TEST_F(StatusCommands, HitTestNeedsStrictOverlap) {
  const int32_t a = SpawnIdle(100.0f, 100.0f);
  const int32_t touching = SpawnIdle(120.0f, 100.0f);
  const int32_t overlapping = SpawnIdle(119.0f, 105.0f);
  const int32_t flat = SpawnIdle(100.0f, 100.0f);
  for (int32_t c : {a, touching, overlapping}) {
    characters[c].half_width = 10;
    characters[c].half_height = 10;
  }
  characters[flat].half_width = 10;
  const int32_t c =
      Spawn(CompileBody("ステータス設定gh(0, ステータス[5], ステータス[5])\n"
                        "ステータス設定gh(1, ステータス[5], ステータス[6])\n"
                        "ステータス設定gh(2, ステータス[7], ステータス[5])\n"
                        "ステータス設定gh(3, ステータス[8], ステータス[8])"));
  characters[c].status[5] = a;
  characters[c].status[6] = touching;
  characters[c].status[7] = overlapping;
  characters[c].status[8] = flat;
  Run(c);
  EXPECT_EQ(characters[c].status[0], 1);  // itself, positive sizes
  EXPECT_EQ(characters[c].status[1], 0);  // edges touch only
  EXPECT_EQ(characters[c].status[2], 1);
  EXPECT_EQ(characters[c].status[3], 0);  // half height 0
}

// The result cell is zeroed before the indices are read, so an index taken from that same
// cell names character 0.
TEST_F(StatusCommands, HitTestReadsAnIndexFromItsOwnCellAsZero) {
  // `far_away` must be slot 0 so that a zeroed index names it.
  const int32_t far_away = SpawnIdle(0.0f, 0.0f);
  const int32_t c = Spawn(CompileBody("ステータス設定gh(2, ステータス[2], 自分ID)\n"
                                      "ステータス設定gh(4, ステータス[3], 自分ID)"),
                          500.0f, 500.0f);
  const int32_t near = SpawnIdle(500.0f, 500.0f);
  ASSERT_EQ(far_away, 0);
  for (int32_t k : {far_away, c, near}) {
    characters[k].half_width = 10;
    characters[k].half_height = 10;
  }
  // Cell 2 is zeroed before it is read as an index, so this value is never used; cell 3 supplies
  // the same index to the second test.
  characters[c].status[2] = near;
  characters[c].status[3] = near;
  Run(c);
  EXPECT_EQ(characters[c].status[2], 0);  // tested character 0, far away
  EXPECT_EQ(characters[c].status[4], 1);  // the same index from another cell overlaps
}

// An index outside the table still writes 0 into the result cell, replacing the 9.
TEST_F(StatusCommands, HitTestWithACharacterOutsideTheTableIsZero) {
  const int32_t c = Spawn(CompileBody("ステータス設定(0, 9)\nステータス設定gh(0, 1000, 自分ID)"));
  Run(c);
  EXPECT_EQ(characters[c].status[0], 0);
}

}  // namespace
