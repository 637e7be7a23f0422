// Speed of the task interpreter: RunTaskBlock over about 500 characters running typical
// compiled scripts (loops, #if, status and position changes, waits, task starts and jumps),
// the same behaviour in Lua 5.4 and in plain C++ side by side, and the compile time of a
// character script file.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "script/script.h"
#include "script_peers.h"
#include "world/world.h"

namespace {

std::string ToCp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string out(utf8.size() * 2 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* o = out.data();
  size_t out_left = out.size();
  iconv(cd, &in, &in_left, &o, &out_left);
  iconv_close(cd);
  out.resize(out.size() - out_left);
  return out;
}

// An enemy: a walking loop with a turn every 60 frames and a second task that keeps a status
// counter; a shot: moves every frame and checks its lifetime; a spawner-like loop that only
// waits and counts.
const char kScripts[] =
    "#script 0\n"
    "タスク起動(1)\n"
    "タスク移動(2)\n"
    "#end\n"
    "#script 2\n"
    "#loopstart(60)\n"
    "座標移動(100, 0)\n"
    "#if(ステータス[0] >= 30)\n"
    "ステータス設定(0, 0)\n"
    "角度設定(1800)\n"
    "#endif\n"
    "ステータス増減(0, 1)\n"
    "待機(1)\n"
    "#loopend\n"
    "条件タスク移動(2, ステータス[1], <, 1000000)\n"
    "#end\n"
    "#script 1\n"
    "#loopstart(4)\n"
    "ステータス増減(1, 1)\n"
    "#loopend\n"
    "待機(2)\n"
    "タスク移動(1)\n"
    "#end\n"
    "#script 3\n"
    "速度設定(400)\n"
    "#loopstart(1000000)\n"
    "座標移動(400, 0)\n"
    "ステータス増減(2, 1)\n"
    "#if(ステータス[2] > 1000000)\n"
    "タスク終了\n"
    "#endif\n"
    "待機(1)\n"
    "#loopend\n"
    "#end\n";

std::string WriteScriptFile() {
  const std::string path =
      (std::filesystem::temp_directory_path() / "awdn_bench_script.rsc").string();
  std::ofstream(path, std::ios::binary) << ToCp932(kScripts);
  return path;
}

void CompileBenchScripts() {
  ClearVocabulary();
  RegisterCommandsAndValues();
  RegisterFixedConstants();
  ClearScriptStore();
  CompileScriptFile(WriteScriptFile().c_str());
}

// n characters: three in four are enemies (script 0), the rest shots (script 3).
void CreateCharacters(int n) {
  std::memset(characters, 0, sizeof characters);
  std::memset(task_blocks, 0, sizeof task_blocks);
  InitCharacterTemplate();
  char_head = char_tail = -1;
  alloc_cursor = 0;
  for (int i = 0; i < n; ++i) {
    const int32_t c = CreateCharacter();
    const int32_t b = AllocTaskBlock();
    characters[c].task_block = b;
    StartTaskInSlot(b, 0, 0, PeerIsShot(i) ? 3 : 0);
  }
}

void RunOurFrames(int frames) {
  for (int f = 0; f < frames; ++f) {
    BeginScriptFrame();
    for (int32_t c = char_head; c >= 0; c = characters[c].next) {
      cur_char = c;
      RunTaskBlock(characters[c].task_block);
    }
  }
}

uint64_t OurChecksum() {
  std::vector<PeerCharacterState> states;
  for (int32_t c = char_head; c >= 0; c = characters[c].next) {
    const Character& ch = characters[c];
    states.push_back(
        PeerCharacterState{ch.status[0], ch.status[1], ch.status[2], ch.pos_x, ch.angle, ch.speed});
  }
  return PeerChecksum(states.data(), static_cast<int>(states.size()));
}

void BM_RunTaskBlocks(benchmark::State& state) {
  CompileBenchScripts();
  const int n = static_cast<int>(state.range(0));
  CreateCharacters(n);
  for (auto _ : state) {
    RunOurFrames(1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetLabel("characters per frame");
}
BENCHMARK(BM_RunTaskBlocks)->Arg(100)->Arg(500)->Arg(1000);

void BM_RunTaskBlocksLua(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  LuaPeerSetup(n);
  for (auto _ : state) LuaPeerRunFrames(1);
  LuaPeerTeardown();
  state.SetItemsProcessed(state.iterations() * n);
  state.SetLabel("characters per frame");
}
BENCHMARK(BM_RunTaskBlocksLua)->Arg(500);

void BM_RunTaskBlocksNative(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  NativePeerSetup(n);
  for (auto _ : state) {
    NativePeerRunFrames(1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetLabel("characters per frame");
}
BENCHMARK(BM_RunTaskBlocksNative)->Arg(500);

double ThreadCpuNanoseconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Nanoseconds per character-frame of one run of `frames` frames, in CPU time of this thread
// (on a shared machine the wall clock also counts the time other programs took).
template <typename Run>
double TimePerCharacterFrame(Run run, int frames, int n) {
  const double start = ThreadCpuNanoseconds();
  run(frames);
  return (ThreadCpuNanoseconds() - start) / (static_cast<double>(frames) * n);
}

// The three side by side: in each round every peer starts afresh and runs the same frames;
// the fastest round of each counts, so a busy machine disturbs the ratios as little as it
// can. The state checksums of the three must agree.
void BM_ScriptPeers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  constexpr int kFrames = 600;
  double ours = 1e30, lua = 1e30, native = 1e30;
  uint64_t our_sum = 0, lua_sum = 0, native_sum = 0;
  CompileBenchScripts();
  for (auto _ : state) {
    CreateCharacters(n);
    ours = std::min(ours, TimePerCharacterFrame(RunOurFrames, kFrames, n));
    our_sum = OurChecksum();
    LuaPeerSetup(n);
    lua = std::min(lua, TimePerCharacterFrame(LuaPeerRunFrames, kFrames, n));
    lua_sum = LuaPeerChecksum();
    LuaPeerTeardown();
    NativePeerSetup(n);
    native = std::min(native, TimePerCharacterFrame(NativePeerRunFrames, kFrames, n));
    native_sum = NativePeerChecksum();
  }
  if (our_sum != lua_sum || our_sum != native_sum) {
    state.SkipWithError("the peers end in different states");
    return;
  }
  state.counters["ours_ns"] = ours;
  state.counters["lua_ns"] = lua;
  state.counters["native_ns"] = native;
  state.counters["lua/ours"] = lua / ours;
  state.counters["ours/native"] = ours / native;
  state.counters["checksum"] = static_cast<double>(our_sum % 1000000007u);
}
BENCHMARK(BM_ScriptPeers)->Arg(500)->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_CompileScriptFile(benchmark::State& state) {
  ClearVocabulary();
  RegisterCommandsAndValues();
  RegisterFixedConstants();
  const std::string path = WriteScriptFile();
  for (auto _ : state) {
    ClearScriptStore();
    benchmark::DoNotOptimize(CompileScriptFile(path.c_str()));
  }
}
BENCHMARK(BM_CompileScriptFile);

}  // namespace

uint64_t PeerChecksum(const PeerCharacterState* states, int count) {
  uint64_t sum = 1469598103934665603ull;
  auto mix = [&sum](int64_t v) { sum = (sum ^ static_cast<uint64_t>(v)) * 1099511628211ull; };
  for (int i = 0; i < count; ++i) {
    const PeerCharacterState& s = states[i];
    for (int64_t v : {int64_t{s.status0}, int64_t{s.status1}, int64_t{s.status2},
                      static_cast<int64_t>(s.pos_x * 100.0f), int64_t{s.angle}, int64_t{s.speed}})
      mix(v);
  }
  return sum;
}
