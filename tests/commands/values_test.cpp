// Value getters read through compiled scripts ("ステータス設定" of the value into a status
// cell): target relations, the angle toward the target for both facings, screen, area and
// map bounds, identities, key counters, status cells and position points.
#include <string>

#include "script_world.h"

namespace {

// A fixture that adds Read, which turns one getter name into the integer the script stores.
class Values : public ScriptWorld {
 protected:
  // Compiles a script that stores the value into status cell 9 of a fresh character at
  // (x, y), lets `setup` dress the character, runs it once and returns what it read.
  template <typename Setup>
  int32_t Read(const std::string& name, Setup setup, float x = 100.0f, float y = 100.0f) {
    const int32_t c = Spawn(CompileBody("ステータス設定(9, " + name + ")"), x, y);
    // A nonzero value in the cell beforehand, so a read that yields 0 can be told from one that
    // leaves the cell untouched.
    characters[c].status[9] = 12345;
    setup(characters[c]);
    Run(c);
    return characters[c].status[9];
  }
  // Read with no changes to the character.
  int32_t Read(const std::string& name) {
    return Read(name, [](Character&) {});
  }
};

// Each of the four getters reads 0 for a target of -1, for a removed slot and for an index outside
// the table.
TEST_F(Values, TargetValuesAreZeroWithoutALiveTarget) {
  const int32_t gone = SpawnIdle(0.0f, 0.0f);
  characters[gone].state = 0;
  // Otherwise the spawn inside Read could take slot `gone` and make the target live again.
  alloc_cursor = gone + 1;  // keep the free slot free
  for (const char* name :
       {"ターゲットへの向き", "ターゲットへの角度", "ターゲットとのX距離", "ターゲットとのY距離"}) {
    for (int32_t target : {-1, gone, 1000}) {
      EXPECT_EQ(Read(name, [target](Character& c) { c.target = target; }), 0)
          << name << " target " << target;
    }
  }
}

struct AngleCase {
  float target_x, target_y;
  uint8_t direction;
  int32_t expected;
};

// The angle that, with the current facing, points at the target.
TEST_F(Values, AngleToTargetForBothFacings) {
  // 900 is a quarter turn and y grows downward. Facing 1 gives the facing-0 angle minus 1800,
  // wrapped: 900 becomes -900, 1800 becomes 0, and -900 becomes 900.
  const AngleCase cases[] = {
      {100, 200, 0, 900}, {100, 200, 1, -900},  {0, 100, 0, 1800}, {0, 100, 1, 0},
      {200, 100, 0, 0},   {200, 100, 1, -1800}, {100, 0, 0, -900}, {100, 0, 1, 900},
      {200, 200, 0, 450}, {0, 200, 1, -450},
  };
  for (const AngleCase& k : cases) {
    const int32_t t = SpawnIdle(k.target_x, k.target_y);
    const int32_t got = Read("ターゲットへの角度", [&](Character& c) {
      c.target = t;
      c.direction = k.direction;
    });
    EXPECT_EQ(got, k.expected) << k.target_x << "," << k.target_y << " dir " << int(k.direction);
  }
}

TEST_F(Values, DirectionAndDistanceToTheTarget) {
  const int32_t level = SpawnIdle(100.0f, 50.0f);
  const int32_t left = SpawnIdle(89.3f, 130.9f);
  const auto aim = [](int32_t t) { return [t](Character& c) { c.target = t; }; };
  EXPECT_EQ(Read("ターゲットへの向き", aim(level)), 0);  // equal x: face right
  EXPECT_EQ(Read("ターゲットへの向き", aim(left)), 1);
  EXPECT_EQ(Read("ターゲットとのX距離", aim(left)), 10);
  EXPECT_EQ(Read("ターゲットとのY距離", aim(left)), 30);
  EXPECT_EQ(Read("ターゲットとのY距離", aim(level)), 50);
}

TEST_F(Values, OppositeDirection) {
  EXPECT_EQ(Read("反対向き", [](Character& c) { c.direction = 0; }), 1);
  EXPECT_EQ(Read("反対向き", [](Character& c) { c.direction = 1; }), 0);
}

struct BoundCase {
  const char* name;
  int32_t expected;
};

// Camera at (100.5, 50), half sizes 10 x 20.
TEST_F(Values, ScreenAndAreaEdges) {
  // Screen edges are 100.5 to 1060.5 and 50 to 590, truncated. The action area adds the half sizes
  // 10 and 20. The survival area adds a further 480 and 270: 100.5 - 490 gives -389 and 590 + 290
  // gives 880.
  const BoundCase cases[] = {
      {"画面左端", 100},        {"画面右端", 1060},       {"画面上端", 50},
      {"画面下端", 590},        {"動作エリア左端", 90},   {"動作エリア右端", 1070},
      {"動作エリア上端", 30},   {"動作エリア下端", 610},  {"生存エリア左端", -389},
      {"生存エリア右端", 1550}, {"生存エリア上端", -240}, {"生存エリア下端", 880},
  };
  for (const BoundCase& k : cases) {
    camera_x = 100.5f;
    camera_y = 50.0f;
    EXPECT_EQ(Read(k.name,
                   [](Character& c) {
                     c.half_width = 10;
                     c.half_height = 20;
                   }),
              k.expected)
        << k.name;
  }
}

// -12.5 truncates to -12 and -0.75 to 0.
TEST_F(Values, ScreenEdgesTruncateTowardZero) {
  camera_x = -12.5f;
  camera_y = -0.75f;
  EXPECT_EQ(Read("画面左端"), -12);
  EXPECT_EQ(Read("画面上端"), 0);
}

// The map edges are the block counts times 32: 40 gives 1280 and 20 gives 640.
TEST_F(Values, MapEdgesAndTheDeathLine) {
  map_width = 40;
  map_height = 20;
  EXPECT_EQ(Read("マップ右端"), 1280);
  EXPECT_EQ(Read("マップ下端"), 640);
  EXPECT_EQ(Read("死亡ライン下", [](Character& c) { c.half_height = 16; }), 672);
}

// Most getters return the running character's own field; 装備, プレイヤーモード, 保存HP and プレイヤーID1 return
// the globals set above.
TEST_F(Values, IdentitiesAndOwnFields) {
  player_slots[0] = 77;
  weapon = 3;
  player_mode = 1;
  saved_hp = -1;
  const auto dress = [](Character& c) {
    c.parent = 5;
    c.child = 6;
    c.dead = 1;
    c.group = 1;
    c.speed = -250;
    c.angle = 3700;
  };
  const BoundCase cases[] = {
      {"プレイヤーID1", 77},   {"親ID", 5},    {"生成ID", 6},  {"死亡フラグ", 1},
      {"グループ", 1},         {"速度", -250}, {"角度", 3700}, {"装備", 3},
      {"プレイヤーモード", 1}, {"保存HP", -1},
  };
  for (const BoundCase& k : cases) EXPECT_EQ(Read(k.name, dress), k.expected) << k.name;
  int32_t self = -1;
  // The setup records self_index before the run, so the getter must return that same index.
  EXPECT_EQ(Read("自分ID", [&self](Character& c) { self = c.self_index; }), self);
}

// Each key getter reads its slot of the character's own key set.
TEST_F(Values, KeyValuesReadTheCharactersKeySet) {
  const BoundCase cases[] = {
      {"左キー", 10},       {"右キー", 11},        {"上キー", 12},        {"下キー", 13},
      {"ショットキー", 14}, {"武器変更キーR", 15}, {"武器変更キーL", 16}, {"ジャンプキー", 17},
  };
  // Key set 0 holds 10 plus the slot and key set 2 holds -1 in every slot; key sets -1 and 4 lie
  // outside and read 0.
  for (int slot = 0; slot < kKeySlots; ++slot) {
    hold_counters[0][slot] = 10 + slot;
    hold_counters[2][slot] = -1;
  }
  for (const BoundCase& k : cases) {
    EXPECT_EQ(Read(k.name, [](Character& c) { c.input_slot = 0; }), k.expected) << k.name;
    EXPECT_EQ(Read(k.name, [](Character& c) { c.input_slot = 2; }), -1) << k.name;
    EXPECT_EQ(Read(k.name, [](Character& c) { c.input_slot = -1; }), 0) << k.name;
    EXPECT_EQ(Read(k.name, [](Character& c) { c.input_slot = 4; }), 0) << k.name;
  }
}

TEST_F(Values, StatusCellsAndPositionPoints) {
  for (int k = 0; k < kPosPoints; ++k) {
    pos_points_x[k] = 100 + k;
    pos_points_y[k] = -100 - k;
  }
  // Cell 8 is both the destination and, for k = 8, the source; it is zeroed first, so reading it
  // gives 0.
  for (int k = 0; k < kStatusCells; ++k) {
    const std::string name = "ステータス[" + std::to_string(k) + "]";
    const int32_t c = Spawn(CompileBody("ステータス設定(8, " + name + ")"));
    for (int j = 0; j < kStatusCells; ++j) characters[c].status[j] = 50 + j;
    characters[c].status[8] = 0;
    Run(c);
    EXPECT_EQ(characters[c].status[8], k == 8 ? 0 : 50 + k) << name;
  }
  // Each position point reads back the x and y values stored for that index.
  for (int k = 0; k < kPosPoints; ++k) {
    const std::string index = "[" + std::to_string(k) + "]";
    EXPECT_EQ(Read("ポジションX" + index), 100 + k) << k;
    EXPECT_EQ(Read("ポジションY" + index), -100 - k) << k;
  }
}

}  // namespace
