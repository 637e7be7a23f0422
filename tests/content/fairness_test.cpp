// Fair play at the edges of a fight, with the shipped scripts: nothing hurts the heroine once
// she has reached the goal and the foes' shots then fade away, the Ash Treant's root shows
// where it comes up well before it can hurt, every boss attack is told by a pose half a second
// ahead with the warning sound of what it sends, the ember wisp's ember burns out on its own,
// and a falling boss turns its shots away.
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content_fixture.h"

namespace content_test {
namespace {

constexpr uint32_t kDrawBit = 0x1;
constexpr uint32_t kHitCharactersBit = 0x2;
constexpr uint32_t kBlinkBit = 0x200;
constexpr int32_t kShotSheet = 2;     // shot.png
constexpr int32_t kEffectSheet = 14;  // chr_64_4.png
constexpr int kGoalReached = 11;      // the game parameter the goal raises

// A closed room 40 x 17 with a floor at row 14 (its top at y 448).
std::vector<std::string> Room() {
  std::vector<std::string> rows;
  rows.push_back(std::string(40, '#'));
  for (int r = 1; r < 14; ++r) rows.push_back("#" + std::string(38, '.') + "#");
  for (int r = 14; r < 17; ++r) rows.push_back(std::string(40, '#'));
  return rows;
}

std::string At(const char* kind, int column, int row) {
  return std::string(kind) + ":" + std::to_string(column) + ":" + std::to_string(row) + "\n";
}

class Fairness : public ContentWorld {
 protected:
  std::map<std::string, std::string> ExtraKinds() const override {
    return {// A hidden foe that looses an aimed pellet (2 damage) at the heroine every 6 frames.
            {"test_gunner.rsc",
             "#script 0\n所属設定(1)\n待機(6)\n"
             "ショット作成(2, 2, 0, -16, 1200, 0, 4, 4, 0, 0, shot.png, 1, en_shot_pellet.rsc)\n"
             "タスク移動(0)\n#end\n"},
            // Three aimed pellets, one every 6 frames, and no more.
            {"test_volley.rsc",
             "#script 0\n所属設定(1)\n#loopstart(3)\n待機(6)\n"
             "ショット作成(2, 2, 0, -16, 1200, 0, 4, 4, 0, 0, shot.png, 1, en_shot_pellet.rsc)\n"
             "#loopend\n待機(-1)\n#end\n"},
            // The treant's stand-in: a root made once, with the treant's height above the floor.
            {"test_treant.rsc",
             "#script 0\n座標移動(0, -2400)\nキャラ作成(boss_root.rsc)\n待機(-1)\n#end\n"},
            // A stand-in for the heroine's shots, held on a foe by the test: it hurts what it
            // touches (1) and takes no harm itself.
            {"test_lance.rsc",
             "#script 0\n所属設定(0)\n最大HP設定(-1)\nHP設定(9999)\nダメージ設定(1)\n"
             "サイズ設定(8, 8)\n属性追加(キャラとのあたり判定を行う)\n待機(-1)\n#end\n"},
            // One ember flying right without turning (hp 0 = no turn rate).
            {"test_ember_gun.rsc",
             "#script 0\n"
             "ショット作成(0, 2, 0, 0, 300, 0, 6, 6, 8, 5, shot.png, 1, en_shot_ember.rsc)\n"
             "待機(-1)\n#end\n"}};
  }
  void Start(const std::string& placements, int hero_column = 5) {
    LoadTestStage(Room(),
                  At("ev_stage_start.rsc", 1, 1) + At("player.rsc", hero_column, 13) + placements);
    Step();
    ASSERT_GE(player_slots[0], 0);
  }
};

TEST_F(Fairness, AfterTheGoalShotsNeitherHurtTheHeroineNorStay) {
  struct Case {
    const char* what;
    bool goal;
  };
  // Without a goal the same volley hurts her, so the first case shows the goal's doing.
  for (const Case c : {Case{"no goal", false}, Case{"goal reached", true}}) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    Start(At("test_gunner.rsc", 34, 13) + (c.goal ? At("ev_goal.rsc", 7, 13) : ""));
    Run(45);  // the first pellets are on their way
    for (int f = 0; f < 40 && game_params[kGoalReached] == 0; ++f) Step({kKeyRight});
    const auto in_flight = LiveOfKind("en_shot_pellet.rsc");
    const int32_t hp = Heroine().hp;
    Run(100);
    if (!c.goal) {
      EXPECT_LT(Heroine().hp, hp) << "the volley reaches her";
      continue;
    }
    ASSERT_EQ(game_params[kGoalReached], 1) << "she reached the goal";
    EXPECT_EQ(key_flag, 0) << "the goal took control";
    EXPECT_FALSE(in_flight.empty()) << "pellets were flying when she got there";
    EXPECT_EQ(Heroine().hp, hp) << "nothing hurt her after the goal";
    EXPECT_EQ(Heroine().attributes & kBlinkBit, 0u) << "and she does not blink";
    // A pellet every 7 frames that fades in 10 leaves at most two on screen (unfaded, a
    // pellet flies for over 60 frames).
    EXPECT_LE(LiveOfKind("en_shot_pellet.rsc").size(), 2u) << "the shots fade away";
    // The lantern post is drawn on layer 2; she stands in front of it.
    const auto goal = LiveOfKind("ev_goal.rsc");
    ASSERT_EQ(goal.size(), 1u);
    EXPECT_GT(Heroine().layer, characters[goal[0]].layer);
  }
}

TEST_F(Fairness, PelletsFadeOutOverTenFramesOnceTheGoalIsReached) {
  Start(At("test_volley.rsc", 34, 13));
  Run(20);
  const auto pellets = LiveOfKind("en_shot_pellet.rsc");
  ASSERT_EQ(pellets.size(), 3u);
  const int32_t p = pellets[0];
  game_params[kGoalReached] = 1;
  Step();
  Step();
  EXPECT_EQ(characters[p].attributes & kHitCharactersBit, 0u) << "it hurts nothing more";
  const int32_t faded = characters[p].blend_param;
  EXPECT_LT(faded, 255);
  Run(3);
  EXPECT_LT(characters[p].blend_param, faded) << "it keeps fading";
  Run(10);
  EXPECT_TRUE(LiveOfKind("en_shot_pellet.rsc").empty()) << "every pellet faded away";
}

// As a boss falls it turns every foe shot still in play away from the heroine; the bosses
// whose fall ends the stage or the game also win it as the goal does (the Frost Wyrm's fight
// goes on with the Ashen King). Each boss sleeps in the room, its arena never closed, while a
// volley flies at her; its death script is then started as its last hit would.
TEST_F(Fairness, AFallingBossTurnsTheShotsInPlayAway) {
  struct Case {
    const char* boss;
    bool falls;
    bool wins;
  };
  // The first case shows that the volley hurts her while the boss lives.
  for (const Case c : {Case{"boss_wyrm.rsc", false, false}, Case{"boss_wyrm.rsc", true, false},
                       Case{"boss_treant.rsc", true, true}, Case{"boss_colossus.rsc", true, true},
                       Case{"boss_king.rsc", true, true}}) {
    SCOPED_TRACE(std::string(c.boss) + (c.falls ? " falls" : " lives"));
    ResetWorld();
    Start(At("test_volley.rsc", 34, 13) + At(c.boss, 20, 6));
    Run(20);
    ASSERT_EQ(LiveOfKind("en_shot_pellet.rsc").size(), 3u) << "the volley is on its way";
    const auto boss = LiveOfKind(c.boss);
    ASSERT_EQ(boss.size(), 1u);
    const int32_t hp = Heroine().hp;
    if (c.falls) StartTaskInSlot(characters[boss[0]].task_block, 0, Kind(c.boss), 9);
    Run(100);
    if (!c.falls) {
      EXPECT_LT(Heroine().hp, hp) << "the volley reaches her";
      continue;
    }
    EXPECT_EQ(Heroine().hp, hp) << "nothing fired before the fall hurt her";
    EXPECT_EQ(game_params[kGoalReached], c.wins ? 1 : 0);
  }
}

TEST_F(Fairness, TreantRootWarnsHalfASecondAheadWhereItRises) {
  Start(At("test_treant.rsc", 30, 13), 12);
  const float hero_x = Heroine().pos_x;
  const int32_t hp = Heroine().hp;
  int warned = -1, blazed = -1, armed = -1;
  int32_t root = -1;
  for (int f = 0; f < 120 && armed < 0; ++f) {
    Step();
    const auto roots = LiveOfKind("boss_root.rsc");
    if (roots.empty()) continue;
    root = roots[0];
    const Character& r = characters[root];
    const bool crack =
        (r.attributes & kDrawBit) && r.image_kind == kEffectSheet && r.image_row == 6;
    if (crack && warned < 0) {
      warned = f;
      EXPECT_EQ(r.pos_x, hero_x) << "the crack opens under her";
      EXPECT_EQ(r.pos_y, 448.0f) << "on the floor line";
    }
    if (crack && r.image_col == 2 && blazed < 0) blazed = f;
    if ((r.attributes & kHitCharactersBit) && r.damage > 0) armed = f;
    if (armed < 0) {
      EXPECT_EQ(Heroine().hp, hp) << "the warning itself does not hurt";
    }
  }
  ASSERT_GE(warned, 0) << "the crack showed";
  ASSERT_GE(armed, 0) << "the root rose";
  EXPECT_GE(armed - warned, 30) << "at least half a second of warning";
  EXPECT_GT(blazed, warned) << "the crack brightens before the root comes";
  EXPECT_LT(blazed, armed);
  Run(12);
  EXPECT_LT(Heroine().hp, hp) << "standing on the crack, she is struck";
}

// The Frost Wyrm's head can be hurt only while its jaws hang open after a breath: a hit while
// they are shut flashes it and is given back, and cannot kill it even at 1 hp. A lance of the
// heroine's side is held on its head for the whole fight, so every frame of it is a chance to
// hurt it.
TEST_F(Fairness, TheWyrmIsHurtOnlyWhileItsJawsAreOpen) {
  constexpr int32_t kOpen = 2;  // status cell 2 while the jaws hang open
  Start(At("boss_wyrm.rsc", 30, 13) + At("test_lance.rsc", 20, 5), 6);
  game_params[1] = 1;  // the arena door has closed
  const auto lance = LiveOfKind("test_lance.rsc");
  ASSERT_EQ(lance.size(), 1u);
  int openings = 0, hurt_openings = 0;
  int32_t floor = -1, opened_with = -1;  // its hp as its jaws last shut, and as they opened
  bool open = false, fell = false;
  for (int f = 0; f < 6000 && !fell; ++f) {
    const auto wyrm = LiveOfKind("boss_wyrm.rsc");
    ASSERT_EQ(wyrm.size(), 1u);
    Character& w = characters[wyrm[0]];
    if (floor < 0) floor = w.max_hp;
    characters[lance[0]].pos_x = w.pos_x;
    characters[lance[0]].pos_y = w.pos_y;
    Heroine().hp = 24;
    Step();
    const bool now_open = w.status[2] == kOpen;
    if (open && !now_open) {
      floor = w.hp;
      if (w.hp < opened_with) ++hurt_openings;
      if (openings == 3) {  // left at 1 hp, it must still last until its jaws open again
        w.hp = w.status[8] = floor = 1;
      }
    }
    if (now_open && !open) {
      ++openings;
      opened_with = w.hp;
    }
    // A shut frame's hit shows until the next frame gives it back: one hit of the lance (1).
    if (!open || !now_open) {
      EXPECT_GE(w.hp, floor - 1) << "frame " << f << ": shut, it took no harm";
    }
    if (w.dead != 0) {
      fell = true;
      EXPECT_TRUE(now_open) << "frame " << f << ": it fell while shut";
    }
    open = now_open;
  }
  EXPECT_TRUE(fell) << "hit whenever it was open, it fell";
  EXPECT_EQ(openings, 4) << "it fell as its jaws opened after the 1 hp was set";
  EXPECT_EQ(hurt_openings, 3) << "and was hurt every time they were open before";
}

// Whatever a boss sends at the heroine (a shot, a fist, a root) is made, and any rush starts,
// only after the boss has held a pose other than its idle one for 30 frames. The boss is woken
// as the arena would wake it and walked down through its phases; the heroine is kept alive.
TEST_F(Fairness, EveryBossAttackIsToldHalfASecondAheadByAPose) {
  constexpr int32_t kBossSheet = 20;  // chr_128_0.png, where each boss's idle cell is
  const char* const hazards[] = {"boss_fist.rsc",  "boss_root.rsc",      "boss_ember.rsc",
                                 "boss_aimed.rsc", "en_shot_pellet.rsc", "en_shot_homing.rsc"};
  struct Case {
    const char* boss;
    int32_t idle_row;  // the idle cell is column 0 of this row of chr_128_0.png
    int min_attacks;
    bool rushes;
    int kept_hp_cell;  // where a boss that takes no harm at times keeps its hp, or -1
  };
  for (const Case c :
       {Case{"boss_treant.rsc", 0, 8, false, -1}, Case{"boss_colossus.rsc", 1, 8, true, -1},
        Case{"boss_wyrm.rsc", 2, 8, false, 8}, Case{"boss_king.rsc", 3, 8, true, -1}}) {
    SCOPED_TRACE(c.boss);
    ResetWorld();
    Start(At(c.boss, 30, 13), 6);
    game_params[1] = 1;        // the arena door has closed
    std::set<int32_t> before;  // the hazards alive after the previous frame
    int posed = 0, attacks = 0, rushes = 0;
    float last_speed = 0;
    for (int f = 0; f < 2400; ++f) {
      Heroine().hp = 24;
      Step();
      const auto boss = LiveOfKind(c.boss);
      ASSERT_EQ(boss.size(), 1u);
      Character& b = characters[boss[0]];
      if (f % 600 == 599 && b.hp > b.max_hp / 3) {  // the next phase
        b.hp -= b.max_hp / 3;
        if (c.kept_hp_cell >= 0) b.status[c.kept_hp_cell] = b.hp;
      }
      std::set<int32_t> now;
      for (const char* k : hazards)
        for (int32_t h : LiveOfKind(k)) {
          now.insert(h);
          if (before.count(h)) continue;
          ++attacks;
          EXPECT_GE(posed, 30) << "frame " << f << ": " << k << " without warning";
        }
      before = now;
      if (b.speed != 0 && last_speed == 0) {
        ++rushes;
        EXPECT_GE(posed, 30) << "frame " << f << ": a rush without warning";
      }
      last_speed = b.speed;
      const bool idle = b.image_kind == kBossSheet && b.image_col == 0 && b.image_row == c.idle_row;
      posed = idle ? 0 : posed + 1;
    }
    EXPECT_GE(attacks, c.min_attacks);
    if (c.rushes) {
      EXPECT_GE(rushes, 1);
    }
  }
}

// What a boss's attack sends, and so the sound its warning plays. Each warning sound means one
// thing in every fight: the hum of a charge a shot or a breath, the shimmering rise the biggest
// attack of the fight, the roar a body about to rush at the heroine, the unfolding creak
// something coming up or down at her.
enum class Threat { kShot, kBiggest, kRush, kRising };

const char* WarningSound(Threat t) {
  switch (t) {
    case Threat::kShot:
      return "チャージ.wav";
    case Threat::kBiggest:
      return "超チャージ.wav";
    case Threat::kRush:
      return "超ビーム.wav";
    case Threat::kRising:
      return "展開.wav";
  }
  return "";
}

// The lines of each "#script N" block of a script file, trimmed, without the blank ones.
std::map<int, std::vector<std::string>> ScriptBlocks(const std::string& text) {
  std::map<int, std::vector<std::string>> blocks;
  std::istringstream in(text);
  std::string line;
  int current = -1;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.rfind("#script ", 0) == 0) {
      current = std::stoi(line.substr(8));
      blocks[current];
    } else if (line == "#end") {
      current = -1;
    } else if (current >= 0 && !line.empty()) {
      blocks[current].push_back(line);
    }
  }
  return blocks;
}

// The text between the parentheses of a command line "name(...)".
std::string Argument(const std::string& line) {
  const size_t open = line.find('(');
  const size_t close = line.rfind(')');
  return open == std::string::npos || close == std::string::npos || close < open
             ? std::string()
             : line.substr(open + 1, close - open - 1);
}

// The sounds played on the first frame of script `no`: its lines up to its first wait, with
// the tasks it starts and the scripts it moves on to followed the same way.
void FirstFrameSounds(const std::map<int, std::vector<std::string>>& blocks, int no, int depth,
                      std::vector<std::string>* sounds) {
  const auto block = blocks.find(no);
  if (depth > 8 || block == blocks.end()) return;
  for (const std::string& line : block->second) {
    if (line.rfind("待機(", 0) == 0) return;
    if (line.rfind("効果音(", 0) == 0) sounds->push_back(Argument(line));
    if (line.rfind("タスク起動(", 0) == 0)
      FirstFrameSounds(blocks, std::stoi(Argument(line)), depth + 1, sounds);
    if (line.rfind("タスク移動(", 0) == 0) {
      FirstFrameSounds(blocks, std::stoi(Argument(line)), depth + 1, sounds);
      return;
    }
  }
}

// Whether a script sends something at the heroine itself: a shot, a fist, a root, a rush.
bool SendsSomething(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.rfind("ショット作成(", 0) == 0) return true;
    if (line == "キャラ作成(boss_fist.rsc)" || line == "キャラ作成(boss_root.rsc)") return true;
    if (line.rfind("速度設定(", 0) == 0 && Argument(line) != "0") return true;
  }
  return false;
}

// Every attack of every boss, at each level, starts its warning with the one sound that tells
// what is coming, on the warning's first frame, and plays no other sound then. Every script
// of a boss that sends something at the heroine is one of the attacks listed here.
TEST(BossWarnings, EachAttackWarnsWithTheSoundOfWhatItSends) {
  struct Attack {
    const char* boss;
    int script;
    Threat threat;
  };
  const Attack attacks[] = {
      {"boss_treant.rsc", 30, Threat::kShot},       // the ember volley
      {"boss_treant.rsc", 31, Threat::kRising},     // the roots
      {"boss_treant.rsc", 32, Threat::kBiggest},    // the fire breath
      {"boss_colossus.rsc", 30, Threat::kRising},   // the fist slam
      {"boss_colossus.rsc", 31, Threat::kShot},     // the core blast
      {"boss_colossus.rsc", 32, Threat::kBiggest},  // the stride
      {"boss_wyrm.rsc", 30, Threat::kShot},         // the ice breath
      {"boss_wyrm.rsc", 31, Threat::kBiggest},      // the homing icicles
      {"boss_wyrm.rsc", 32, Threat::kRush},         // the dive
      {"boss_king.rsc", 30, Threat::kShot},         // the wave of ash
      {"boss_king.rsc", 31, Threat::kBiggest},      // the ember rain
      {"boss_king.rsc", 32, Threat::kRush},         // the dash
  };
  const fs::path content = fs::path(AWDN_SOURCE_DIR) / "content";
  for (const char* level : {"chr", "chrh", "chrg"}) {
    std::map<std::string, std::set<int>> listed;
    for (const Attack& a : attacks) {
      SCOPED_TRACE(std::string(level) + "/" + a.boss + " script " + std::to_string(a.script));
      const auto blocks = ScriptBlocks(ReadText(content / level / a.boss));
      ASSERT_TRUE(blocks.count(a.script)) << "the attack's script is there";
      listed[a.boss].insert(a.script);
      std::vector<std::string> sounds;
      FirstFrameSounds(blocks, a.script, 0, &sounds);
      ASSERT_EQ(sounds.size(), 1u) << "one sound starts the warning";
      EXPECT_EQ(sounds[0], WarningSound(a.threat));
    }
    for (const auto& [boss, scripts] : listed)
      for (const auto& [no, lines] : ScriptBlocks(ReadText(content / level / boss)))
        if (SendsSomething(lines)) {
          EXPECT_TRUE(scripts.count(no))
              << level << "/" << boss << " script " << no << " attacks without a listed warning";
        }
  }
}

// The scripts' warnings read from a sample: a sound in a started task, one after a move, none
// after the first wait.
TEST(BossWarnings, TheWarningsFirstFrameFollowsStartedTasksAndMoves) {
  const auto blocks = ScriptBlocks(
      "note\n#script 1\nタスク起動(2)\n待機(5)\n効果音(銃.wav)\n#end\n"
      "#script 2\n画像矩形設定(1, 0)\nタスク移動(3)\n効果音(銃2.wav)\n#end\n"
      "#script 3\n効果音(展開.wav)\n待機(1)\n効果音(銃3.wav)\n#end\n"
      "#script 4\n速度設定(0)\n#end\n#script 5\n速度設定(520)\n#end\n");
  std::vector<std::string> sounds;
  FirstFrameSounds(blocks, 1, 0, &sounds);
  EXPECT_EQ(sounds, std::vector<std::string>{"展開.wav"});
  EXPECT_FALSE(SendsSomething(blocks.at(4))) << "a stop sends nothing";
  EXPECT_TRUE(SendsSomething(blocks.at(5))) << "a rush does";
}

TEST_F(Fairness, WispEmberIsDrawnAsAnEmberAndBurnsOut) {
  Start(At("test_ember_gun.rsc", 16, 8));
  Step();
  const auto embers = LiveOfKind("en_shot_ember.rsc");
  ASSERT_EQ(embers.size(), 1u);
  const int32_t e = embers[0];
  EXPECT_EQ(characters[e].image_kind, kShotSheet);
  EXPECT_EQ(characters[e].image_row, 5);
  EXPECT_EQ(characters[e].image_col, 8) << "the ember cells, not the grey missile's";
  int alive = 1;
  int32_t last_blend = 255;
  while (alive < 200 && !LiveOfKind("en_shot_ember.rsc").empty()) {
    last_blend = characters[e].blend_param;
    Step();
    ++alive;
  }
  EXPECT_LE(alive, 155) << "it burns out within three seconds";
  EXPECT_GE(alive, 140) << "after it has had time to curl toward her";
  EXPECT_LT(last_blend, 60) << "it fades away rather than vanishing at full glow";
  EXPECT_TRUE(LiveOfKind("fx_spark.rsc").empty()) << "burning out makes no impact spark";
}

}  // namespace
}  // namespace content_test
