// Fuzz target for character scripts: the input is one .rsc file. It is compiled with the real
// vocabulary next to a fixed helper kind, then four characters run scripts 0..3 of it (and one
// the helper) for a few dozen play frames on a small walled map, through the real interpreter,
// commands, value getters, movement, collision, drawing and the play scene's HUD and states.
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "kit/kit.h"
#include "script/script.h"
#include "shell/scenes.h"
#include "world/assets.h"
#include "world/input.h"
#include "world/world.h"

namespace {

constexpr int kFrames = 40;
constexpr char kFuzzPath[] = "data/chr/a_fuzz.rsc";

// The helper kind: a shot-like character that moves, waits and dies. It also closes blocks
// the fuzzed file may leave open, since the open loop and #if stacks carry across files.
constexpr char kHelperScript[] =
    "#script 0\n"
    "移動力設定(300, 0)\n"
    "属性追加(ブロックとのあたり判定を行う)\n"
    "#loopstart(3)\n"
    "待機(2)\n"
    "#loopend\n"
    "#endif\n"
    "#loopend\n"
    "死亡\n"
    "#end\n"
    "#script 1\n"
    "ステータス設定(0, 5)\n"
    "#end\n";

// Held keys of the replay: right and shot held, jump pressed now and then, weapon keys.
constexpr char kReplay[] =
    "0 0x0 205 44\n"
    "5 0x0 205 44 45\n"
    "9 0x0 205 44\n"
    "14 0x0 203 45 46\n"
    "20 0x0 203 200 30\n"
    "26 0x0 208 31 45\n"
    "33 0x0\n";

// Every image sheet is 512 x 512 pixels; BMP bytes under the .png names the loader asks for.
constexpr const char* kSheets[] = {
    "player",   "block",    "backblock", "shot",     "sys",       "chr_64_0",
    "chr_64_1", "chr_64_2", "chr_64_3",  "chr_64_4", "chr_128_0", "chr_128_1",
};

uint32_t SheetPixel(int x, int y) {
  return static_cast<uint32_t>((x & 0xff) << 16 | (y & 0xff) << 8 | ((x ^ y) & 0x3f));
}

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  FuzzSetUp();
  for (const char* sheet : kSheets) {
    char path[64];
    PrintTo(path, sizeof path, "data/img/%s.png", sheet);
    FuzzWriteBmp(path, 512, 512, SheetPixel);
  }
  FuzzWriteText(kFuzzPath, "#script 0\n#end\n");
  FuzzWriteCp932("data/chr/b_helper.rsc", kHelperScript);
  FuzzWriteText("replay.txt", kReplay);
  kit_options.input_file = "replay.txt";
  ListFilesAndRegisterVocabulary(true);
}

void SpawnRunning(int32_t kind, int32_t script, float x, float y) {
  const int32_t c = CreateCharacter();
  if (c < 0) return;
  characters[c].task_block = AllocTaskBlock();
  StartTaskInSlot(characters[c].task_block, 0, kind, script);
  characters[c].pos_x = x;
  characters[c].pos_y = y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  FuzzWriteFile(kFuzzPath, data, size);
  FuzzResetWorld();
  ClearScriptStore();
  std::memset(CompiledScriptStore.script_start, 0, sizeof CompiledScriptStore.script_start);
  LoadAllCharacterScripts();
  FuzzSmallMap();
  RestartInput();
  SpawnRunning(0, 0, 200.0f, 400.0f);
  SpawnRunning(0, 1, 480.0f, 300.0f);
  SpawnRunning(0, 2, 700.0f, 560.0f);
  SpawnRunning(0, 3, 100.0f, 100.0f);
  SpawnRunning(1, 0, 300.0f, 580.0f);
  scene = kScenePlay;
  fade_level = 0;
  FuzzPlayFrames(kFrames, 10);
  FuzzResetWorld();
  return 0;
}
