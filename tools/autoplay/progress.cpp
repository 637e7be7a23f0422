// How far the heroine is from clearing the stage: a distance field over the tile map from the
// goal (the goal event, else the boss, else the arena), walked through every open tile, and
// the boss's lost hp once a boss is registered.
#include "progress.h"

#include <cmath>
#include <cstring>
#include <deque>

#include "script/script.h"
#include "stage/stage.h"
#include "world/world.h"

namespace autoplay {

namespace {

std::vector<int32_t> field;  // tiles from the goal, per [row * map_width + col]; -1 = not reached
int32_t field_w = 0, field_h = 0;

bool RunsKind(int32_t c, int32_t kind) {
  const int32_t block = characters[c].task_block;
  if (kind < 0 || block < 0 || block >= kTaskBlocks) return false;
  for (const TaskSlot& slot : task_blocks[block].slots)
    if (slot.kind == kind) return true;
  return false;
}

// The first live character running one of the kinds, in this order of preference.
int32_t FindGoalCharacter() {
  const char* const kGoals[] = {"ev_goal.rsc",   "boss_treant.rsc", "boss_colossus.rsc",
                                "boss_wyrm.rsc", "boss_king.rsc",   "ev_arena.rsc"};
  for (const char* name : kGoals) {
    const int32_t kind = FindCharacterKind(name);
    for (int32_t c = char_head, n = 0; c >= 0 && c < kMaxCharacters && n < kMaxCharacters;
         c = characters[c].next, ++n) {
      if (characters[c].state == 1 && RunsKind(c, kind)) return c;
    }
  }
  return -1;
}

bool Open(int32_t col, int32_t row) {
  return col >= 0 && row >= 0 && col < field_w && row < field_h && map_block[row][col] <= 0;
}

}  // namespace

bool BuildGoalField() {
  field_w = map_width;
  field_h = map_height;
  field.assign(static_cast<size_t>(field_w) * field_h, -1);
  const int32_t goal = FindGoalCharacter();
  int32_t gc = field_w - 2, gr = field_h / 2;
  if (goal >= 0) {
    gc = static_cast<int32_t>(characters[goal].pos_x / kTileSize);
    gr = static_cast<int32_t>(characters[goal].pos_y / kTileSize);
  }
  gc = gc < 0 ? 0 : gc >= field_w ? field_w - 1 : gc;
  gr = gr < 0 ? 0 : gr >= field_h ? field_h - 1 : gr;
  // Start from the open tiles around the goal's tile (the goal may stand in a wall's edge).
  std::deque<int32_t> queue;
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc)
      if (Open(gc + dc, gr + dr)) {
        field[(gr + dr) * field_w + gc + dc] = 0;
        queue.push_back((gr + dr) * field_w + gc + dc);
      }
  while (!queue.empty()) {
    const int32_t at = queue.front();
    queue.pop_front();
    const int32_t col = at % field_w, row = at / field_w;
    const int32_t next[4][2] = {{col + 1, row}, {col - 1, row}, {col, row + 1}, {col, row - 1}};
    for (const auto& n : next) {
      if (!Open(n[0], n[1]) || field[n[1] * field_w + n[0]] >= 0) continue;
      field[n[1] * field_w + n[0]] = field[at] + 1;
      queue.push_back(n[1] * field_w + n[0]);
    }
  }
  return goal >= 0;
}

double GoalDistance(float x, float y) {
  if (field_w <= 0 || field_h <= 0) return 0;
  // Tile distances around the point, blended by where in the tile it stands; tiles the field
  // did not reach count as far.
  const double fx = x / kTileSize - 0.5, fy = y / kTileSize - 0.5;
  const int32_t c0 = static_cast<int32_t>(std::floor(fx)),
                r0 = static_cast<int32_t>(std::floor(fy));
  const double tx = fx - c0, ty = fy - r0;
  double sum = 0, weight = 0, worst = 0;
  for (int dr = 0; dr <= 1; ++dr)
    for (int dc = 0; dc <= 1; ++dc) {
      const int32_t c = c0 + dc, r = r0 + dr;
      const double w = (dc ? tx : 1 - tx) * (dr ? ty : 1 - ty);
      if (c < 0 || r < 0 || c >= field_w || r >= field_h || field[r * field_w + c] < 0) continue;
      sum += w * field[r * field_w + c];
      weight += w;
      if (field[r * field_w + c] > worst) worst = field[r * field_w + c];
    }
  if (weight <= 0) return 1e6;
  return (sum / weight) * kTileSize;
}

}  // namespace autoplay
