// The foes as the game ships them, played through the real interpreter and simulation: their
// scripts at every difficulty, the harder versions being harder, every foe able to reach a
// heroine who stands still, a walker turning at walls and at the edge of its ledge, a turret's
// shot and a homing ember heading for the heroine, the turret's barrel following her height
// on either side, the knight's ward stopping shots from the front only, the sentinel's mirror
// turning her shots, a foe destroyed by her side scoring and exploding, and one that falls
// out of the world going without score.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "content_fixture.h"

namespace content_test {
namespace {

constexpr uint32_t kBlinkBit = 0x200;

// A closed room 40 x 17 with a floor at row 14 (its top at y 448); `extra` adds solid tiles
// as (column, row) pairs.
std::vector<std::string> FoeRoom(const std::vector<std::pair<int, int>>& extra = {}) {
  std::vector<std::string> rows;
  rows.push_back(std::string(40, '#'));
  for (int r = 1; r < 14; ++r) rows.push_back("#" + std::string(38, '.') + "#");
  for (int r = 14; r < 17; ++r) rows.push_back(std::string(40, '#'));
  for (const auto& [col, row] : extra) rows[row][col] = '#';
  return rows;
}

std::string At(const char* kind, int column, int row) {
  return std::string(kind) + ":" + std::to_string(column) + ":" + std::to_string(row) + "\n";
}

// The angle in degrees between the motion (dx, dy) and the line from (x, y) to the heroine.
double OffLine(float x, float y, float dx, float dy) {
  const Character& h = characters[player_slots[0]];
  const double to = std::atan2(h.pos_y - y, h.pos_x - x);
  const double go = std::atan2(dy, dx);
  double d = std::fabs(to - go) * 180.0 / M_PI;
  return d > 180.0 ? 360.0 - d : d;
}

class Foes : public ContentWorld {
 protected:
  // Shots of the heroine's side that fly level at the height of a foe standing on the floor:
  // 3 damage, 6 pixels a frame, to the right or to the left.
  std::map<std::string, std::string> ExtraKinds() const override {
    const std::string shot =
        "#script 0\n所属設定(0)\nサイズ設定(4, 4)\nHP設定(1)\nダメージ設定(3)\n座標移動(0, 2000)\n"
        "属性追加(キャラとのあたり判定を行う)\n属性追加(ショットキャラにする)\n"
        "属性追加(HPが0以下になった場合死亡)\n属性追加(移動ベクトルを初期化する)\n速度設定(600)\n";
    const std::string fly =
        "タスク移動(1)\n#end\n#script 1\n条件タスク移動(2, 死亡フラグ, ==, 1)\n待機(1)\n"
        "タスク移動(1)\n#end\n#script 2\n死亡\n#end\n";
    return {{"test_shot_r.rsc", shot + "角度設定(0)\n" + fly},
            {"test_shot_l.rsc", shot + "角度設定(1800)\n" + fly}};
  }
  // Loads a room with the heroine (on the floor at column 5 unless told otherwise) and the
  // given placements after her.
  void Start(const std::string& placements, const std::vector<std::pair<int, int>>& extra = {},
             int hero_column = 5, int hero_row = 13) {
    LoadTestStage(FoeRoom(extra), At("player.rsc", hero_column, hero_row) + placements);
    Step();
    ASSERT_GE(player_slots[0], 0);
  }
  // Copies the harder scripts of `folder` (chrh or chrg) into the data folder.
  static int CopyHarder(const char* folder) {
    int count = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(AWDN_SOURCE_DIR) / "content" / folder)) {
      if (entry.path().extension() != ".rsc") continue;
      WriteFile(fs::path("data") / folder / entry.path().filename(),
                ToCp932(ReadText(entry.path())));
      ++count;
    }
    return count;
  }
  static int32_t Single(const char* kind) {
    const auto found = LiveOfKind(kind);
    return found.size() == 1 ? found[0] : -1;
  }
};

TEST_F(Foes, ScriptsCompileCleanlyAtEveryDifficultyAndHarderOnesReplaceShippedKinds) {
  EXPECT_EQ(check_result_, 0) << check_output_;
  for (const char* folder : {"chrh", "chrg"}) {
    SCOPED_TRACE(folder);
    EXPECT_GE(CopyHarder(folder), 5) << "at least five harder kinds";
    for (const auto& entry : fs::directory_iterator(fs::path("data") / folder))
      EXPECT_TRUE(fs::exists(fs::path("data/chr") / entry.path().filename()))
          << entry.path().filename() << " replaces no kind of data/chr, so it is never compiled";
  }
  for (int level : {1, 2}) {
    testing::internal::CaptureStdout();
    const int result = CheckScripts(level);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0) << "difficulty " << level << ": " << out;
  }
}

TEST_F(Foes, EveryFoeHasMoreHpAtHardAndMoreStillAtGod) {
  const char* kinds[] = {"en_crawler.rsc", "en_bat.rsc",      "en_knight.rsc", "en_wisp.rsc",
                         "en_drone.rsc",   "en_turret.rsc",   "en_golem.rsc",  "en_slime.rsc",
                         "en_hawk.rsc",    "en_sentinel.rsc", "en_hopper.rsc", "en_mine.rsc"};
  constexpr int kKinds = static_cast<int>(std::size(kinds));
  CopyHarder("chrh");
  CopyHarder("chrg");
  int32_t hp[3][kKinds] = {};
  for (int level = 0; level < 3; ++level) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(CheckScripts(level), 0) << testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStdout();
    for (int k = 0; k < kKinds; ++k) {
      ResetWorld();
      Start(At(kinds[k], 20, 11));
      Run(2);
      const int32_t foe = Single(kinds[k]);
      ASSERT_GE(foe, 0) << kinds[k];
      hp[level][k] = characters[foe].hp;
    }
  }
  for (int k = 0; k < kKinds; ++k) {
    SCOPED_TRACE(kinds[k]);
    EXPECT_GT(hp[1][k], hp[0][k]);
    EXPECT_GT(hp[2][k], hp[1][k]);
  }
}

TEST_F(Foes, CrawlerTurnsAtWallsAndAtTheEdgeOfItsLedge) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> tiles;
    int row;
    float left, right, y;  // the room it has, and the height it walks at
  };
  const std::vector<std::pair<int, int>> ledge = {{19, 9}, {20, 9}, {21, 9}, {22, 9}, {23, 9}};
  const Case cases[] = {
      {"walls", {{17, 13}, {28, 13}}, 13, 17 * 32 + 32, 28 * 32, 448 - 12},
      {"ledge", ledge, 8, 19 * 32, 24 * 32, 9 * 32 - 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    Start(At("en_crawler.rsc", 21, c.row), c.tiles);
    Run(40);  // lands
    const int32_t crawler = Single("en_crawler.rsc");
    ASSERT_GE(crawler, 0);
    const Character& me = characters[crawler];
    int turns = 0;
    uint8_t facing = me.direction;
    float lo = me.pos_x, hi = me.pos_x;
    for (int f = 0; f < 900; ++f) {
      Step();
      if (me.direction != facing) ++turns;
      facing = me.direction;
      lo = std::min(lo, me.pos_x);
      hi = std::max(hi, me.pos_x);
      ASSERT_NEAR(me.pos_y, c.y, 1.0f) << "frame " << f << ": it stays on its floor";
    }
    EXPECT_GE(turns, 3);
    EXPECT_GE(lo - me.half_width, c.left - 1.0f);
    EXPECT_LE(hi + me.half_width, c.right + 1.0f);
    EXPECT_LT(lo - me.half_width, c.left + 8.0f) << "it walks all the way to the left end";
    EXPECT_GT(hi + me.half_width, c.right - 8.0f) << "and to the right end";
  }
}

TEST_F(Foes, TurretShotsAndHomingEmbersHeadForTheHeroine) {
  struct Case {
    const char* foe;
    int column, row;
    const char* shot;
    int frames_after_shot;  // how long the shot flies before it is judged
    double within;          // degrees off the line to the heroine
  };
  const Case cases[] = {
      {"en_turret.rsc", 18, 13, "en_shot_pellet.rsc", 6, 8.0},
      // The ember leaves upward and away; it must have curled round toward her.
      {"en_wisp.rsc", 16, 6, "en_shot_ember.rsc", 50, 25.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.foe);
    ResetWorld();
    Start(At(c.foe, c.column, c.row));
    int32_t shot = -1;
    for (int f = 0; f < 400 && shot < 0; ++f) {
      Step();
      const auto shots = LiveOfKind(c.shot);
      if (!shots.empty()) shot = shots[0];
    }
    ASSERT_GE(shot, 0) << "it fired";
    EXPECT_EQ(characters[shot].group, 1);
    Run(c.frames_after_shot - 1);
    const Character& s = characters[shot];
    ASSERT_EQ(s.state, 1);
    const float x = s.pos_x, y = s.pos_y;
    Step();
    ASSERT_EQ(s.state, 1);
    EXPECT_LT(OffLine(x, y, s.pos_x - x, s.pos_y - y), c.within);
  }
}

TEST_F(Foes, TurretSetsItsBarrelToTheHeroinesHeightOnEitherSide) {
  struct Case {
    const char* what;
    int turret_column, hero_column, hero_row;
    int32_t direction, barrel;  // the picture column: 0 60 degrees up .. 3 30 degrees down
  };
  const Case cases[] = {
      {"level, left", 14, 5, 13, 1, 2},      {"level, right", 5, 14, 13, 0, 2},
      {"high, left", 12, 5, 4, 1, 0},        {"high, right", 5, 12, 4, 0, 0},
      {"a little up, left", 16, 5, 8, 1, 1}, {"a little up, right", 5, 16, 8, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    // A ledge for the heroine to stand on when she is placed above the floor.
    std::vector<std::pair<int, int>> ledge;
    if (c.hero_row < 13)
      for (int col = c.hero_column - 2; col <= c.hero_column + 2; ++col)
        ledge.push_back({col, c.hero_row + 1});
    Start(At("en_turret.rsc", c.turret_column, 13), ledge, c.hero_column, c.hero_row);
    const int32_t turret = Single("en_turret.rsc");
    ASSERT_GE(turret, 0);
    int32_t shot = -1;
    for (int f = 0; f < 200 && shot < 0; ++f) {
      Step();
      const auto shots = LiveOfKind("en_shot_pellet.rsc");
      if (!shots.empty()) shot = shots[0];
    }
    ASSERT_GE(shot, 0);
    EXPECT_EQ(characters[turret].direction, c.direction);
    EXPECT_EQ(characters[turret].image_col, c.barrel);
    const Character& s = characters[shot];
    const float x = s.pos_x, y = s.pos_y;
    Step();
    EXPECT_LT(OffLine(x, y, s.pos_x - x, s.pos_y - y), 22.0) << "the barrel points near her";
  }
}

TEST_F(Foes, EveryFoeReachesAHeroineWhoStandsStill) {
  struct Case {
    const char* foe;
    int column, row;
    bool ceiling;  // a ceiling over the foe's tile (for the mine)
  };
  const Case cases[] = {
      {"en_crawler.rsc", 14, 13, false}, {"en_bat.rsc", 12, 7, false},
      {"en_knight.rsc", 12, 13, false},  {"en_wisp.rsc", 14, 6, false},
      {"en_drone.rsc", 16, 6, false},    {"en_turret.rsc", 14, 13, false},
      {"en_golem.rsc", 12, 13, false},   {"en_slime.rsc", 12, 13, false},
      {"en_hawk.rsc", 11, 4, false},     {"en_sentinel.rsc", 12, 12, false},
      {"en_hopper.rsc", 14, 13, false},  {"en_mine.rsc", 5, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.foe);
    ResetWorld();
    std::vector<std::pair<int, int>> tiles;
    if (c.ceiling)
      for (int col = c.column - 2; col <= c.column + 2; ++col) tiles.push_back({col, c.row - 1});
    Start(At(c.foe, c.column, c.row), tiles);
    const int32_t hero = player_slots[0];
    const int32_t full = characters[hero].hp;
    int f = 0;
    while (f < 900 && characters[hero].hp == full) {
      Step();
      ++f;
    }
    EXPECT_LT(f, 900) << "she was never hurt";
  }
}

TEST_F(Foes, KnightsWardStopsShotsFromTheFrontButNotFromBehind) {
  struct Case {
    const char* shot;
    int column;
    int32_t hp_after;
  };
  // The knight faces the heroine (left) and marches toward her.
  for (const Case& c : {Case{"test_shot_r.rsc", 12, 8}, Case{"test_shot_l.rsc", 28, 5}}) {
    SCOPED_TRACE(c.shot);
    ResetWorld();
    Start(At("en_knight.rsc", 20, 13) + At(c.shot, c.column, 13));
    const int32_t knight = Single("en_knight.rsc");
    ASSERT_GE(knight, 0);
    Run(80);
    EXPECT_TRUE(LiveOfKind(c.shot).empty()) << "the shot struck something";
    EXPECT_EQ(characters[knight].direction, 1);
    EXPECT_EQ(characters[knight].hp, c.hp_after);
    EXPECT_EQ(LiveOfKind("en_shield.rsc").size(), 1u);
  }
}

TEST_F(Foes, SentinelsMirrorTurnsTheHeroinesShotsAgainstHer) {
  Start(At("en_sentinel.rsc", 16, 9));
  const int32_t sentinel = Single("en_sentinel.rsc");
  ASSERT_GE(sentinel, 0);
  int f = 0;
  while (f < 400 && (characters[sentinel].attributes & kBlinkBit) == 0) {
    Step({kKeyShot});
    ++f;
  }
  ASSERT_LT(f, 400) << "the mirror came up";
  // The mirror works from the frame it comes up: every shot of hers in flight is now hostile,
  // twice as fast and flying away from the sentinel.
  int turned = 0;
  for (int32_t p : LiveOfKind("mina_pellet.rsc")) {
    const Character& shot = characters[p];
    EXPECT_EQ(shot.group, 1);
    EXPECT_EQ(shot.speed, 2000);
    const Character& me = characters[sentinel];
    EXPECT_GT((shot.pos_x - shot.prev_x) * (shot.pos_x - me.pos_x), 0.0f) << "away from it";
    ++turned;
  }
  EXPECT_GT(turned, 0);
}

TEST_F(Foes, FoeDestroyedByTheHeroinesSideScoresCountsAndExplodes) {
  Start(At("en_crawler.rsc", 20, 13) + At("test_shot_r.rsc", 10, 13));
  ASSERT_GE(Single("en_crawler.rsc"), 0);
  int f = 0;
  while (f < 200 && !LiveOfKind("en_crawler.rsc").empty()) {
    Step();
    ++f;
  }
  ASSERT_LT(f, 200) << "the crawler was destroyed";
  EXPECT_EQ(score, 100);
  EXPECT_EQ(game_params[4], 1) << "counted in 汎用ID[4]";
  Step();
  EXPECT_FALSE(LiveOfKind("fx_explosion.rsc").empty());
}

TEST_F(Foes, FoeThatOnlyLeavesTheWorldGivesNoScore) {
  // A slime hops toward the heroine over a pit and falls out below the live area.
  Start(At("en_slime.rsc", 12, 13));
  for (int col = 8; col < 12; ++col)
    for (int row = 14; row < 17; ++row) map_block[row][col] = 0;
  int f = 0;
  while (f < 900 && !LiveOfKind("en_slime.rsc").empty()) {
    Step();
    ++f;
  }
  ASSERT_LT(f, 900) << "the slime fell out";
  EXPECT_EQ(score, 0);
  EXPECT_TRUE(LiveOfKind("fx_explosion.rsc").empty());
}

}  // namespace
}  // namespace content_test
