// The heroines as the game ships them, played through the real interpreter and simulation: what
// they are after their first frames, every weapon's shot leaving the right way, the frost
// buster's charge, the seeker shards' choice of target, the pickups, a hit, and the two ways of
// losing a life.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content_fixture.h"

namespace content_test {
namespace {

// Her start column, and the base for foes placed three columns to her right (column 8).
constexpr int kHeroColumn = 5;
// A bit of `attributes`: set on her after a hit and on a dropped item before it expires, clear
// otherwise.
constexpr int kBlink = 0x200;
// A bit of `attributes` that a miss clears when she vanishes.
constexpr int kDraw = 0x1;

// A closed room 40 x 17 with a floor at row 14 (its top at y 448); `marks` puts digits (blue
// values for placements) into row 13 from column 0.
std::vector<std::string> Room(const std::string& marks = "") {
  std::vector<std::string> rows;
  rows.push_back(std::string(40, '#'));
  for (int r = 1; r < 14; ++r) rows.push_back("#" + std::string(38, '.') + "#");
  for (int r = 14; r < 17; ++r) rows.push_back(std::string(40, '#'));
  for (size_t i = 0; i < marks.size(); ++i)
    if (marks[i] != ' ') rows[13][i] = marks[i];
  return rows;
}

// One placement line, e.g. Place("player.rsc", 5, 13) gives "player.rsc:5:13\n".
std::string Place(const char* kind, int column, int row) {
  return std::string(kind) + ":" + std::to_string(column) + ":" + std::to_string(row) + "\n";
}

// Each test either loads once or calls ResetWorld before every case; the world persists across
// loop iterations.
class Heroes : public ContentWorld {
 protected:
  // A still foe of the hostile side: 50 hp, 3 damage on touch, no drawing.
  std::map<std::string, std::string> ExtraKinds() const override {
    // Besides the foe, the bullet serves the frost buster test, the crawler the low-foe test and
    // the dropper the dropped-item test.
    return {{"test_foe.rsc",
             "#script 0\n所属設定(1)\nサイズ設定(16, 16)\nHP設定(50)\nダメージ設定(3)\n"
             "属性追加(キャラとのあたり判定を行う)\n待機(-1)\n#end\n"},
            {"test_bullet.rsc",
             "#script 0\n所属設定(1)\nサイズ設定(4, 4)\nHP設定(1)\nダメージ設定(2)\n"
             "属性追加(キャラとのあたり判定を行う)\n属性追加(ショットキャラにする)\n"
             "属性追加(移動ベクトルを初期化する)\n角度設定(1800)\n速度設定(100)\n待機(-1)\n#end\n"},
            {"test_crawler.rsc",
             "#script 0\n所属設定(1)\nサイズ設定(14, 12)\nHP設定(50)\nダメージ設定(1)\n"
             "重力値設定(30)\n属性追加(キャラとのあたり判定を行う)\n"
             "属性追加(ブロックとのあたり判定を行う)\n属性追加(移動ベクトルを初期化する)\n待機(-1)"
             "\n#end\n"},
            {"test_dropper.rsc",
             "#script 0\n座標移動(0, -6400)\nキャラ作成(item_heal.rsc)\n"
             "キャラ作成(fx_big_explosion.rsc)\n待機(-1)\n#end\n"}};
  }
  // Loads the room with the heroine of `mode` at column 5 and lets her land.
  void StartHeroine(int mode, const std::string& more = "", const std::string& marks = "") {
    // Chooses the heroine, with 0 for the one whose shots are mina_* and 1 for rutile_*. It is set
    // before the stage loads and places player.rsc.
    player_mode = mode;
    LoadTestStage(Room(marks), Place("player.rsc", kHeroColumn, 13) + more);
    // Twelve passes let her fall onto the floor. A failed ASSERT here only leaves this helper, and
    // the calling test goes on.
    Run(12);
    ASSERT_GE(player_slots[0], 0);
    ASSERT_EQ(Heroine().touch_floor, 1) << "she has landed";
  }
};

TEST_F(Heroes, ShippedScriptsCompileWithoutMessages) {
  // The fixture's compile check of the shipped scripts; its summary must report no problems and no
  // warnings.
  EXPECT_EQ(check_result_, 0) << check_output_;
  EXPECT_NE(check_output_.find(" 0 problems, 0 warnings"), std::string::npos) << check_output_;
}

TEST_F(Heroes, EachHeroineRegistersDressesAndArmsHerself) {
  struct Case {
    int mode;
    int32_t image_kind, image_row, weapon_base;
  };
  // Mode 0 wears image kind 0, row 0 and starts with weapon cell 0; mode 1 wears kind 13, row 3
  // and starts with cell 8.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 13, 3, 8}}) {
    SCOPED_TRACE(c.mode);
    ResetWorld();
    StartHeroine(c.mode);
    const int32_t p = player_slots[0];
    EXPECT_EQ(camera_slots[0], p);
    EXPECT_EQ(game_params[0], p) << "her index in 汎用ID[0]";
    EXPECT_EQ(characters[p].input_slot, 0);
    EXPECT_EQ(characters[p].group, 0);
    EXPECT_EQ(characters[p].hp, 24);
    EXPECT_EQ(characters[p].max_hp, 24);
    EXPECT_EQ(characters[p].image_kind, c.image_kind);
    EXPECT_EQ(characters[p].image_row, c.image_row);
    EXPECT_EQ(weapons[c.weapon_base], 1);
    // Her bottom edge rests exactly on the floor top at y 448.
    EXPECT_FLOAT_EQ(characters[p].pos_y + characters[p].half_height, 448.0f);
    EXPECT_EQ(pos_points_x[7], static_cast<int32_t>(characters[p].pos_x)) << "point 7 is hers";
    EXPECT_EQ(pos_points_y[7], static_cast<int32_t>(characters[p].pos_y));
    EXPECT_EQ(LiveOfKind("fx_ready.rsc").size(), 1u) << "the READY banner shows";
  }
  ResetWorld();
  // Set before StartHeroine so the newly placed heroine picks it up instead of 24.
  saved_hp = 7;
  StartHeroine(1);
  EXPECT_EQ(Heroine().hp, 7) << "hp carried from the last stage";
}

TEST_F(Heroes, EveryWeaponShootsTheWaySheFaces) {
  struct Case {
    int mode;
    int32_t cell;
    const char* shot;
  };
  const Case cases[] = {{0, 0, "mina_pellet.rsc"}, {0, 1, "mina_spread.rsc"},
                        {0, 2, "mina_flame.rsc"},  {1, 8, "rutile_lance.rsc"},
                        {1, 9, "rutile_bolt.rsc"}, {1, 10, "rutile_shard.rsc"}};
  for (const Case& c : cases) {
    for (int left = 0; left < 2; ++left) {
      SCOPED_TRACE(std::string(c.shot) + (left ? " facing left" : " facing right"));
      ResetWorld();
      StartHeroine(c.mode);
      weapons[c.cell] = 1;
      weapon = c.cell;
      // Two passes of left turn her; the 20 idle passes then let any earlier shot clear.
      if (left) Run(2, {kKeyLeft});
      Run(20);
      const float hero_x = Heroine().pos_x;
      // One pass with shot pressed, then two so the shot exists.
      Step({kKeyShot});
      Run(2);
      const auto shots = LiveOfKind(c.shot);
      ASSERT_FALSE(shots.empty());
      for (int32_t s : shots) {
        EXPECT_EQ(characters[s].group, 0);
        EXPECT_GT(characters[s].damage, 0);
      }
      const float before = characters[shots[0]].pos_x;
      Run(2);
      const float moved = characters[shots[0]].pos_x - before;
      // It must travel more than 4 px in two passes in the direction she faces.
      EXPECT_GT(left ? -moved : moved, 4.0f);
      // Facing right, the shot starts at a larger x than hers; facing left, at a smaller x.
      EXPECT_GT(left ? hero_x - before : before - hero_x, 0.0f) << "it starts in front of her";
    }
  }
}

TEST_F(Heroes, MinaAimsUpAndDownRutileGlides) {
  struct Aim {
    std::initializer_list<int> keys;
    bool airborne;
    int32_t angle;
  };
  // Up gives -900, up with right -450, and down on the ground stays 0. Down only aims (900) while
  // airborne after six passes of jump.
  const Aim aims[] = {{{kKeyUp}, false, -900},
                      {{kKeyUp, kKeyRight}, false, -450},
                      {{kKeyDown}, false, 0},
                      {{kKeyDown}, true, 900}};
  for (const Aim& a : aims) {
    SCOPED_TRACE(a.angle);
    ResetWorld();
    StartHeroine(0);
    if (a.airborne) Run(6, {kKeyJump});
    std::vector<int> held(a.keys);
    held.push_back(kKeyShot);
    // Key constants are slot indices, so a count of 1 marks each held key as newly pressed in the
    // same pass. The pass is then run by hand with the two calls below.
    for (int slot = 0; slot < kKeySlots; ++slot) {  // all pressed on the same frame
      hold_counters[0][slot] = std::count(held.begin(), held.end(), slot) > 0 ? 1 : 0;
    }
    BuildWorkingLists();
    RunSimulationSteps();
    Run(1);
    const auto shots = LiveOfKind("mina_pellet.rsc");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(characters[shots[0]].angle, a.angle);
  }
  ResetWorld();
  StartHeroine(1);
  // Holding jump for 45 passes keeps her airborne, and her fall speed stays capped near 2.
  Run(45, {kKeyJump});
  EXPECT_EQ(Heroine().touch_floor, 0) << "still gliding down";
  EXPECT_LE(Heroine().fall_speed, 2.3f + 1e-4f) << "held at 2, plus one frame of gravity";
  EXPECT_GT(Heroine().fall_speed, 0.0f);
}

TEST_F(Heroes, EveryWeaponHitsALowFoeOnHerFloor) {
  // Mode and weapon cell: cells 0 to 2 are mode 0's weapons and 8 to 10 mode 1's.
  const std::pair<int, int32_t> cases[] = {{0, 0}, {0, 1}, {0, 2}, {1, 8}, {1, 9}, {1, 10}};
  for (const auto& [mode, cell] : cases) {
    SCOPED_TRACE(cell);
    ResetWorld();
    StartHeroine(mode, Place("test_crawler.rsc", kHeroColumn + 3, 13));
    const auto foes = LiveOfKind("test_crawler.rsc");
    ASSERT_EQ(foes.size(), 1u);
    // A reference into `characters`, so the hp read at the end sees the hits.
    const Character& foe = characters[foes[0]];
    ASSERT_FLOAT_EQ(foe.pos_y + foe.half_height, 448.0f) << "it sits on her floor";
    weapons[cell] = 1;
    weapon = cell;
    for (int i = 0; i < 3; ++i) {
      // Three shots, 20 passes apart.
      Step({kKeyShot});
      Run(20);
    }
    EXPECT_LT(foe.hp, 50);
  }
}

TEST_F(Heroes, FrostBusterChargesIntoTheOrbAndTheBeamThatTurnsFoeShotsBack) {
  // The bullet sits at row 9, and its script gives it angle 1800 and speed 100.
  StartHeroine(1, Place("test_bullet.rsc", 30, 9));
  const auto bullets = LiveOfKind("test_bullet.rsc");
  ASSERT_EQ(bullets.size(), 1u);
  const Character& bullet = characters[bullets[0]];
  weapons[9] = 1;
  weapon = 9;
  // 35 passes holding shot show the aura; releasing after 45 gives the orb and no beam.
  Run(35, {kKeyShot});
  EXPECT_EQ(LiveOfKind("rutile_aura.rsc").size(), 1u) << "the charge shows";
  Run(10, {kKeyShot});
  Run(2);
  EXPECT_EQ(LiveOfKind("rutile_orb.rsc").size(), 1u);
  EXPECT_TRUE(LiveOfKind("rutile_beam.rsc").empty());
  Run(3);
  EXPECT_TRUE(LiveOfKind("rutile_aura.rsc").empty()) << "the aura goes with the charge";
  Run(40);
  // A longer hold, 95 passes after 40 idle ones, releases instead six beam pieces that take the
  // bullet to group 0 at speed 200.
  Run(95, {kKeyShot});
  EXPECT_EQ(bullet.group, 1);
  EXPECT_EQ(bullet.speed, 100);
  Run(2);
  EXPECT_EQ(LiveOfKind("rutile_beam.rsc").size(), 6u);
  EXPECT_EQ(bullet.group, 0) << "the beam turned the foe's shot to her side";
  EXPECT_EQ(bullet.speed, 200);
  const float x = bullet.pos_x;
  Run(2);
  EXPECT_GT(bullet.pos_x, x) << "and sent it away from her";
}

TEST_F(Heroes, SeekerShardsTakeTheNearestFoeAndHitIt) {
  // Foes at columns 30 and 14; the test takes foes[1] as the one at column 14, nearer her column
  // 5.
  StartHeroine(1, Place("test_foe.rsc", 30, 13) + Place("test_foe.rsc", 14, 10));
  const auto foes = LiveOfKind("test_foe.rsc");
  ASSERT_EQ(foes.size(), 2u);
  const int32_t near = foes[1];
  weapons[10] = 1;
  weapon = 10;
  Step({kKeyShot});
  Run(2);
  const auto shards = LiveOfKind("rutile_shard.rsc");
  ASSERT_EQ(shards.size(), 2u);
  // Both shards must target the near foe, and only it loses hp.
  for (int32_t s : shards) EXPECT_EQ(characters[s].target, near);
  Run(60);
  EXPECT_LT(characters[near].hp, 50);
  EXPECT_EQ(characters[foes[0]].hp, 50);
}

TEST_F(Heroes, PickupsApplyTheirEffectAndGo) {
  struct Case {
    int mode;
    const char* kind;
    char blue;
    int32_t hp, score, weapon_cell;
  };
  // The blue digit sits under the item. Heal: blue 0 gives 18 from 10, blue 1 gives the full 24. A
  // weapon's cell matches the base plus blue (0 + 2 = 2, 8 + 1 = 9), along with 500 score.
  const Case cases[] = {
      {0, "item_heal.rsc", '0', 18, 0, -1},     {0, "item_heal.rsc", '1', 24, 0, -1},
      {0, "item_weapon.rsc", '2', 10, 500, 2},  {1, "item_weapon.rsc", '1', 10, 500, 9},
      {0, "item_score.rsc", '2', 10, 5000, -1}, {1, "item_life.rsc", '0', 24, 10000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " blue " + c.blue);
    ResetWorld();
    // Only index 9 is set, so the digit lands at column 9, row 13, the item's cell.
    std::string marks(10, ' ');
    marks[9] = c.blue;
    StartHeroine(c.mode, Place(c.kind, 9, 13), marks);
    ASSERT_EQ(LiveOfKind(c.kind).size(), 1u);
    // Below max so a heal shows its effect.
    Heroine().hp = 10;
    // Walking right for 40 passes carries her from column 5 onto the item at column 9.
    Run(40, {kKeyRight});
    Run(2);
    EXPECT_EQ(Heroine().hp, c.hp);
    EXPECT_EQ(score, c.score);
    if (c.weapon_cell >= 0) {
      EXPECT_EQ(weapons[c.weapon_cell], 1);
    }
    EXPECT_TRUE(LiveOfKind(c.kind).empty());
  }
}

TEST_F(Heroes, ADroppedItemFallsBlinksAndExpiresABossBlastShakesAndSlows) {
  StartHeroine(0, Place("test_dropper.rsc", 20, 13));
  const auto dropped = LiveOfKind("item_heal.rsc");
  ASSERT_EQ(dropped.size(), 1u);
  const Character& item = characters[dropped[0]];
  // Centre of column 20: 20 * 32 + 16 = 656.
  EXPECT_FLOAT_EQ(item.pos_x, 20 * 32 + 16);
  EXPECT_EQ(item.status[9], 1) << "marked as dropped";
  // Shake and slow are already on at the first check and are off 80 passes later.
  EXPECT_NE(shake_x, 0.0f);
  EXPECT_EQ(slow_level, 1);
  Run(80);
  EXPECT_EQ(shake_x, 0.0f);
  EXPECT_EQ(slow_level, 0);
  EXPECT_TRUE(LiveOfKind("fx_big_explosion.rsc").empty());
  EXPECT_FLOAT_EQ(item.pos_y + item.half_height, 448.0f) << "it has landed";
  EXPECT_EQ(item.attributes & kBlink, 0u);
  // It blinks by 430 passes after landing and is gone by 560.
  Run(350);
  EXPECT_NE(item.attributes & kBlink, 0u) << "blinks before it expires";
  Run(130);
  EXPECT_TRUE(LiveOfKind("item_heal.rsc").empty());
}

TEST_F(Heroes, ATouchCostsHpThenSheBlinksUntouchable) {
  StartHeroine(0, Place("test_foe.rsc", kHeroColumn + 3, 13));
  int frames = 0;
  // She walks right until the foe's touch lands, for at most 60 passes. Its 3 damage leaves 24 - 3
  // = 21.
  while (Heroine().hp == 24 && frames < 60) {
    Step({kKeyRight});
    ++frames;
  }
  ASSERT_EQ(Heroine().hp, 21);
  Run(2, {kKeyRight});
  EXPECT_NE(Heroine().attributes & kBlink, 0u);
  Run(30, {kKeyRight});
  EXPECT_EQ(Heroine().hp, 21) << "no second hit while blinking";
  // By now, 62 passes after the hit, the blink has ended.
  Run(30, {kKeyLeft});
  EXPECT_EQ(Heroine().hp, 21);
  EXPECT_EQ(Heroine().attributes & kBlink, 0u);
}

TEST_F(Heroes, FallingBelowTheDeathLineOrLosingAllHpRequestsTheMiss) {
  for (int fall = 0; fall < 2; ++fall) {
    SCOPED_TRACE(fall ? "fall" : "hp");
    ResetWorld();
    // The fall case uses mode 1 and the hp case mode 0, so each heroine meets one of the two ways.
    StartHeroine(fall);
    Character& heroine = Heroine();
    if (fall) {
      // 17 * 32 + 2 * 22 + 4 = 592, below the room's bottom at 544.
      heroine.pos_y = 17 * 32 + 2 * 22 + 4.0f;
    } else {
      heroine.hp = 0;
    }
    Run(3);
    EXPECT_EQ(play_state, kPlayMiss);
    EXPECT_EQ(heroine.attributes & kDraw, 0u) << "she vanishes";
    EXPECT_EQ(player_slots[0], -1) << "and is player 0 no more";
    EXPECT_EQ(LiveOfKind("fx_explosion.rsc").size(), 1u);
    // Cleared by hand, so a second request in the next 20 passes would show.
    play_state = kPlayRunning;
    Run(20);
    EXPECT_EQ(play_state, kPlayRunning) << "the miss is asked for once";
  }
}

}  // namespace
}  // namespace content_test
