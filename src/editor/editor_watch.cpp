// Watching the run the search found: the edited stage is played from the heroine's start with
// the heroine and level the search used, and the run's pad bits drive it pass by pass from the
// pass where play began in the run (the line "# play from pass N" autoplay writes), as the
// game binary follows the run when it checks it. The keyboard still reaches Escape and the
// editor key; the end of the run, a clear or a lost life go back to the editor.
#include <cstdio>
#include <cstring>

#include "editor/editor_internal.h"
#include "kit/kit.h"
#include "world/world.h"

namespace {

constexpr int kRunPasses = 1 << 17;  // a little over 36 minutes of play
constexpr int kGrace = 180;          // passes after the run's last one before giving up

struct FoundRun {
  char path[kEdPathSize + 16];
  int32_t heroine, level;
  bool ready;
};
FoundRun found;

uint16_t run_bits[kRunPasses];
int run_count = 0;
int play_from = 0;
int cursor = -1;  // the run's pass fed next; -1 until play has begun
bool watching = false;

int ReadPlayStart(const char* path) {
  FILE* in = std::fopen(path, "r");
  if (in == nullptr) return -1;
  char line[256];
  long long pass = -1;
  while (pass < 0 && std::fgets(line, sizeof line, in) && line[0] == '#')
    if (std::sscanf(line, "# play from pass %lld", &pass) != 1) pass = -1;
  std::fclose(in);
  return pass >= 0 && pass < kRunPasses ? static_cast<int>(pass) : -1;
}

}  // namespace

void EdSetFoundRun(const char* path, int32_t heroine, int32_t level) {
  PrintTo(found.path, sizeof found.path, "%s", path);
  found.heroine = heroine;
  found.level = level;
  found.ready = true;
}

void EdForgetFoundRun() {
  found.ready = false;
}

void EdWatchFoundRun() {
  if (!found.ready) return EdMessage("no run found yet: F9 searches one");
  play_from = ReadPlayStart(found.path);
  run_count = ReadPadReplay(found.path, run_bits, kRunPasses);
  if (play_from < 0 || run_count <= play_from)
    return EdMessage("the found run cannot be read (its file is gone or has no play in it)", true);
  const int32_t heroine = ed_view.heroine, level = ed_view.level;
  ed_view.heroine = found.heroine;
  ed_view.level = found.level;
  SeedRandom(kit_options.seed);  // as the game binary starts when it checks the run
  EdStartPlay(-1, -1);
  ed_view.heroine = heroine;
  ed_view.level = level;
  watching = true;
  cursor = -1;
  OverridePad(0);
}

bool EdWatching() {
  return watching;
}

bool EdServeWatch() {
  if (!watching) return false;
  if (cursor < 0 && scene == kScenePlay && play_state == kPlayRunning) cursor = play_from;
  OverridePad(cursor >= 0 && cursor < run_count ? run_bits[cursor] : 0);
  if (cursor >= 0) ++cursor;
  return cursor > run_count + kGrace;
}

void EdEndWatch() {
  if (!watching) return;
  watching = false;
  OverridePad(-1);
}
