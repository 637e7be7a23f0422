// The static reachability check: a breadth-first search over (tile, phase of the jump) from the
// heroine's start. A phase is 0 on the ground, else the next step of her jump table; each step
// moves her a row up, down or not at all and, where the table allows, a column to either side.
#include "world/reach.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "world/world.h"

namespace {

// One step of a jump: the row change (-1 up) and whether she may also move a column.
struct JumpStep {
  int8_t dy;
  bool move;
};

// A heroine's jump, one step per column she can cover: the arc from the ground, then the tail
// that repeats while she falls, and the step a walk off a ledge starts at. From the arcs of
// the built-in control (jump speed 7, gravity 0.3 a frame): Mina runs 4 pixels a frame, so a
// column takes 8 frames; she rises 2 rows within two columns, stays near the top for three,
// and falls about 3 rows per column once she drops fast. Rutile runs 3 pixels a frame and,
// with the jump key held, glides down at 2 pixels a frame: about 1.5 columns per row.
struct JumpTable {
  JumpStep steps[12];
  int32_t count;     // steps in all
  int32_t tail;      // index of the first step of the repeating tail
  int32_t walk_off;  // index of the step a walk off a ledge starts at
};

constexpr JumpTable kJumps[2] = {
    // Mina
    {{{-1, true},
      {-1, true},
      {0, true},
      {0, true},
      {0, true},
      {1, true},
      {1, true},
      {1, true},
      {1, false},
      {1, false}},
     10,
     7,
     5},
    // Rutile
    {{{-1, true},
      {-1, true},
      {0, true},
      {0, true},
      {1, true},
      {0, true},
      {1, true},
      {0, true},
      {1, true},
      {0, true}},
     10,
     8,
     4},
};

constexpr int kPhases = 11;  // 0 = on the ground, 1 + i = about to take step i
constexpr int kGoalRowsAbove = 3;
constexpr int kGoalRowsBelow = 1;

enum CellFlag : uint8_t { kBridge = 1, kGoal = 2 };

uint8_t cell_flags[kMapMax * kMapMax];
uint16_t seen[kMapMax * kMapMax];  // one bit per phase
uint32_t queue[kMapMax * kMapMax * kPhases];

struct Search {
  const ReachQuery* q;
  const JumpTable* jump;
  int32_t w, h;
  int64_t head, tail;
};

bool Solid(const Search& s, int32_t col, int32_t row) {
  if (col < 0 || col >= s.w) return true;
  if (row >= s.h) return false;
  if (row < 0) row = 0;
  return s.q->map.cells[static_cast<int64_t>(row) * s.q->map.stride + col] > 0;
}

// Her body is two tiles high: the tile of her feet and the one above.
bool Fits(const Search& s, int32_t col, int32_t row) {
  return row >= 0 && row < s.h && !Solid(s, col, row) && !Solid(s, col, row - 1);
}

bool Flag(const Search& s, int32_t col, int32_t row, uint8_t flag) {
  return col >= 0 && row >= 0 && col < s.w && row < s.h && (cell_flags[row * s.w + col] & flag);
}

bool Ground(const Search& s, int32_t col, int32_t row) {
  return (row + 1 < s.h && Solid(s, col, row + 1)) || Flag(s, col, row, kBridge);
}

uint32_t Pack(int32_t col, int32_t row, int32_t phase) {
  return static_cast<uint32_t>(phase) << 18 | static_cast<uint32_t>(row) << 9 |
         static_cast<uint32_t>(col);
}

void Visit(Search& s, int32_t col, int32_t row, int32_t phase) {
  if (col < 0 || row < 0 || col >= s.w || row >= s.h) return;
  uint16_t& bits = seen[row * s.w + col];
  if (bits & (1u << phase)) return;
  bits = static_cast<uint16_t>(bits | (1u << phase));
  queue[s.tail++] = Pack(col, row, phase);
}

// Where she is after reaching (col, row) in the air with `phase` next: on the ground if there
// is ground under her, else still in the air.
void Arrive(Search& s, int32_t col, int32_t row, int32_t phase) {
  Visit(s, col, row, Ground(s, col, row) ? 0 : phase);
}

int32_t NextPhase(const Search& s, int32_t phase) {
  return phase < s.jump->count ? phase + 1 : s.jump->tail + 1;
}

// The first phase that does not rise: where a jump goes on after her head hits a ceiling.
int32_t FallPhase(const Search& s) {
  for (int32_t i = 0; i < s.jump->count; ++i)
    if (s.jump->steps[i].dy >= 0) return i + 1;
  return s.jump->tail + 1;
}

void TakeStep(Search& s, int32_t col, int32_t row, int32_t phase) {
  const JumpStep& step = s.jump->steps[phase - 1];
  const int32_t next = NextPhase(s, phase);
  const int32_t to_row = row + step.dy;
  for (int32_t dx = step.move ? -1 : 0; dx <= (step.move ? 1 : 0); ++dx) {
    const int32_t to_col = col + dx;
    if (to_row >= s.h) continue;  // fallen out of the map: a pit
    // A diagonal step must not cut a corner: one of the two tiles beside it is open too.
    const bool open = Fits(s, to_col, to_row) &&
                      (dx == 0 || step.dy == 0 || Fits(s, to_col, row) || Fits(s, col, to_row));
    if (open) {
      if (step.dy < 0) {
        Visit(s, to_col, to_row, next);  // no landing while she rises
      } else {
        Arrive(s, to_col, to_row, next);
      }
    } else if (dx == 0 && step.dy < 0) {
      Visit(s, col, row, FallPhase(s));  // head against the ceiling: the rise ends here
    }
  }
}

void Walk(Search& s, int32_t col, int32_t row) {
  for (int32_t dx = -1; dx <= 1; dx += 2) {
    if (!Fits(s, col + dx, row)) continue;
    Arrive(s, col + dx, row, s.jump->walk_off + 1);
  }
  TakeStep(s, col, row, 1);  // the jump
}

bool InGoalBox(const ReachGoal& g, int32_t col, int32_t row) {
  return std::abs(col - g.col) <= 1 && row >= g.row - kGoalRowsAbove &&
         row <= g.row + kGoalRowsBelow;
}

void MarkCells(const ReachQuery& q, int32_t w, int32_t h) {
  std::memset(cell_flags, 0, static_cast<size_t>(w) * h);
  for (int32_t i = 0; i < q.bridge_count; ++i) {
    const ReachRect& b = q.bridges[i];
    for (int32_t r = b.row0 < 0 ? 0 : b.row0; r <= b.row1 && r < h; ++r)
      for (int32_t c = b.col0 < 0 ? 0 : b.col0; c <= b.col1 && c < w; ++c)
        cell_flags[r * w + c] |= kBridge;
  }
  for (int32_t i = 0; i < q.goal_count; ++i)
    for (int32_t r = q.goals[i].row - kGoalRowsAbove; r <= q.goals[i].row + kGoalRowsBelow; ++r)
      for (int32_t c = q.goals[i].col - 1; c <= q.goals[i].col + 1; ++c)
        if (c >= 0 && r >= 0 && c < w && r < h) cell_flags[r * w + c] |= kGoal;
}

int32_t GoalAt(const ReachQuery& q, int32_t col, int32_t row) {
  for (int32_t i = 0; i < q.goal_count; ++i)
    if (InGoalBox(q.goals[i], col, row)) return i;
  return -1;
}

// The standing spot nearest the first goal: fewest columns away, then fewest rows.
bool Nearer(const ReachGoal& g, int32_t col, int32_t row, const ReachAnswer& best) {
  if (best.stop_col < 0) return true;
  const int32_t dc = std::abs(col - g.col), best_dc = std::abs(best.stop_col - g.col);
  if (dc != best_dc) return dc < best_dc;
  return std::abs(row - g.row) < std::abs(best.stop_row - g.row);
}

// Why she cannot go on from the spot nearest the goal, looking along her row towards it.
void Diagnose(const Search& s, ReachAnswer* a) {
  const ReachGoal& g = s.q->goals[0];
  const int32_t dir = g.col >= a->stop_col ? 1 : -1;
  int32_t col = a->stop_col + dir;
  const int32_t row = a->stop_row;
  a->why = kReachBlocked;
  if (g.col == a->stop_col || col < 0 || col >= s.w) return;
  a->at_col = col;
  if (!Fits(s, col, row)) {
    int32_t height = 0;
    while (row - height >= 1 && !Fits(s, col, row - height)) ++height;
    a->why = row - height < 1 ? kReachCeiling : kReachWall;
    a->size = height;
    return;
  }
  if (Ground(s, col, row)) return;
  // The gap: columns on from here with no ground within her reach below this row.
  int32_t width = 0;
  for (; col >= 0 && col < s.w && width < s.w; col += dir, ++width) {
    bool ground = false;
    for (int32_t r = row - a->max_up; r <= row + a->max_up && !ground; ++r)
      ground = Fits(s, col, r) && Ground(s, col, r);
    if (ground) break;
  }
  a->why = kReachGap;
  a->size = width;
}

}  // namespace

void HeroineReach(int32_t heroine, int32_t* across, int32_t* up) {
  const JumpTable& jump = kJumps[heroine == kReachRutile ? 1 : 0];
  int32_t height = 0, moves = 0, best = 0, rise = 0;
  for (int32_t i = 0; i < jump.count; ++i) {
    height -= jump.steps[i].dy;
    moves += jump.steps[i].move ? 1 : 0;
    if (height >= 0) best = moves;
    if (height > rise) rise = height;
  }
  *across = best - 1;  // landing `best` columns on leaves best - 1 open columns between
  *up = rise;
}

bool CheckReach(const ReachQuery& query, ReachAnswer* answer) {
  ReachAnswer& a = *answer;
  a = ReachAnswer{};
  HeroineReach(query.heroine, &a.max_across, &a.max_up);
  Search s{
      &query, &kJumps[query.heroine == kReachRutile ? 1 : 0], query.map.width, query.map.height, 0,
      0};
  if (s.w > kMapMax) s.w = kMapMax;
  if (s.h > kMapMax) s.h = kMapMax;
  if (query.goal_count <= 0 || query.goals == nullptr) return false;
  if (s.w <= 0 || s.h <= 0 || query.map.cells == nullptr ||
      !Fits(s, query.start_col, query.start_row)) {
    a.why = kReachBadStart;
    return false;
  }
  MarkCells(query, s.w, s.h);
  std::memset(seen, 0, sizeof(seen[0]) * s.w * s.h);
  Arrive(s, query.start_col, query.start_row, s.jump->walk_off + 1);
  while (s.head < s.tail) {
    const uint32_t state = queue[s.head++];
    const int32_t col = state & 511, row = (state >> 9) & 511, phase = state >> 18;
    if (Flag(s, col, row, kGoal)) {
      a.reachable = true;
      a.goal = GoalAt(query, col, row);
      a.why = kReachReached;
      break;
    }
    if (phase == 0) {
      if (Nearer(query.goals[0], col, row, a)) a.stop_col = col, a.stop_row = row;
      Walk(s, col, row);
    } else {
      TakeStep(s, col, row, phase);
    }
  }
  a.states = s.tail;
  if (!a.reachable && a.stop_col >= 0) Diagnose(s, &a);
  if (!a.reachable && a.stop_col < 0) a.why = kReachBlocked;
  return a.reachable;
}

void DescribeReach(const ReachAnswer& a, char* out, int size) {
  if (size <= 0) return;
  const int n = size;
  switch (a.why) {
    case kReachReached:
      std::snprintf(out, n, "the goal is reached");
      return;
    case kReachNoGoal:
      std::snprintf(out, n, "there is no goal to reach");
      return;
    case kReachBadStart:
      std::snprintf(out, n, "the heroine's start tile is solid or outside the map");
      return;
    default:
      break;
  }
  char where[64] = "";
  if (a.stop_col >= 0)
    std::snprintf(where, sizeof where, "reach stops at column %d, row %d: ", a.stop_col,
                  a.stop_row);
  else
    std::snprintf(where, sizeof where, "she never stands anywhere: ");
  switch (a.why) {
    case kReachGap:
      std::snprintf(out, n, "%sa gap of %d tiles from column %d, wider than her jump (%d at most)",
                    where, a.size, a.at_col, a.max_across);
      break;
    case kReachWall:
      std::snprintf(out, n,
                    "%sa wall %d tiles high at column %d, higher than her jump (%d at most)", where,
                    a.size, a.at_col, a.max_up);
      break;
    case kReachCeiling:
      std::snprintf(out, n, "%sa wall up to the top of the map at column %d", where, a.at_col);
      break;
    default:
      std::snprintf(out, n, "%sno way on within her reach (%d tiles across, %d up)", where,
                    a.max_across, a.max_up);
      break;
  }
}
