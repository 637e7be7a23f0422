// How far the heroine is from clearing the stage: the score of a state from its weights, the
// bosses beaten along a run, the outcome of a segment, and a distance field over the tile map
// from the goal (the goal event, else the boss, else the arena), walked through every open tile,
// by way of the switch of a closed gate while the switch is off.
#include "progress.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

#include "script/script.h"
#include "stage/stage.h"
#include "world/world.h"

namespace autoplay {

namespace {

// Tiles from one target to every open tile, per [row * map_width + col]; -1 = not reached.
struct Field {
  std::vector<int32_t> tiles;
};

int32_t field_w = 0, field_h = 0;
std::vector<uint8_t> open_tiles;  // 1 = a heroine may pass (gate tiles count as open)
Field goal_field;
// A gate waits for its switch: until the switch is on, the way leads to the switch first.
struct Gate {
  int32_t param;          // the switch's game parameter
  Field to_switch;        // the field toward the switch
  double switch_to_goal;  // the goal field at the switch, in pixels
};
std::vector<Gate> gates;

bool RunsKind(int32_t c, int32_t kind) {
  const int32_t block = characters[c].task_block;
  if (kind < 0 || block < 0 || block >= kTaskBlocks) return false;
  for (const TaskSlot& slot : task_blocks[block].slots)
    if (slot.kind == kind) return true;
  return false;
}

// The live characters running a kind, in list order.
std::vector<int32_t> CharactersOf(const char* name) {
  std::vector<int32_t> found;
  const int32_t kind = FindCharacterKind(name);
  for (int32_t c = char_head, n = 0; c >= 0 && c < kMaxCharacters && n < kMaxCharacters;
       c = characters[c].next, ++n) {
    if (characters[c].state == 1 && RunsKind(c, kind)) found.push_back(c);
  }
  return found;
}

// The first live character running one of the goal kinds, in this order of preference.
int32_t FindGoalCharacter() {
  for (const char* name : {"ev_goal.rsc", "boss_treant.rsc", "boss_colossus.rsc", "boss_wyrm.rsc",
                           "boss_king.rsc", "ev_arena.rsc"}) {
    const std::vector<int32_t> found = CharactersOf(name);
    if (!found.empty()) return found[0];
  }
  return -1;
}

bool Open(int32_t col, int32_t row) {
  return col >= 0 && row >= 0 && col < field_w && row < field_h && open_tiles[row * field_w + col];
}

int32_t TileOf(float v, int32_t size) {
  const int32_t t = static_cast<int32_t>(v / kTileSize);
  return t < 0 ? 0 : t >= size ? size - 1 : t;
}

// Breadth-first over open tiles from the open tiles around (gc, gr).
Field BuildField(int32_t gc, int32_t gr) {
  Field f;
  f.tiles.assign(static_cast<size_t>(field_w) * field_h, -1);
  std::deque<int32_t> queue;
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc)
      if (Open(gc + dc, gr + dr)) {
        f.tiles[(gr + dr) * field_w + gc + dc] = 0;
        queue.push_back((gr + dr) * field_w + gc + dc);
      }
  while (!queue.empty()) {
    const int32_t at = queue.front();
    queue.pop_front();
    const int32_t col = at % field_w, row = at / field_w;
    const int32_t next[4][2] = {{col + 1, row}, {col - 1, row}, {col, row + 1}, {col, row - 1}};
    for (const auto& n : next) {
      if (!Open(n[0], n[1]) || f.tiles[n[1] * field_w + n[0]] >= 0) continue;
      f.tiles[n[1] * field_w + n[0]] = f.tiles[at] + 1;
      queue.push_back(n[1] * field_w + n[0]);
    }
  }
  return f;
}

// Pixels along open tiles from (x, y), blended from the four nearest tiles.
double FieldDistance(const Field& f, float x, float y) {
  if (field_w <= 0 || field_h <= 0) return 0;
  const double fx = x / kTileSize - 0.5, fy = y / kTileSize - 0.5;
  const int32_t c0 = static_cast<int32_t>(std::floor(fx)),
                r0 = static_cast<int32_t>(std::floor(fy));
  const double tx = fx - c0, ty = fy - r0;
  double sum = 0, weight = 0;
  for (int dr = 0; dr <= 1; ++dr)
    for (int dc = 0; dc <= 1; ++dc) {
      const int32_t c = c0 + dc, r = r0 + dr;
      const double w = (dc ? tx : 1 - tx) * (dr ? ty : 1 - ty);
      if (c < 0 || r < 0 || c >= field_w || r >= field_h || f.tiles[r * field_w + c] < 0) continue;
      sum += w * f.tiles[r * field_w + c];
      weight += w;
    }
  if (weight <= 0) return 1e6;
  return (sum / weight) * kTileSize;
}

}  // namespace

bool BuildGoalField() {
  field_w = map_width;
  field_h = map_height;
  open_tiles.assign(static_cast<size_t>(field_w) * field_h, 0);
  for (int32_t r = 0; r < field_h; ++r)
    for (int32_t c = 0; c < field_w; ++c) open_tiles[r * field_w + c] = map_block[r][c] <= 0;
  // A gate fills its doorway upward with tiles; the way through counts as open.
  const std::vector<int32_t> gate_chars = CharactersOf("ev_gate.rsc");
  for (int32_t g : gate_chars) {
    const int32_t gc = TileOf(characters[g].pos_x, field_w),
                  gr = TileOf(characters[g].pos_y, field_h);
    for (int32_t r = gr; r >= 0 && r > gr - 8; --r) open_tiles[r * field_w + gc] = 1;
  }
  const int32_t goal = FindGoalCharacter();
  int32_t gc = field_w - 2, gr = field_h / 2;
  if (goal >= 0) {
    gc = TileOf(characters[goal].pos_x, field_w);
    gr = TileOf(characters[goal].pos_y, field_h);
  }
  goal_field = BuildField(gc, gr);
  gates.clear();
  const std::vector<int32_t> switches = CharactersOf("ev_switch.rsc");
  for (int32_t g : gate_chars) {
    for (int32_t sw : switches) {
      if (characters[sw].map_param != characters[g].map_param) continue;
      Gate gate;
      gate.param = 5 + characters[g].map_param;  // スイッチ[0] is game parameter 5
      gate.to_switch =
          BuildField(TileOf(characters[sw].pos_x, field_w), TileOf(characters[sw].pos_y, field_h));
      gate.switch_to_goal = FieldDistance(goal_field, characters[sw].pos_x, characters[sw].pos_y);
      if (gate.param >= 0 && gate.param < kGameParams) gates.push_back(gate);
      break;
    }
  }
  return goal >= 0;
}

double GoalDistance(float x, float y) {
  for (const Gate& gate : gates)
    if (game_params[gate.param] == 0)
      return FieldDistance(gate.to_switch, x, y) + gate.switch_to_goal;
  return FieldDistance(goal_field, x, y);
}

BossTrack AdvanceBossTrack(BossTrack t) {
  const int32_t b = boss_slots[0];
  if (t.boss >= 0 && (b != t.boss || characters[t.boss].hp <= 0)) {
    t.banked += kBossBeatenWeight + kBossHpWeight * t.max_hp;
    t.boss = -1;
  }
  if (t.boss < 0 && IsLiveCharacter(b) && characters[b].hp > 0 && characters[b].max_hp > 0) {
    t.boss = b;
    t.max_hp = characters[b].max_hp;
  }
  return t;
}

double ProgressScore(const ProgressView& v) {
  double value = v.banked;
  if (v.boss) {
    value += kBossFoughtWeight + kBossHpWeight * (v.boss_max_hp - std::max(v.boss_hp, 0));
    if (v.heroine) value -= kBossDistanceWeight * v.boss_distance;
  } else if (v.heroine) {
    value -= kGoalDistanceWeight * v.goal_distance;
  }
  if (v.heroine) value += kHeroineHpWeight * v.heroine_hp;
  value += kGameScoreWeight * v.game_score;
  return value;
}

ProgressView ViewProgress(const BossTrack& track, int32_t* boss_phase) {
  ProgressView v;
  v.banked = track.banked;
  const int32_t p = player_slots[0];
  const int32_t b = boss_slots[0];
  *boss_phase = -1;
  v.heroine = IsLiveCharacter(p);
  if (v.heroine) v.heroine_hp = characters[p].hp;
  if (IsLiveCharacter(b) && characters[b].max_hp > 0) {
    *boss_phase = b;
    v.boss = true;
    v.boss_hp = characters[b].hp;
    v.boss_max_hp = characters[b].max_hp;
    if (v.heroine) v.boss_distance = std::fabs(characters[p].pos_x - characters[b].pos_x);
  } else if (v.heroine) {
    v.goal_distance = GoalDistance(characters[p].pos_x, characters[p].pos_y);
  }
  v.game_score = score;
  return v;
}

double Score(const BossTrack& track, int32_t* boss_phase) {
  return ProgressScore(ViewProgress(track, boss_phase));
}

Outcome CheckOutcome(const StageStart& s) {
  if (lives < s.lives || play_state == kPlayMiss || play_state == kPlayMissFadeOut ||
      play_state == kPlayLeaveAfterMiss)
    return Outcome::kLost;
  if (scene != kScenePlay || world_no != s.world || stage_no != s.stage || IsClearState(play_state))
    return Outcome::kCleared;
  const int32_t p = player_slots[0];
  if (IsLiveCharacter(p) && (characters[p].dead != 0 || characters[p].hp <= 0))
    return Outcome::kLost;
  return Outcome::kGoing;
}

}  // namespace autoplay
