// Speed of the task interpreter: RunTaskBlock over about 500 characters running typical
// compiled scripts (loops, #if, status and position changes, waits, task starts and jumps),
// and the compile time of a character script file.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "kit/kit.h"
#include "script/script.h"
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
    StartTaskInSlot(b, 0, 0, (i % 4 == 3) ? 3 : 0);
  }
}

void BM_RunTaskBlocks(benchmark::State& state) {
  CompileBenchScripts();
  const int n = static_cast<int>(state.range(0));
  CreateCharacters(n);
  for (auto _ : state) {
    BeginScriptFrame();
    for (int32_t c = char_head; c >= 0; c = characters[c].next) {
      cur_char = c;
      RunTaskBlock(characters[c].task_block);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetLabel("characters per frame");
}
BENCHMARK(BM_RunTaskBlocks)->Arg(100)->Arg(500)->Arg(1000);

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
