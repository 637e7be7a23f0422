// Simulated frames per second of the shipped game without drawing, as the automatic player runs
// it: stage 1_0 with Mina, 450 passes of held input from the start of play, then the snapshot of
// that start is restored and the stretch runs again. A second case restores a snapshot every 8
// passes (the search's segment), and a third draws as the game binary does, for comparison.
// Needs the built data folder (build/game/data, made by scripts/make-data.sh).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "kit/kit.h"
#include "shell/shell.h"
#include "state/snapshot.h"
#include "world/input.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> play_start;

// The game started in-process from a scratch copy of the data folder, played through the menus
// to the first pass of input in stage 1_0 (copied over 0_0); false without a data folder.
bool StartStageOnce() {
  static int started = -1;
  if (started >= 0) return started == 1;
  started = 0;
  const fs::path data = fs::canonical("/proc/self/exe").parent_path() / "game" / "data";
  if (!fs::exists(data / "stage" / "1_0.bmp")) return false;
  char pattern[] = "/tmp/awdn-bench-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  fs::create_directories(dir / "data" / "stage");
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename() != "stage" && entry.path().filename() != "save.dat")
      fs::create_directory_symlink(entry.path(), dir / "data" / entry.path().filename());
  for (const char* ext : {".bmp", ".myc", ".mys"})
    fs::copy_file(data / "stage" / (std::string("1_0") + ext),
                  dir / "data" / "stage" / (std::string("0_0") + ext));
  fs::current_path(dir);
  kit_options.headless = kit_options.unpaced = kit_options.skip_drawing = true;
  SeedRandom(1);
  InitKeyMasks();
  InitCharacterTemplate();
  OpenScreen(kScreenWidth, kScreenHeight, 32, 60);
  StartLibrary();
  for (int pass = 0; pass < 2000 && !(scene == kScenePlay && play_state == kPlayRunning); ++pass) {
    SetPadInput(pass == 100 || pass == 140 || pass == 180 ? 0x40 : 0);
    DispatchScenes();
  }
  if (scene != kScenePlay) return false;
  play_start.resize(SnapshotMaxSize());
  play_start.resize(SaveSnapshot(play_start.data(), static_cast<int64_t>(play_start.size())));
  started = 1;
  return true;
}

// Right and the shot held, the jump let go for one pass in eight.
int HeldInput(int pass) {
  return pass % 8 == 7 ? 0x44 : 0x54;
}

void BM_StageFrames(benchmark::State& state) {
  if (!StartStageOnce()) return state.SkipWithError("no built data folder beside the bench");
  const int restore_every = static_cast<int>(state.range(0));
  kit_options.skip_drawing = state.range(1) == 0;
  RestoreSnapshot(play_start.data(), static_cast<int64_t>(play_start.size()));
  std::vector<uint8_t> segment(SnapshotMaxSize());
  int64_t segment_size = SaveSnapshot(segment.data(), static_cast<int64_t>(segment.size()));
  int pass = 0;
  for (auto _ : state) {
    if (pass == 450) {
      RestoreSnapshot(play_start.data(), static_cast<int64_t>(play_start.size()));
      pass = 0;
    }
    if (restore_every > 0 && pass % restore_every == 0) {
      // The search's pattern: back to the segment's start, then save the segment's end.
      RestoreSnapshot(segment.data(), segment_size);
      segment_size = SaveSnapshot(segment.data(), static_cast<int64_t>(segment.size()));
    }
    SetPadInput(HeldInput(pass++));
    DispatchScenes();
  }
  kit_options.skip_drawing = true;
  state.SetItemsProcessed(state.iterations());
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["snapshot_bytes"] = static_cast<double>(segment_size);
}
BENCHMARK(BM_StageFrames)
    ->ArgNames({"restore_every", "drawn"})
    ->Args({0, 0})
    ->Args({8, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
