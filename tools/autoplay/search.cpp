// Beam search over short held-input segments. Each generation: every state of the beam tries
// each action for one segment from its snapshot (TryActions); runs that lose a life are dropped,
// the rest are ranked by progress (progress.h: toward the goal, the boss's lost hp, hp kept) and
// the best of each map cell are kept (KeepBest). When every run loses a life the search backs up
// (BackUp); a stall widens the beam and progress narrows it again (FollowProgress). The search
// ends at a clear, a long stall, or its CPU time or node bound; the found path is replayed once
// more (ReplayPath) to leave the game in the state right after the clear with the input
// recorded.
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
#include "state/snapshot.h"
#include "world/world.h"

namespace autoplay {

namespace {

constexpr int kSegment = 8;         // passes per action
constexpr size_t kHistory = 9;      // beams kept for backing up
constexpr int kMaxBacktracks = 12;  // backups (every run lost a life) before the search gives up
constexpr int kMaxWidening = 4;     // the beam grows to at most this many times its start
constexpr int kCellPixels = 12;     // the map cells in which only the best run of a beam is kept
constexpr double kRise = 1.0;       // how much the best score must rise to count as progress
constexpr int kWidenAfter = 40;     // generations with no progress after which the beam doubles
constexpr int kNarrowEvery = 8;     // a widened beam halves on progress at generations of this step
constexpr int kGiveUpAfter = 400;   // generations with no progress that end the search
constexpr int kReportEvery = 25;    // generations between two progress lines (--verbose)

// An action: movement, jump and aim for one segment, the shot always held. A jump of 2 lets the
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

int64_t CellKey(int32_t phase) {
  const int32_t p = player_slots[0];
  if (!IsLiveCharacter(p)) return 0;
  const int64_t cx = static_cast<int64_t>(characters[p].pos_x / kCellPixels);
  const int64_t cy = static_cast<int64_t>(characters[p].pos_y / kCellPixels);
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
    outcome = CheckOutcome(start);
  }
  return outcome;
}

// A search in progress: the tree of segments tried, the beams of the last generations and how
// the beam's width follows progress.
struct Search {
  const Options& options;
  std::clock_t started;
  StageStart start;
  std::vector<Action> plain{}, with_boss{};
  int64_t base_pass = 0;
  std::vector<Node> nodes{};
  std::shared_ptr<Snapshot> root{};
  // The beams of the last generations: when every run of a generation loses a life, the search
  // goes back a few generations and widens the beam.
  std::deque<std::vector<Candidate>> history{};
  int generation = 0, width = 0, backtracks = 0, stalled = 0;
  double best_ever = -1e18;
  int32_t best_phase = -2;
  int32_t cleared_node = -1;
  StageResult result{};
};

// Time is the process's CPU time, so that a busy machine does not cut the search short.
double CpuSeconds(const Search& s) {
  return double(std::clock() - s.started) / CLOCKS_PER_SEC;
}

bool WithinBounds(const Search& s) {
  return s.cleared_node < 0 && CpuSeconds(s) < s.options.seconds &&
         (s.options.nodes <= 0 || s.result.nodes < s.options.nodes);
}

// Every action from every state of the beam is tried and scored into `next`, with the state it
// came from; false when one cleared the stage (its node is kept as the clear).
bool TryActions(Search& s, std::vector<Candidate>* next, std::vector<const Candidate*>* parent_of) {
  const std::vector<Action>& actions = s.best_phase >= 0 ? s.with_boss : s.plain;
  for (const Candidate& from : s.history.back()) {
    for (const Action& a : actions) {
      from.snapshot->Restore();
      const Outcome outcome = PlaySegment(a, s.start, false);
      ++s.result.nodes;
      if (outcome == Outcome::kLost) continue;
      s.nodes.push_back({from.node, a});
      const int32_t id = static_cast<int32_t>(s.nodes.size()) - 1;
      if (outcome == Outcome::kCleared) {
        s.cleared_node = id;
        return false;
      }
      int32_t phase = -1;
      const BossTrack track = AdvanceBossTrack(from.track);
      const double score = Score(track, &phase);
      next->push_back({id, score, CellKey(phase), nullptr, track});
      parent_of->push_back(&from);
    }
  }
  return true;
}

// The next beam: the best candidates, one per map cell, up to the width. Only these are played
// again to save their snapshots (saving all would cost more than the play).
std::vector<Candidate> KeepBest(Search& s, std::vector<Candidate>& next,
                                const std::vector<const Candidate*>& parent_of) {
  std::vector<size_t> order(next.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t x, size_t y) { return next[x].score > next[y].score; });
  std::map<int64_t, int> seen;
  std::vector<Candidate> beam;
  for (size_t i : order) {
    if (static_cast<int>(beam.size()) >= s.width) break;
    if (seen[next[i].key]++ > 0) continue;
    parent_of[i]->snapshot->Restore();
    PlaySegment(s.nodes[next[i].node].action, s.start, false);
    next[i].snapshot = TakeSnapshot();
    beam.push_back(std::move(next[i]));
  }
  return beam;
}

// Every run lost a life: back up a few generations and try again with a wider beam; false when
// the search has backed up too often.
bool BackUp(Search& s) {
  if (++s.backtracks > kMaxBacktracks) return false;
  const int back =
      std::min<int>(static_cast<int>(s.history.size()) - 1, 2 << std::min(s.backtracks, 2));
  for (int i = 0; i < back; ++i) {
    GiveBack(&s.history.back());
    s.history.pop_back();
  }
  s.generation -= back;
  s.width = std::min(s.width * 2, s.options.beam * kMaxWidening);
  if (s.options.verbose)
    std::fprintf(stderr, "  every run lost a life; back %d segments, width %d\n", back, s.width);
  return true;
}

void PushBeam(Search& s, std::vector<Candidate> beam) {
  s.history.push_back(std::move(beam));
  ++s.generation;
  if (s.history.size() > kHistory) {
    GiveBack(&s.history.front());
    s.history.pop_front();
  }
}

// Follows the best score of the new beam (a new boss resets the measure): progress narrows a
// widened beam again, a stall widens it. Leaves the game in the best state; returns its score.
double FollowProgress(Search& s) {
  s.history.back()[0].snapshot->Restore();
  int32_t phase = -1;
  const double top = Score(s.history.back()[0].track, &phase);
  const int beam = s.options.beam;
  if (phase != s.best_phase) {
    s.best_phase = phase;
    s.best_ever = top;
    s.stalled = 0;
  } else if (top > s.best_ever + kRise) {
    s.best_ever = top;
    s.stalled = 0;
    if (s.width > beam && s.generation % kNarrowEvery == 0) s.width = std::max(beam, s.width / 2);
  } else if (++s.stalled % kWidenAfter == 0) {
    s.width = std::min(s.width * 2, beam * kMaxWidening);
  }
  return top;
}

void ReportProgress(const Search& s, double top) {
  if (!s.options.verbose || s.generation % kReportEvery != 0) return;
  const int32_t p = player_slots[0];
  std::fprintf(stderr, "  gen %d pass %lld width %d best %.0f x %.0f y %.0f hp %d\n", s.generation,
               static_cast<long long>(s.base_pass + s.generation * kSegment), s.width, top,
               IsLiveCharacter(p) ? characters[p].pos_x : -1.f,
               IsLiveCharacter(p) ? characters[p].pos_y : -1.f,
               IsLiveCharacter(p) ? characters[p].hp : -1);
}

// One generation of the beam; false when the search ends (a clear, too many backups or a stall).
bool Generation(Search& s) {
  std::vector<Candidate> next;
  std::vector<const Candidate*> parent_of;
  if (!TryActions(s, &next, &parent_of)) return false;
  std::vector<Candidate> beam = KeepBest(s, next, parent_of);
  if (beam.empty()) return BackUp(s);
  PushBeam(s, std::move(beam));
  ReportProgress(s, FollowProgress(s));
  return s.stalled <= kGiveUpAfter;
}

// Plays the path to the clear (or to the best state of the last beam) from the root again: the
// state after the clear, the input recorded, the damage and hits counted.
void ReplayPath(Search& s) {
  int32_t end = s.cleared_node;
  if (end < 0 && !s.history.back().empty()) end = s.history.back()[0].node;
  std::vector<int32_t> path;
  for (int32_t n = end; n > 0; n = s.nodes[n].parent) path.push_back(n);
  std::reverse(path.begin(), path.end());
  s.root->Restore();
  Outcome outcome = Outcome::kGoing;
  HitCounter counter;
  counter.Begin();
  for (int32_t n : path) {
    for (int i = 0; i < kSegment && outcome == Outcome::kGoing; ++i) {
      Pass(BitsAt(s.nodes[n].action, i));
      counter.Step(&s.result.stats);
      outcome = CheckOutcome(s.start);
    }
  }
  s.result.cleared = outcome == Outcome::kCleared;
  s.result.frames = PassCount() - s.base_pass;
}

// Where a search that did not clear stopped: the pass, the stage and the tile of the heroine's
// feet (the column of her centre, the row of the bottom of her box).
std::string DescribeStop() {
  const int32_t p = player_slots[0];
  char text[200];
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
  return text;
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
    outcome = CheckOutcome(start);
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
  Search s{
      .options = options, .started = std::clock(), .start = StageStart{world_no, stage_no, lives}};
  BuildGoalField();
  s.plain = Actions(false);
  s.with_boss = Actions(true);
  s.base_pass = PassCount();
  s.width = options.beam;
  s.nodes.push_back({-1, {0, 0, 0}});
  s.root = TakeSnapshot();
  s.history.push_back({{0, 0, 0, s.root, AdvanceBossTrack(BossTrack{})}});
  while (WithinBounds(s) && Generation(s)) {
  }
  s.result.seconds = CpuSeconds(s);
  ReplayPath(s);
  if (!s.result.cleared) s.result.where = DescribeStop();
  return s.result;
}

}  // namespace autoplay
