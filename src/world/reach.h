// The static reachability check: can the heroine get from her start tile to a goal over the
// tile map, by walking, jumping and falling as far as her jump reach allows? It answers from
// the map alone (no script runs), in a few milliseconds even for a 512 x 512 map, so the data
// checker, the automatic player and a stage editor can ask it before anything is played.
//
// How to call it:
//   ReachGoal goal{col, row};                    // the goal's placement tile (ev_goal, a boss)
//   ReachQuery q;
//   q.map = ReachMap{&map_block[0][0], map_width, map_height, kMapMax};  // or an editor's map
//   q.start_col = ...; q.start_row = ...;        // the heroine's placement tile
//   q.goals = &goal; q.goal_count = 1;
//   q.bridges = ...; q.bridge_count = ...;       // tiles block characters span (see below)
//   q.heroine = kReachMina;                      // or kReachRutile
//   ReachAnswer a;
//   if (!CheckReach(q, &a)) { char text[256]; DescribeReach(a, text, sizeof text); ... }
//
// The check leans towards "reachable": a stage it calls unreachable cannot be cleared, while
// a stage it calls reachable may still need a precise jump. So:
// - The jump tables below reach a column or so further than the real arcs (HEROES.md:
//   Mina clears about 5 tiles of gap and Rutile about 4, plus her glide; both climb a wall
//   of two tiles, not three).
// - Block characters that move (ferries, lifts, crumbling ledges) are bridges: every tile of
//   the rectangle the caller gives for one counts as ground she can stand on.
// - Sealed doors (ev_gate.rsc, ev_arena.rsc) put their blocks in only while the stage runs;
//   the map as built has the doorway open, so doors count as passable.
// - There are no pass-through platforms: every block tile is solid on all sides, as the
//   collision treats it. Below the map is a pit; left and right of it are walls.
#pragma once

#include <cstdint>

// A tile map to walk: cell (col, row) is cells[row * stride + col]; solid when above 0.
struct ReachMap {
  const int32_t* cells = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
};

// Tiles (inclusive) where a block character can carry her: she can stand anywhere inside.
struct ReachRect {
  int32_t col0, row0, col1, row1;
};

// A goal's placement tile. It counts as reached when she comes within one column of it and
// from three rows above to one below (the goal post is a tall column; a boss stands there).
struct ReachGoal {
  int32_t col, row;
};

enum ReachHeroine { kReachMina = 0, kReachRutile = 1 };

struct ReachQuery {
  ReachMap map;
  int32_t start_col = 0, start_row = 0;
  const ReachGoal* goals = nullptr;
  int32_t goal_count = 0;
  const ReachRect* bridges = nullptr;
  int32_t bridge_count = 0;
  int32_t heroine = kReachMina;
};

// Why she stops short of the goal.
enum ReachWhy {
  kReachReached,   // a goal was reached
  kReachGap,       // a gap wider than any jump
  kReachWall,      // a wall higher than any jump
  kReachCeiling,   // a wall that goes up to the top of the map
  kReachBlocked,   // no way on within her reach (closed in, or nowhere to land)
  kReachNoGoal,    // the query named no goal
  kReachBadStart,  // the start tile is solid or outside the map
};

struct ReachAnswer {
  bool reachable = false;
  int32_t goal = -1;  // index of the goal reached
  ReachWhy why = kReachNoGoal;
  int32_t stop_col = -1, stop_row = -1;  // the standing spot nearest the first goal
  int32_t at_col = -1;                   // where the gap or the wall begins
  int32_t size = 0;                      // the gap's width or the wall's height in tiles
  int32_t max_across = 0;                // the widest gap her jump clears, in tiles
  int32_t max_up = 0;                    // the highest wall her jump climbs, in tiles
  int64_t states = 0;                    // positions the search visited
};

// Searches every place she can get to from the start; true when a goal is among them. Uses
// fixed buffers of its own (not reentrant) and allocates nothing.
bool CheckReach(const ReachQuery& query, ReachAnswer* answer);

// The answer in English, e.g. "reach stops at column 40, row 14: a gap of 9 tiles from
// column 41, wider than her jump (5 tiles at most)".
void DescribeReach(const ReachAnswer& answer, char* out, int size);

// The heroine's reach in tiles: the widest gap between floors at one height, the highest wall.
void HeroineReach(int32_t heroine, int32_t* across, int32_t* up);
