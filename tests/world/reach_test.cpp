// The static reachability check on small drawn maps: gaps, walls, ceilings, bridges, both
// heroines, the named column of the stop, and a large map answered quickly.
#include "world/reach.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A map drawn as rows of text: '#' solid, 'S' start, 'G' goal, 'b' a bridge tile, else open.
struct DrawnMap {
  std::vector<int32_t> cells;
  int32_t w = 0, h = 0;
  ReachGoal goal{-1, -1};
  int32_t start_col = -1, start_row = -1;
  std::vector<ReachRect> bridges;

  explicit DrawnMap(const std::vector<std::string>& rows) {
    h = static_cast<int32_t>(rows.size());
    w = static_cast<int32_t>(rows[0].size());
    cells.assign(static_cast<size_t>(w) * h, 0);
    for (int32_t r = 0; r < h; ++r)
      for (int32_t c = 0; c < w; ++c) {
        const char t = rows[r][c];
        cells[r * w + c] = t == '#' ? 1 : 0;
        if (t == 'S') start_col = c, start_row = r;
        if (t == 'G') goal = ReachGoal{c, r};
        if (t == 'b') bridges.push_back(ReachRect{c, r, c, r});
      }
  }

  ReachAnswer Check(int32_t heroine = kReachMina) const {
    ReachQuery q;
    q.map = ReachMap{cells.data(), w, h, w};
    q.start_col = start_col;
    q.start_row = start_row;
    q.goals = &goal;
    q.goal_count = 1;
    q.bridges = bridges.data();
    q.bridge_count = static_cast<int32_t>(bridges.size());
    q.heroine = heroine;
    ReachAnswer a;
    CheckReach(q, &a);
    return a;
  }
};

std::string Text(const ReachAnswer& a) {
  char text[256];
  DescribeReach(a, text, sizeof text);
  return text;
}

// A floor with a pit of `gap` open columns starting at column 10, the goal beyond.
DrawnMap Gap(int gap) {
  std::vector<std::string> rows(8, std::string(40, '.'));
  for (auto& row : rows) row.front() = row.back() = '#';
  rows[0] = std::string(40, '#');
  rows[6] = std::string(40, '#');
  rows[7] = std::string(40, '#');
  for (int c = 10; c < 10 + gap; ++c) rows[6][c] = rows[7][c] = '.';
  rows[5][2] = 'S';
  rows[5][36] = 'G';
  return DrawnMap(rows);
}

TEST(Reach, GapsUpToTheJumpAreCrossedWiderOnesNamed) {
  struct Case {
    int heroine, gap;
    bool reachable;
  };
  int32_t mina_across = 0, rutile_across = 0, up = 0;
  HeroineReach(kReachMina, &mina_across, &up);
  EXPECT_EQ(up, 2);
  HeroineReach(kReachRutile, &rutile_across, &up);
  EXPECT_EQ(up, 2);
  // Her notes: Mina clears about 5 tiles, Rutile about 4 and glides on; the check leans wide.
  EXPECT_GE(mina_across, 5);
  EXPECT_LE(mina_across, 7);
  EXPECT_GE(rutile_across, 5);
  EXPECT_LE(rutile_across, 8);
  const Case cases[] = {{kReachMina, 3, true},
                        {kReachMina, 5, true},
                        {kReachMina, mina_across, true},
                        {kReachMina, mina_across + 1, false},
                        {kReachMina, 12, false},
                        {kReachRutile, rutile_across, true},
                        {kReachRutile, rutile_across + 1, false}};
  for (const Case& c : cases) {
    const ReachAnswer a = Gap(c.gap).Check(c.heroine);
    EXPECT_EQ(a.reachable, c.reachable) << "heroine " << c.heroine << " gap " << c.gap;
    if (c.reachable) continue;
    EXPECT_EQ(a.why, kReachGap);
    EXPECT_EQ(a.stop_col, 9);  // the last column of ground before the pit
    EXPECT_EQ(a.stop_row, 5);
    EXPECT_EQ(a.at_col, 10);
    EXPECT_EQ(a.size, c.gap);
    EXPECT_NE(Text(a).find("column 9"), std::string::npos) << Text(a);
    EXPECT_NE(Text(a).find("gap of " + std::to_string(c.gap)), std::string::npos) << Text(a);
  }
}

TEST(Reach, WallsOfTwoAreClimbedThreeAreNot) {
  for (int height : {1, 2, 3, 5}) {
    std::vector<std::string> rows(10, std::string(30, '.'));
    for (auto& row : rows) row.front() = row.back() = '#';
    rows[0] = rows[8] = rows[9] = std::string(30, '#');
    for (int r = 7; r > 7 - height; --r) rows[r][15] = '#';
    rows[7][3] = 'S';
    rows[7][25] = 'G';
    const ReachAnswer a = DrawnMap(rows).Check(kReachRutile);
    EXPECT_EQ(a.reachable, height <= 2) << height;
    if (height <= 2) continue;
    EXPECT_EQ(a.why, kReachWall);
    EXPECT_EQ(a.stop_col, 14);
    EXPECT_EQ(a.at_col, 15);
    EXPECT_EQ(a.size, height);
    EXPECT_NE(Text(a).find("wall " + std::to_string(height) + " tiles high at column 15"),
              std::string::npos)
        << Text(a);
  }
}

TEST(Reach, WalledInGoalAndLowCeilings) {
  // The goal sits in a closed room: a wall up to the top of the map stops her.
  const DrawnMap room({"##############################", "#.................#..........#",
                       "#.................#..........#", "#.................#..........#",
                       "#..S..............#.....G....#", "##############################"});
  ReachAnswer a = room.Check();
  EXPECT_FALSE(a.reachable);
  EXPECT_EQ(a.why, kReachCeiling);
  EXPECT_EQ(a.at_col, 18);
  // A tunnel one tile high is too low for her body of two tiles.
  const DrawnMap low({"##############################", "#.........####################",
                      "#.........####################", "#.........####################",
                      "#..S.....................G...#", "##############################"});
  a = low.Check();
  EXPECT_FALSE(a.reachable);
  // A tunnel two tiles high is walked through, and a ceiling cuts a jump short but she still
  // walks on under it.
  const DrawnMap tunnel({"##############################", "#.................############",
                         "#.............................", "#..S......................G...",
                         "##############################"});
  EXPECT_TRUE(tunnel.Check().reachable);
}

TEST(Reach, StepsUpAndLongDropsDown) {
  // Stairs of two tiles each up to a high ledge, then a long fall to the goal far below and
  // far off: a fall drifts sideways.
  const DrawnMap stairs({"##############################", "#............................#",
                         "#............................#", "#............................#",
                         "#...........###..............#", "#.........#####..............#",
                         "#.......#######..............#", "#.....#########..............#",
                         "#..S###########..............#", "################..............",
                         "################..............", "################..........G...",
                         "##############################"});
  EXPECT_TRUE(stairs.Check(kReachMina).reachable);
  EXPECT_TRUE(stairs.Check(kReachRutile).reachable);
}

TEST(Reach, MovingPlatformsBridgeWhatTheySpan) {
  // A pit of 12 tiles: too wide, unless a ferry's span covers it.
  DrawnMap pit = Gap(12);
  EXPECT_FALSE(pit.Check().reachable);
  for (int c = 12; c < 20; ++c) pit.bridges.push_back(ReachRect{c, 5, c, 5});
  EXPECT_TRUE(pit.Check().reachable);
  // A lift's span upward climbs a wall too high to jump.
  const DrawnMap lift({"##############################", "#............................#",
                       "#............................#", "#...........b####............#",
                       "#...........b####............#", "#...........b####............#",
                       "#..S........b####.......G....#", "##############################"});
  EXPECT_TRUE(lift.Check().reachable);
}

TEST(Reach, StartAndGoalEdgeCases) {
  DrawnMap map = Gap(2);
  ReachAnswer a;
  ReachQuery q;
  q.map = ReachMap{map.cells.data(), map.w, map.h, map.w};
  q.start_col = 0;  // the border wall
  q.start_row = 5;
  q.goals = &map.goal;
  q.goal_count = 1;
  EXPECT_FALSE(CheckReach(q, &a));
  EXPECT_EQ(a.why, kReachBadStart);
  q.start_col = 2;
  q.goal_count = 0;
  EXPECT_FALSE(CheckReach(q, &a));
  EXPECT_EQ(a.why, kReachNoGoal);
  // A start in the air falls to the floor first; the second of two goals is reached.
  const ReachGoal goals[2] = {{5, 1}, {36, 5}};
  q.start_row = 2;
  q.goals = goals;
  q.goal_count = 2;
  ASSERT_TRUE(CheckReach(q, &a));
  EXPECT_EQ(a.goal, 1);
}

TEST(Reach, LargestMapIsSearchedWhole) {
  // 512 x 512 of floors every third row with holes: every state is visited, the goal is
  // walled off in the far corner, and the search must still finish (the benchmark times it).
  std::vector<int32_t> cells(512 * 512, 0);
  for (int r = 0; r < 512; ++r)
    for (int c = 0; c < 512; ++c) {
      const bool border = r == 0 || c == 0 || c == 511 || r == 511;
      const bool floor = r % 3 == 0 && (c % 17) != 5;
      cells[r * 512 + c] = border || floor || (c == 500 && r > 400) ? 1 : 0;
    }
  const ReachGoal goal{505, 509};
  ReachQuery q;
  q.map = ReachMap{cells.data(), 512, 512, 512};
  q.start_col = 3;
  q.start_row = 2;
  q.goals = &goal;
  q.goal_count = 1;
  ReachAnswer a;
  EXPECT_FALSE(CheckReach(q, &a));
  EXPECT_GT(a.states, 100000);
}

}  // namespace
