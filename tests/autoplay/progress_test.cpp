// The automatic player's measure of progress: states in the order the search must rank them,
// the bosses banked along a run, the outcome of a segment, and the way to the goal around walls.
#include "progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/world.h"

namespace autoplay {
namespace {

struct Ranked {
  const char* what;
  ProgressView view;
};

ProgressView OnTheWay(double goal_distance, int32_t hp, int32_t game_score = 0) {
  ProgressView v;
  v.heroine = true;
  v.heroine_hp = hp;
  v.goal_distance = goal_distance;
  v.game_score = game_score;
  return v;
}

ProgressView AtBoss(int32_t boss_hp, int32_t boss_max_hp, double distance, int32_t hp) {
  ProgressView v;
  v.heroine = true;
  v.heroine_hp = hp;
  v.boss = true;
  v.boss_hp = boss_hp;
  v.boss_max_hp = boss_max_hp;
  v.boss_distance = distance;
  return v;
}

TEST(ProgressScore, RanksStatesFromFurthestAlong) {
  ProgressView past_boss = OnTheWay(6000, 1);
  past_boss.banked = kBossBeatenWeight + kBossHpWeight * 300;
  const std::vector<Ranked> rows = {
      {"a boss beaten, hurt, the next one far off", past_boss},
      {"the boss beaten in this segment (hp below 0)", AtBoss(-50, 300, 0, 3)},
      {"the boss down to its last hp, she at 1 hp across the arena", AtBoss(1, 300, 900, 1)},
      {"the boss at full hp, she close", AtBoss(300, 300, 0, 3)},
      {"the boss at full hp, she across the arena", AtBoss(300, 300, 900, 3)},
      {"on the way, at the goal", OnTheWay(0, 3)},
      {"a tile from the goal", OnTheWay(32, 3)},
      {"at the goal but a hit taken", OnTheWay(0, 2)},
      {"further along than where she started", OnTheWay(1900, 3)},
      {"where she started", OnTheWay(2000, 3)},
      {"a tile back with foes shot for score", OnTheWay(2032, 3, 1000)},
      {"where she started with a hit taken", OnTheWay(2000, 2)},
  };
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    const double a = ProgressScore(rows[i].view), b = ProgressScore(rows[i + 1].view);
    EXPECT_GT(a, b) << "\"" << rows[i].what << "\" (" << a << ") should rank above \""
                    << rows[i + 1].what << "\" (" << b << ")";
  }
  // An overkilled boss is no further along than one at 0 hp.
  EXPECT_EQ(ProgressScore(AtBoss(-50, 300, 0, 3)), ProgressScore(AtBoss(0, 300, 0, 3)));
}

// The world's characters, slots and map are set up by each test; the fixture clears what the
// measure reads.
class WorldProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Character& c : characters) c = Character{};
    char_head = -1;
    player_slots[0] = -1;
    boss_slots[0] = -1;
    scene = 11;
    play_state = 0;
    world_no = 1;
    stage_no = 1;
    lives = 3;
    map_width = map_height = 0;
  }
  static int32_t Live(int32_t c, int32_t hp, int32_t max_hp, float x = 0, float y = 0) {
    characters[c].state = 1;
    characters[c].hp = hp;
    characters[c].max_hp = max_hp;
    characters[c].pos_x = x;
    characters[c].pos_y = y;
    return c;
  }
  // An open room of w x h tiles with solid borders.
  static void Room(int32_t w, int32_t h) {
    map_width = w;
    map_height = h;
    for (int32_t r = 0; r < h; ++r)
      for (int32_t c = 0; c < w; ++c)
        map_block[r][c] = r == 0 || r == h - 1 || c == 0 || c == w - 1 ? 1 : 0;
  }
};

TEST_F(WorldProgress, BossTrackBanksABossThatFallsOrLeaves) {
  BossTrack track = AdvanceBossTrack(BossTrack{});
  EXPECT_EQ(track.boss, -1);
  EXPECT_EQ(track.banked, 0);

  boss_slots[0] = Live(5, 200, 200);
  track = AdvanceBossTrack(track);
  EXPECT_EQ(track.boss, 5);
  EXPECT_EQ(track.max_hp, 200);
  EXPECT_EQ(track.banked, 0);

  characters[5].hp = 0;
  track = AdvanceBossTrack(track);
  EXPECT_EQ(track.boss, -1);
  EXPECT_EQ(track.banked, kBossBeatenWeight + kBossHpWeight * 200);

  // The next boss arrives, then is released (its slot handed to another).
  boss_slots[0] = Live(6, 80, 80);
  track = AdvanceBossTrack(track);
  EXPECT_EQ(track.boss, 6);
  boss_slots[0] = -1;
  track = AdvanceBossTrack(track);
  EXPECT_EQ(track.boss, -1);
  EXPECT_EQ(track.banked, 2 * kBossBeatenWeight + kBossHpWeight * 280);
}

TEST_F(WorldProgress, ScoreReadsTheBossWhileOneIsInTheArena) {
  Room(40, 12);
  BuildGoalField();
  player_slots[0] = Live(1, 3, 3, 100, 200);
  int32_t phase = 0;
  const double on_the_way = Score(BossTrack{}, &phase);
  EXPECT_EQ(phase, -1);
  boss_slots[0] = Live(2, 100, 100, 600, 200);
  const ProgressView view = ViewProgress(BossTrack{}, &phase);
  EXPECT_EQ(phase, 2);
  EXPECT_TRUE(view.boss);
  EXPECT_EQ(view.boss_distance, 500);
  EXPECT_EQ(view.heroine_hp, 3);
  EXPECT_GT(Score(BossTrack{}, &phase), on_the_way);
}

TEST_F(WorldProgress, GoalDistanceFallsTowardTheGoalAndGoesAroundWalls) {
  // With no goal character the way leads to the right end of the map.
  Room(40, 12);
  EXPECT_FALSE(BuildGoalField());
  const float y = 5 * kTileSize + 16;
  const double start = GoalDistance(3 * kTileSize, y);
  const double further = GoalDistance(20 * kTileSize, y);
  EXPECT_LT(further, start);
  EXPECT_NEAR(start - further, 17 * kTileSize, 1e-6);

  // A wall across the room but for its lowest open row: from beside the wall's top the way runs
  // eight tiles down and around, not the two tiles across.
  for (int32_t r = 1; r < 10; ++r) map_block[r][20] = 1;
  BuildGoalField();
  const double left = GoalDistance(19 * kTileSize + 16, 2 * kTileSize + 16);
  const double right = GoalDistance(21 * kTileSize + 16, 2 * kTileSize + 16);
  EXPECT_NEAR(left - right, 10 * kTileSize, 1e-6);
}

struct OutcomeCase {
  const char* what;
  void (*change)();
  Outcome expected;
};

TEST_F(WorldProgress, OutcomeOfASegment) {
  const StageStart start{1, 1, 3};
  const OutcomeCase cases[] = {
      {"play goes on", [] {}, Outcome::kGoing},
      {"a life lost", [] { lives = 2; }, Outcome::kLost},
      {"the heroine's miss", [] { play_state = 10; }, Outcome::kLost},
      {"the game over", [] { play_state = 12; }, Outcome::kLost},
      {"her hp gone", [] { characters[1].hp = 0; }, Outcome::kLost},
      {"her down", [] { characters[1].dead = 1; }, Outcome::kLost},
      {"a life lost as the stage is left", [] { lives = 2, stage_no = 2; }, Outcome::kLost},
      {"the stage's clear", [] { play_state = 1; }, Outcome::kCleared},
      {"the world's clear", [] { play_state = 30; }, Outcome::kCleared},
      {"the next stage", [] { stage_no = 2; }, Outcome::kCleared},
      {"the next world", [] { world_no = 2, stage_no = 0; }, Outcome::kCleared},
      {"the ending", [] { scene = 40; }, Outcome::kCleared},
  };
  for (const OutcomeCase& c : cases) {
    SetUp();
    player_slots[0] = Live(1, 3, 3);
    c.change();
    EXPECT_EQ(CheckOutcome(start), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace autoplay
