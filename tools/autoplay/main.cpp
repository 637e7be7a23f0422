// autoplay: proves a stage (or the whole game) clearable by searching for a run, writes the
// run as an input file for `awdn --input`, has the game binary verify it, and prints a row of
// the difficulty table.
//
//   autoplay --stage 1_1 [--heroine mina|rutile] [--level 0|1|2] [--out FILE]
//   autoplay --game [--heroine mina|rutile] [--out FILE]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "autoplay.h"
#include "frontend/frontend.h"
#include "stage/stage.h"
#include "stage/stage_reach.h"
#include "state/snapshot.h"
#include "world/world.h"

namespace {

using namespace autoplay;
namespace fs = std::filesystem;

void Usage() {
  std::fputs(
      "usage: autoplay --stage W_S | --game  [options]\n"
      "  --stage W_S        search a run that clears stage W_S (started as awdn --stage starts "
      "it)\n"
      "  --game             search a whole game: title, every stage, credits, name entry, title\n"
      "  --heroine NAME     mina (default) or rutile\n"
      "  --level N          0 NORMAL (default), 1 HARD, 2 GOD\n"
      "  --out FILE         where to write the replay (default autoplay_W_S_heroine_level.txt)\n"
      "  --check FILE       no search: play this replay, count, and have the game verify it\n"
      "  --hints DIR        with --game: first try the stage runs kept in DIR (W_S_heroine.txt)\n"
      "  --data DIR         the built data folder (default: game/data beside this program)\n"
      "  --binary FILE      the game that verifies the run (default: awdn beside this program;\n"
      "                     'none' skips the check)\n"
      "  --seconds N        search time per stage and try in CPU seconds (default 600)\n"
      "  --nodes N          at most N segments simulated per stage and try (default: no bound\n"
      "                     but the time); with it the search is repeatable run by run\n"
      "  --beam N           beam width to start with (default 12); a search that stalls\n"
      "                     tries again from the stage's start with 2x, then 4x the width\n"
      "  --verbose          print the search's progress\n"
      "Prints: stage heroine level frames damage hits nodes seconds result\n"
      "Exit code: 0 cleared (and followed by the game), 1 not cleared (a goal the heroine cannot\n"
      "reach is answered before any search), 2 bad options, no data folder or no such stage.\n"
      "A stage run replays with: awdn --stage W_S --heroine NAME --level N --input FILE\n",
      stderr);
}

bool Parse(int argc, char** argv, Options* o) {
  const fs::path here = fs::canonical("/proc/self/exe").parent_path();
  o->data = (here / "game" / "data").string();
  o->binary = (here / "awdn").string();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "--game") {
      o->game = true;
    } else if (arg == "--verbose") {
      o->verbose = true;
    } else if (value == nullptr) {
      return false;
    } else if (++i, arg == "--stage") {
      o->stage = value;
    } else if (arg == "--heroine") {
      if (std::strcmp(value, "mina") != 0 && std::strcmp(value, "rutile") != 0) return false;
      o->heroine = std::strcmp(value, "rutile") == 0 ? 1 : 0;
    } else if (arg == "--level") {
      o->level = std::atoi(value);
      if (o->level < 0 || o->level > 2) return false;
    } else if (arg == "--hints") {
      o->hints = value;
    } else if (arg == "--check") {
      o->check = value;
    } else if (arg == "--out") {
      o->out = value;
    } else if (arg == "--data") {
      o->data = value;
    } else if (arg == "--binary") {
      o->binary = std::strcmp(value, "none") == 0 ? "" : value;
    } else if (arg == "--seconds") {
      o->seconds = std::atof(value);
    } else if (arg == "--nodes") {
      o->nodes = std::max(0LL, std::atoll(value));
    } else if (arg == "--beam") {
      o->beam = std::max(1, std::atoi(value));
    } else {
      return false;
    }
  }
  int w = 0, s = 0, used = 0;
  if (o->game) return true;
  if (std::sscanf(o->stage.c_str(), "%4d_%4d%n", &w, &s, &used) != 2 ||
      used != static_cast<int>(o->stage.size()) || w < 0 || s < 0 ||
      o->stage != std::to_string(w) + "_" + std::to_string(s))
    return false;
  o->world = w;
  o->stage_no = s;
  return true;
}

// The data folder and the stage must be there before a scratch folder is made: a clear
// message and exit code 2 otherwise.
bool CheckInputs(const Options& o) {
  std::error_code error;
  if (!fs::is_directory(fs::path(o.data) / "stage", error) ||
      !fs::is_directory(fs::path(o.data) / "chr", error)) {
    std::fprintf(stderr,
                 "autoplay: %s is not a built data folder (no stage/ and chr/ in it); give one "
                 "with --data DIR (scripts/make-data.sh builds it)\n",
                 o.data.c_str());
    return false;
  }
  if (!o.game && !fs::exists(fs::path(o.data) / "stage" / (o.stage + ".bmp"), error)) {
    std::fprintf(stderr, "autoplay: there is no stage %s in %s (no stage/%s.bmp)\n",
                 o.stage.c_str(), o.data.c_str(), o.stage.c_str());
    return false;
  }
  if (!o.check.empty() && !fs::is_regular_file(o.check, error)) {
    std::fprintf(stderr, "autoplay: cannot read the replay %s\n", o.check.c_str());
    return false;
  }
  return true;
}

// The static reach check of the stage in play: "cannot be cleared" before any search.
bool StageReachable(const Options& o, int world, int stage, std::string* why) {
  char base[kStagePathSize];
  FormatStagePath(base, sizeof base, world, stage, "");
  StageReach reach;
  if (CheckStageReach(base, o.heroine, &reach) != kStageUnreachable) return true;
  char text[256];
  DescribeReach(reach.answer, text, sizeof text);
  *why = text;
  return false;
}

// Passes with no input until `done` holds (at most `limit` passes).
template <typename Done>
void Idle(Done done, int limit = 4000) {
  for (int i = 0; i < limit && !done(); ++i) Pass(0);
}

// Two passes held, two let go: a fresh press for every reader of the hold counters.
void Press(int bits) {
  Pass(bits);
  Pass(bits);
  Pass(0);
  Pass(0);
}

// The name entry: AUTOPLAY, eight letters, which also finishes the entry on the next decide.
void EnterName() {
  Idle([] { return scene == kSceneRanking && entry_phase == 2; }, 200);
  for (const char letter : std::string("AUTOPLAY")) {
    const int target = letter - 32;  // codes 32..126 sit at indexes 0..94
    while (entry_select != target) {
      const int forward = (target - entry_select + kEntryCharCount) % kEntryCharCount;
      Press(forward <= kEntryCharCount / 2 ? kRight : kLeft);
    }
    Press(kShot);
  }
  Press(kShot);  // eight letters in: the decide finishes the entry
}

// After the game clear: the credits fast-forwarded, the name entry, the table, the title.
void FinishGame() {
  Idle([] { return scene == kSceneEnding; });
  while (scene == kSceneEnding && ending_state < 2) Pass(kShot);
  Pass(0);
  Pass(0);
  Press(kShot);
  Idle([] { return scene == kSceneRanking; });
  EnterName();
  Idle([] { return scene == kSceneRanking && entry_phase == 11; }, 200);
  Press(kShot);
  Idle([] { return scene == kSceneTitle; });
  for (int i = 0; i < 30; ++i) Pass(0);
}

// True once the stage where play began (or, for a whole game, the game) is cleared.
bool FirstClearSeen(bool game, int world, int stage) {
  if (game) return scene == kSceneEndingSetup || scene == kSceneEnding;
  return scene == kSceneEndingSetup || scene == kSceneEnding || world_no != world ||
         stage_no != stage || IsClearState(play_state);
}

// Plays a replay file in-process: where play starts and ends, damage and hits.
bool CheckReplay(const Options& o, StageResult* total, int64_t* from, int64_t* to) {
  const std::vector<uint16_t> input = ReadReplay(o.check);
  HitCounter counter;
  int32_t last_lives = 0;
  bool lost = false;
  int world = 0, stage = 0;
  *from = *to = -1;
  for (size_t pass = 0; pass < input.size(); ++pass) {
    Pass(input[pass]);
    if (*from < 0 && InPlay()) {
      *from = PassCount();
      last_lives = lives;
      world = world_no;
      stage = stage_no;
      counter.Begin();
    } else if (*from >= 0 && *to < 0) {
      counter.Step(&total->stats);
      lost = lost || (scene == kScenePlay && lives < last_lives);
      if (scene == kScenePlay) last_lives = lives;
      if (FirstClearSeen(o.game, world, stage)) *to = PassCount();
    }
  }
  const bool cleared = *to >= 0;
  if (*to < 0) *to = PassCount();
  return *from >= 0 && !lost && cleared;
}

// Searches the stage in play; a search that stalls is tried again from the same state with a
// beam twice as wide, up to `kWidenings` times (a narrow beam loses a pit's only way across).
constexpr int kWidenings = 2;
StageResult SearchWidening(const Options& o) {
  std::vector<uint8_t> start(SnapshotMaxSize());
  const int64_t size = SaveSnapshot(start.data(), static_cast<int64_t>(start.size()));
  const int64_t base = PassCount();
  StageResult total;
  for (int attempt = 0; attempt <= kWidenings; ++attempt) {
    Options wider = o;
    wider.beam = o.beam << attempt;
    if (attempt > 0) {
      RestoreSnapshot(start.data(), size);
      PassInput().resize(base);
      if (o.verbose) std::fprintf(stderr, "  again with a beam of %d\n", wider.beam);
    }
    const StageResult r = SearchStage(wider);
    const int64_t nodes = total.nodes + r.nodes;
    const double seconds = total.seconds + r.seconds;
    total = r;
    total.nodes = nodes;
    total.seconds = seconds;
    if (r.cleared) break;
  }
  return total;
}

// A hint kept for this stage (W_S_heroine.txt in the hints folder), from its first pass of play.
std::vector<uint16_t> HintFor(const Options& o, int w, int s, int64_t play_from) {
  const std::string hint = o.hints + "/" + std::to_string(w) + "_" + std::to_string(s) + "_" +
                           HeroineName(o.heroine) + ".txt";
  if (!fs::exists(hint)) return {};
  std::vector<uint16_t> input = ReadReplay(hint);
  // A run that starts as `awdn --stage` starts tells where its play begins; an older one
  // starts at the title and reaches play where this game's first stage did.
  const int64_t skip = ReplayStartsAtTitle(hint) ? play_from : ReplayPlayStart(hint);
  if (skip < 0 || static_cast<int64_t>(input.size()) <= skip) return {};
  input.erase(input.begin(), input.begin() + skip);
  return input;
}

// Searches every stage in play from here (one, or all of a whole game); false when one was not
// cleared.
bool SearchStages(const Options& o, int64_t play_from, StageResult* total) {
  for (;;) {
    Idle([] { return InPlay() || scene == kSceneEndingSetup || scene == kSceneEnding; });
    if (scene != kScenePlay) return true;
    const int w = world_no, s = stage_no;
    StageResult r;
    std::string why;
    if (!StageReachable(o, w, s, &why)) {
      std::fprintf(stderr, "stage %d_%d: cannot be cleared by %s: %s\n", w, s,
                   HeroineName(o.heroine), why.c_str());
      return false;
    }
    if (o.game && !o.hints.empty()) {
      const std::vector<uint16_t> input = HintFor(o, w, s, play_from);
      if (!input.empty()) r = FollowHint(input);
    }
    if (!r.cleared) r = SearchWidening(o);
    total->nodes += r.nodes;
    total->seconds += r.seconds;
    total->stats.damage += r.stats.damage;
    total->stats.hits += r.stats.hits;
    if (o.verbose || !r.cleared)
      std::fprintf(stderr, "stage %d_%d: %s after %lld passes, %lld nodes, %.1f s %s\n", w, s,
                   r.cleared ? "cleared" : "NOT cleared", static_cast<long long>(r.frames),
                   static_cast<long long>(r.nodes), r.seconds, r.where.c_str());
    if (!r.cleared) return false;
    if (!o.game) return true;
  }
}

int Run(Options& o) {
  const std::string label = o.game ? "game" : o.stage;
  StartGame();
  if (!o.game && !o.from_title) StartAtStage(o);
  StageResult total;
  bool cleared = true;
  int64_t play_from = 0, play_to = 0;
  if (!o.check.empty()) {
    cleared = CheckReplay(o, &total, &play_from, &play_to);
    o.out = o.check;
  } else {
    if (o.game) PlayMenus(o.level, o.heroine);
    Idle([] { return InPlay(); });
    play_from = PassCount();
    cleared = SearchStages(o, play_from, &total);
    play_to = PassCount();
    if (cleared && o.game) FinishGame();
    if (cleared && !o.game)
      for (int i = 0; i < 4; ++i) Pass(0);
    WriteReplay(o.out, PassInput(), ReplayHeaderText(o, play_from));
  }
  std::string why = "not checked";
  bool verified = false;
  // A whole game's input ends at the name entry's last decide; the fade back to the title and
  // the save follow it.
  if (cleared && !o.binary.empty())
    verified = VerifyWithBinary(o, o.out, PassCount() + (o.game ? 300 : 200), &why);
  const char* result = !cleared           ? "open"
                       : verified         ? "cleared"
                       : o.binary.empty() ? "unchecked"
                                          : "FAILED";
  std::printf("%s %s %d %lld %d %d %lld %.1f %s\n", label.c_str(), HeroineName(o.heroine), o.level,
              static_cast<long long>(play_to - play_from), total.stats.damage, total.stats.hits,
              static_cast<long long>(total.nodes), total.seconds, result);
  if (cleared && !verified && !o.binary.empty())
    std::fprintf(stderr, "autoplay: the game binary did not follow the run: %s\n", why.c_str());
  return cleared && (verified || o.binary.empty()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  try {
    if (!Parse(argc, argv, &o)) {
      Usage();
      return 2;
    }
  } catch (const fs::filesystem_error& e) {
    std::fprintf(stderr, "autoplay: %s\n", e.what());
    return 2;
  }
  if (!CheckInputs(o)) return 2;
  const std::string label = o.game ? "game" : o.stage;
  if (o.out.empty())
    o.out =
        "autoplay_" + label + "_" + HeroineName(o.heroine) + "_" + std::to_string(o.level) + ".txt";
  o.out = fs::absolute(o.out).string();
  if (!o.check.empty()) {
    o.check = fs::absolute(o.check).string();
    o.from_title = !o.game && ReplayStartsAtTitle(o.check);
  }
  std::string folder;
  int code = 2;
  try {
    // Replays from the title play the stage copied over 0_0, as they were found.
    folder = MakeGameFolder(o.data, o.game || !o.from_title ? "" : o.stage);
    code = Run(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "autoplay: %s\n", e.what());
    code = 2;
  }
  std::error_code ignored;
  fs::current_path("/", ignored);
  if (!folder.empty()) fs::remove_all(folder, ignored);
  return code;
}
