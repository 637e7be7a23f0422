// Runs the game headless as the program does (same options, same scene loop) and measures it
// from the inside, in CPU time of the process: from its start to the end of the first title
// frame, and each pass of the play scene, and the heap allocations made during play passes (every
// malloc, calloc, realloc and operator new of the process is counted here).
//
//   awdn_frame_probe --headless --input FILE --frames N [other game options]
//
// prints one line: startup_ms=... startup_wall_ms=... play_passes=... play_ms_mean=...
// play_ms_median=... play_allocs=...
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "kit/kit.h"
#include "music/music.h"
#include "shell/shell.h"
#include "world/input.h"
#include "world/world.h"

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
}

namespace {

bool counting = false;
long counted_allocations = 0;

}  // namespace

extern "C" void* malloc(size_t size) {
  if (counting) ++counted_allocations;
  return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
  if (counting) ++counted_allocations;
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, size_t size) {
  if (counting) ++counted_allocations;
  return __libc_realloc(p, size);
}
extern "C" void free(void* p) {
  __libc_free(p);
}

namespace {

// CPU time of the whole process since it started: on a shared machine the wall clock would
// also count the time other programs took.
double CpuMilliseconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double MonotonicMilliseconds() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Wall time since the process started. The dynamic loader runs before any clock can be read;
// it runs on one thread without waiting, so its part is its CPU time, read with the wall clock
// as soon as the program's own code runs.
struct LaunchClock {
  double cpu_ms = CpuMilliseconds();
  double wall_ms = MonotonicMilliseconds();
  double Elapsed() const { return cpu_ms + (MonotonicMilliseconds() - wall_ms); }
};
const LaunchClock launch_clock __attribute__((init_priority(101)));

struct ProbeResult {
  double startup_ms = -1;
  double startup_wall_ms = -1;
  std::vector<double> play_ms;
};

// The scene loop of the game, pass for pass, with the measurements around it.
void RunProbedLoop(ProbeResult* result) {
  long pass = 0;
  while (scene != kSceneQuit && (shell_options.frames < 0 || pass < shell_options.frames)) {
    const bool play = scene == kScenePlay;
    const double pass_start = CpuMilliseconds();
    counting = play;
    AdvanceInputFrame();
    DispatchScenes();
    const bool quit = IsKeyDown(1) == 1 || PumpMessages() == -1;
    if (!quit) PresentFrame();
    counting = false;
    if (play) result->play_ms.push_back(CpuMilliseconds() - pass_start);
    if (scene == kSceneTitle && result->startup_ms < 0) {
      result->startup_ms = CpuMilliseconds();
      result->startup_wall_ms = launch_clock.Elapsed();
    }
    ++pass;
    if (quit) break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (ParseOptions(argc, argv, &shell_options, stderr) != kParseRun) return 2;
  kit_options.headless = true;
  kit_options.unpaced = true;
  kit_options.seed = shell_options.seed;
  kit_options.input_file = shell_options.input_file;
  SeedRandom(shell_options.seed);
  InitKeyMasks();
  InitCharacterTemplate();
  OpenScreen(kScreenWidth, kScreenHeight, 32, 60);
  UseWindowedMode(1);
  if (StartLibrary() == -1) return 1;
  SelectBackBuffer(-2);
  ProbeResult result;
  RunProbedLoop(&result);
  counting = false;
  MVCloseDevice();
  StopLibrary();
  std::vector<double> sorted = result.play_ms;
  std::sort(sorted.begin(), sorted.end());
  double total = 0;
  for (double ms : sorted) total += ms;
  const size_t n = sorted.size();
  std::printf(
      "startup_ms=%.2f startup_wall_ms=%.2f play_passes=%zu play_ms_mean=%.4f "
      "play_ms_median=%.4f play_allocs=%ld\n",
      result.startup_ms, result.startup_wall_ms, n, n ? total / static_cast<double>(n) : 0.0,
      n ? sorted[n / 2] : 0.0, counted_allocations);
  return 0;
}
