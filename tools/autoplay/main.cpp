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
#include "world/snapshot.h"
#include "world/world.h"

namespace {

using namespace autoplay;
namespace fs = std::filesystem;

void Usage() {
  std::fputs(
      "usage: autoplay --stage W_S | --game  [options]\n"
      "  --stage W_S        search a run that clears stage W_S (started as the first stage)\n"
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
      "  --beam N           beam width to start with (default 12); a search that stalls\n"
      "                     tries again from the stage's start with 2x, then 4x the width\n"
      "  --verbose          print the search's progress\n"
      "Prints: stage heroine level frames damage hits nodes seconds result\n",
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
    } else if (arg == "--beam") {
      o->beam = std::max(1, std::atoi(value));
    } else {
      return false;
    }
  }
  int w = 0, s = 0;
  if (!o->game && (o->stage.empty() || std::sscanf(o->stage.c_str(), "%d_%d", &w, &s) != 2))
    return false;
  return true;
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
  Idle([] { return scene == 62 && entry_phase == 2; }, 200);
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
  Idle([] { return scene == 41; });
  while (scene == 41 && ending_state < 2) Pass(kShot);
  Pass(0);
  Pass(0);
  Press(kShot);
  Idle([] { return scene == 62; });
  EnterName();
  Idle([] { return scene == 62 && entry_phase == 11; }, 200);
  Press(kShot);
  Idle([] { return scene == 31; });
  for (int i = 0; i < 30; ++i) Pass(0);
}

// True once the first stage (or, for a whole game, the game) is cleared.
bool FirstClearSeen(bool game) {
  if (game) return scene == 40 || scene == 41;
  return scene == 40 || scene == 41 || world_no != 0 || stage_no != 0 || play_state == 1 ||
         play_state == 2 || play_state == 3 || play_state >= 30;
}

// Plays a replay file in-process: where play starts and ends, damage and hits.
bool CheckReplay(const Options& o, StageResult* total, int64_t* from, int64_t* to) {
  const std::vector<uint16_t> input = ReadReplay(o.check);
  HitCounter counter;
  int32_t last_lives = 0;
  bool lost = false;
  *from = *to = -1;
  for (size_t pass = 0; pass < input.size(); ++pass) {
    Pass(input[pass]);
    if (*from < 0 && InPlay()) {
      *from = PassCount();
      last_lives = lives;
      counter.Begin();
    } else if (*from >= 0 && *to < 0) {
      counter.Step(&total->stats);
      lost = lost || (scene == 11 && lives < last_lives);
      if (scene == 11) last_lives = lives;
      if (FirstClearSeen(o.game)) *to = PassCount();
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

const char* HeroineName(int heroine) {
  return heroine == 1 ? "rutile" : "mina";
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, &o)) {
    Usage();
    return 2;
  }
  const std::string label = o.game ? "game" : o.stage;
  if (o.out.empty())
    o.out =
        "autoplay_" + label + "_" + HeroineName(o.heroine) + "_" + std::to_string(o.level) + ".txt";
  o.out = fs::absolute(o.out).string();
  if (!o.check.empty()) o.check = fs::absolute(o.check).string();
  const std::string folder = MakeGameFolder(o.data, o.game ? "" : o.stage);
  StartGame();
  StageResult total;
  bool cleared = true;
  int64_t play_from = 0, play_to = 0;
  if (!o.check.empty()) {
    cleared = CheckReplay(o, &total, &play_from, &play_to);
    o.out = o.check;
  } else {
    PlayMenus(o.level, o.heroine);
    play_from = PassCount();
  }
  for (int stage_index = 0; cleared && o.check.empty(); ++stage_index) {
    Idle([] { return InPlay() || scene == 40 || scene == 41; });
    if (scene != 11) break;
    const int w = world_no, s = stage_no;
    StageResult r;
    if (o.game && !o.hints.empty()) {
      // The run found for this stage on its own often clears it here too.
      const std::string hint = o.hints + "/" + std::to_string(w) + "_" + std::to_string(s) + "_" +
                               HeroineName(o.heroine) + ".txt";
      std::vector<uint16_t> input = fs::exists(hint) ? ReadReplay(hint) : std::vector<uint16_t>{};
      if (static_cast<int64_t>(input.size()) > play_from) {
        input.erase(input.begin(), input.begin() + play_from);
        r = FollowHint(input);
      }
    }
    if (!r.cleared) r = SearchWidening(o);
    total.nodes += r.nodes;
    total.seconds += r.seconds;
    total.stats.damage += r.stats.damage;
    total.stats.hits += r.stats.hits;
    cleared = r.cleared;
    if (o.verbose || !r.cleared)
      std::fprintf(stderr, "stage %d_%d: %s after %lld passes, %lld nodes, %.1f s %s\n", w, s,
                   r.cleared ? "cleared" : "NOT cleared", static_cast<long long>(r.frames),
                   static_cast<long long>(r.nodes), r.seconds, r.where.c_str());
    if (!o.game) break;
  }
  if (o.check.empty()) {
    play_to = PassCount();
    if (cleared && o.game) FinishGame();
    if (cleared && !o.game)
      for (int i = 0; i < 4; ++i) Pass(0);
  }

  char header[512];
  std::snprintf(header, sizeof header,
                "# Found by autoplay (%s, %s, level %d): pad bits per pass from the first title "
                "pass\n# (0x1 down, 0x2 left, 0x4 right, 0x8 up, 0x10 jump, 0x40 shot).\n",
                o.game ? "the whole game" : ("stage " + o.stage + " as the first stage").c_str(),
                HeroineName(o.heroine), o.level);
  // Where play begins in this input: a run of one stage can be watched from there on that
  // stage however it is started (the stage editor does so).
  if (!o.game)
    std::snprintf(header + std::strlen(header), sizeof header - std::strlen(header),
                  "# play starts at pass %lld\n", static_cast<long long>(play_from));
  if (o.check.empty()) WriteReplay(o.out, PassInput(), header);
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
  fs::current_path("/");
  fs::remove_all(folder);
  return cleared && (verified || o.binary.empty()) ? 0 : 1;
}
