// Beam search over short held-input segments: every state of the beam tries each action for
// one segment from its snapshot; runs that lose a life are dropped, the rest are ranked by
// progress (toward the goal, the boss's lost hp, hp kept) and the best of each map cell are
// kept. A stall widens the beam. The found path is replayed once more to leave the game in the
// state right after the clear with the input recorded.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <deque>
#include <map>
#include <memory>

#include "autoplay.h"
#include "kit/kit.h"
#include "progress.h"
#include "shell/shell.h"
#include "world/snapshot.h"
#include "world/world.h"

namespace autoplay {

namespace {

constexpr int kSegment = 8;     // passes per action
constexpr size_t kHistory = 9;  // beams kept for backing up
constexpr int kMaxBacktracks = 12;
constexpr int kMaxWidening = 4;  // the beam grows to at most this many times its start

// An action: movement, jump and aim for one segment, the shot always held. `repress` lets the
// jump go for the first pass so that a held jump starts again.
struct Action {
  int move;  // 0, kLeft or kRight
  int jump;  // 0 off, 1 held, 2 let go for one pass then held
  int aim;   // 0 or kUp
};

int BitsAt(const Action& a, int i) {
  int bits = kShot | a.move | a.aim;
  if (a.jump == 1 || (a.jump == 2 && i > 0)) bits |= kJump;
  return bits;
}

struct Node {
  int32_t parent;
  Action action;
};

// A saved state; the buffer is sized for the largest state once and reused.
struct Snapshot {
  std::vector<uint8_t> bytes;
  int64_t size = 0;
  void Restore() const { RestoreSnapshot(bytes.data(), size); }
};

// Progress toward beating the stage's bosses, carried along each run: a boss that falls (or is
// released) is banked for good, so that a run which has just beaten one ranks above every run
// where it still lives, even before the next boss arrives.
struct BossTrack {
  double banked = 0;   // a large sum per boss beaten
  int32_t boss = -1;   // the boss fought at the end of the segment
  int32_t max_hp = 0;  // its full hp
};

constexpr double kBossBeaten = 1e6;

BossTrack Advance(BossTrack t) {
  const int32_t b = boss_slots[0];
  if (t.boss >= 0 && (b != t.boss || characters[t.boss].hp <= 0)) {
    t.banked += kBossBeaten + 40.0 * t.max_hp;
    t.boss = -1;
  }
  if (t.boss < 0 && IsLiveCharacter(b) && characters[b].hp > 0 && characters[b].max_hp > 0) {
    t.boss = b;
    t.max_hp = characters[b].max_hp;
  }
  return t;
}

struct Candidate {
  int32_t node;
  double score;
  int64_t key;
  std::shared_ptr<Snapshot> snapshot;
  BossTrack track;
};

// Snapshot buffers are large; they are handed back here instead of to the allocator.
std::vector<std::shared_ptr<Snapshot>> spare_buffers;

std::shared_ptr<Snapshot> TakeSnapshot() {
  std::shared_ptr<Snapshot> buffer;
  if (!spare_buffers.empty()) {
    buffer = std::move(spare_buffers.back());
    spare_buffers.pop_back();
  } else {
    buffer = std::make_shared<Snapshot>();
    buffer->bytes.resize(SnapshotMaxSize());
  }
  buffer->size = SaveSnapshot(buffer->bytes.data(), static_cast<int64_t>(buffer->bytes.size()));
  return buffer;
}

void GiveBack(std::vector<Candidate>* list) {
  for (Candidate& c : *list)
    if (c.snapshot && c.snapshot.use_count() == 1) spare_buffers.push_back(std::move(c.snapshot));
  list->clear();
}

enum class Outcome { kGoing, kCleared, kLost };

struct StageStart {
  int32_t world, stage, lives;
};

Outcome Check(const StageStart& s) {
  if (lives < s.lives || play_state == 10 || play_state == 11 || play_state == 12)
    return Outcome::kLost;
  if (scene != 11 || world_no != s.world || stage_no != s.stage || play_state == 1 ||
      play_state == 2 || play_state == 3 || play_state >= 30)
    return Outcome::kCleared;
  const int32_t p = player_slots[0];
  if (IsLiveCharacter(p) && (characters[p].dead != 0 || characters[p].hp <= 0))
    return Outcome::kLost;
  return Outcome::kGoing;
}

// Progress of the current state; only states of the same pass are compared.
double Score(const BossTrack& track, int32_t* boss_phase) {
  double value = track.banked;
  const int32_t p = player_slots[0];
  const int32_t b = boss_slots[0];
  *boss_phase = -1;
  if (IsLiveCharacter(b) && characters[b].max_hp > 0) {
    *boss_phase = b;
    value += 100000.0 + 40.0 * (characters[b].max_hp - std::max(characters[b].hp, 0));
    if (IsLiveCharacter(p)) value -= 0.05 * std::fabs(characters[p].pos_x - characters[b].pos_x);
  } else if (IsLiveCharacter(p)) {
    value -= GoalDistance(characters[p].pos_x, characters[p].pos_y);
  }
  if (IsLiveCharacter(p)) value += 100.0 * characters[p].hp;
  value += 0.02 * score;
  return value;
}

int64_t CellKey(int32_t phase) {
  const int32_t p = player_slots[0];
  if (!IsLiveCharacter(p)) return 0;
  const int64_t cx = static_cast<int64_t>(characters[p].pos_x / 12);
  const int64_t cy = static_cast<int64_t>(characters[p].pos_y / 12);
  return (cx * 4096 + cy) * 1024 + (phase & 1023);
}

// Running, standing and turning with the jump let go, held or pressed anew; with a boss in the
// arena also aiming up (Mina fires upward, which reaches a flying boss).
std::vector<Action> Actions(bool boss) {
  std::vector<Action> list;
  for (int move : {kRight, 0, kLeft})
    for (int jump : {0, 1, 2}) list.push_back({move, jump, 0});
  if (!boss) return list;
  for (int move : {kRight, 0, kLeft}) list.push_back({move, 2, kUp});
  for (int move : {kRight, 0, kLeft}) list.push_back({move, 0, kUp});
  return list;
}

// Plays one segment of the action; `record` keeps the input as passes of the run.
Outcome PlaySegment(const Action& a, const StageStart& start, bool record) {
  Outcome outcome = Outcome::kGoing;
  for (int i = 0; i < kSegment && outcome == Outcome::kGoing; ++i) {
    if (record) {
      Pass(BitsAt(a, i));
    } else {
      SetPadInput(BitsAt(a, i));
      DispatchScenes();
    }
    outcome = Check(start);
  }
  return outcome;
}

}  // namespace

StageResult FollowHint(const std::vector<uint16_t>& input) {
  StageResult result;
  const StageStart start{world_no, stage_no, lives};
  const int64_t base_pass = PassCount();
  const std::shared_ptr<Snapshot> root = TakeSnapshot();
  HitCounter counter;
  counter.Begin();
  Outcome outcome = Outcome::kGoing;
  for (size_t i = 0; i < input.size() && outcome == Outcome::kGoing; ++i) {
    Pass(input[i]);
    counter.Step(&result.stats);
    outcome = Check(start);
  }
  result.cleared = outcome == Outcome::kCleared;
  result.frames = PassCount() - base_pass;
  if (!result.cleared) {
    root->Restore();
    PassInput().resize(base_pass);
    result.stats = RunStats{};
  }
  return result;
}

StageResult SearchStage(const Options& options) {
  // Time is the process's CPU time, so that a busy machine does not cut the search short.
  const std::clock_t started = std::clock();
  const auto cpu_seconds = [&] { return double(std::clock() - started) / CLOCKS_PER_SEC; };
  StageResult result;
  const StageStart start{world_no, stage_no, lives};
  BuildGoalField();
  const std::vector<Action> plain = Actions(false), with_boss = Actions(true);
  const int64_t base_pass = PassCount();
  std::vector<Node> nodes;
  nodes.push_back({-1, {0, 0, 0}});

  auto root = TakeSnapshot();
  // The beams of the last generations: when every run of a generation loses a life, the search
  // goes back a few generations and widens the beam.
  std::deque<std::vector<Candidate>> history;
  history.push_back({{0, 0, 0, root, Advance(BossTrack{})}});
  int generation = 0, width = options.beam, backtracks = 0, stalled = 0;
  double best_ever = -1e18;
  int32_t best_phase = -2;
  int32_t cleared_node = -1;

  while (cleared_node < 0 && cpu_seconds() < options.seconds &&
         (options.nodes <= 0 || result.nodes < options.nodes)) {
    // Every action from every state is tried and scored; only the states kept for the next
    // beam are played again to save their snapshots (saving all would cost more than the play).
    std::vector<Candidate> next;
    const std::vector<Action>& actions = best_phase >= 0 ? with_boss : plain;
    std::vector<const Candidate*> parent_of;
    for (const Candidate& from : history.back()) {
      for (const Action& a : actions) {
        from.snapshot->Restore();
        const Outcome outcome = PlaySegment(a, start, false);
        ++result.nodes;
        if (outcome == Outcome::kLost) continue;
        nodes.push_back({from.node, a});
        const int32_t id = static_cast<int32_t>(nodes.size()) - 1;
        if (outcome == Outcome::kCleared) {
          cleared_node = id;
          break;
        }
        int32_t phase = -1;
        const BossTrack track = Advance(from.track);
        const double s = Score(track, &phase);
        next.push_back({id, s, CellKey(phase), nullptr, track});
        parent_of.push_back(&from);
      }
      if (cleared_node >= 0) break;
    }
    if (cleared_node >= 0) break;
    std::vector<size_t> order(next.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return next[x].score > next[y].score; });
    std::map<int64_t, int> seen;
    std::vector<Candidate> beam;
    for (size_t i : order) {
      if (static_cast<int>(beam.size()) >= width) break;
      if (seen[next[i].key]++ > 0) continue;
      parent_of[i]->snapshot->Restore();
      PlaySegment(nodes[next[i].node].action, start, false);
      next[i].snapshot = TakeSnapshot();
      beam.push_back(std::move(next[i]));
    }
    if (beam.empty()) {
      // Every run lost a life: back up and try again with a wider beam.
      if (++backtracks > kMaxBacktracks) break;
      const int back =
          std::min<int>(static_cast<int>(history.size()) - 1, 2 << std::min(backtracks, 2));
      for (int i = 0; i < back; ++i) {
        GiveBack(&history.back());
        history.pop_back();
      }
      generation -= back;
      width = std::min(width * 2, options.beam * kMaxWidening);
      if (options.verbose)
        std::fprintf(stderr, "  every run lost a life; back %d segments, width %d\n", back, width);
      continue;
    }
    history.push_back(std::move(beam));
    ++generation;
    if (history.size() > kHistory) {
      GiveBack(&history.front());
      history.pop_front();
    }
    // Stall: the best score has not risen (a new boss resets the measure).
    history.back()[0].snapshot->Restore();
    int32_t phase = -1;
    const double top = Score(history.back()[0].track, &phase);
    if (phase != best_phase) {
      best_phase = phase;
      best_ever = top;
      stalled = 0;
    } else if (top > best_ever + 1.0) {
      best_ever = top;
      stalled = 0;
      if (width > options.beam && generation % 8 == 0) width = std::max(options.beam, width / 2);
    } else if (++stalled % 40 == 0) {
      width = std::min(width * 2, options.beam * kMaxWidening);
    }
    if (options.verbose && generation % 25 == 0) {
      const int32_t p = player_slots[0];
      std::fprintf(stderr, "  gen %d pass %lld width %d best %.0f x %.0f y %.0f hp %d\n",
                   generation, static_cast<long long>(base_pass + generation * kSegment), width,
                   top, IsLiveCharacter(p) ? characters[p].pos_x : -1.f,
                   IsLiveCharacter(p) ? characters[p].pos_y : -1.f,
                   IsLiveCharacter(p) ? characters[p].hp : -1);
    }
    if (stalled > 400) break;
  }
  result.seconds = cpu_seconds();

  // Replay the path from the root: the state after the clear, the input recorded.
  int32_t end = cleared_node;
  if (end < 0 && !history.back().empty()) end = history.back()[0].node;
  std::vector<int32_t> path;
  for (int32_t n = end; n > 0; n = nodes[n].parent) path.push_back(n);
  std::reverse(path.begin(), path.end());
  root->Restore();
  Outcome outcome = Outcome::kGoing;
  HitCounter counter;
  counter.Begin();
  for (int32_t n : path) {
    for (int i = 0; i < kSegment && outcome == Outcome::kGoing; ++i) {
      Pass(BitsAt(nodes[n].action, i));
      counter.Step(&result.stats);
      outcome = Check(start);
    }
  }
  result.cleared = outcome == Outcome::kCleared;
  result.frames = PassCount() - base_pass;
  if (!result.cleared) {
    const int32_t p = player_slots[0];
    char text[200];
    // The tile of her feet: the column of her centre, the row of the bottom of her box.
    if (IsLiveCharacter(p)) {
      const Character& h = characters[p];
      std::snprintf(text, sizeof text,
                    "stopped at pass %lld in stage %d_%d, the heroine at column %d, row %d",
                    static_cast<long long>(PassCount()), world_no, stage_no,
                    static_cast<int>(std::floor(h.pos_x / kTileSize)),
                    static_cast<int>(std::floor((h.pos_y + h.half_height - 1) / kTileSize)));
    } else {
      std::snprintf(text, sizeof text, "stopped at pass %lld in stage %d_%d, the heroine gone",
                    static_cast<long long>(PassCount()), world_no, stage_no);
    }
    result.where = text;
  }
  return result;
}

}  // namespace autoplay
