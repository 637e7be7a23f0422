// Fuzz target for stage files: the input holds a placement file, a settings file and a map
// bitmap (two little-endian 16-bit lengths, the placement bytes, the settings bytes, and the
// rest as the bitmap). They are written as stage 0_0 and loaded by the real stage scene, which
// then plays a few frames with the characters it placed.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fuzz_support.h"
#include "kit/kit.h"
#include "script/script.h"
#include "shell/scenes.h"
#include "stage/stage.h"
#include "world/assets.h"
#include "world/world.h"

namespace {

constexpr int kFrames = 12;

// Two kinds to place: a walker that falls and turns, and a block character.
constexpr char kWalker[] =
    "#script 0\n"
    "属性追加(ブロックとのあたり判定を行う)\n"
    "重力値設定(40)\n"
    "移動力設定(150, 0)\n"
    "ステータス設定p(0, 56, 自分ID)\n"
    "#loopstart(100)\n"
    "待機(3)\n"
    "座標移動(ステータス[0], 0)\n"
    "#loopend\n"
    "#end\n";
constexpr char kBlock[] =
    "#script 0\n"
    "サイズ設定(32, 16)\n"
    "属性追加(ブロックキャラにする)\n"
    "移動力設定(0, 100)\n"
    "待機(1000)\n"
    "#end\n";

// Music requests only check that the path is a terminated text.
size_t music_path_bytes = 0;
int MusicStop() {
  return 0;
}
int MusicLoad(const char* path) {
  music_path_bytes += std::strlen(path);
  return 0;
}
int MusicPlay() {
  return 0;
}

uint32_t BackPixel(int x, int y) {
  return static_cast<uint32_t>((x * 4) << 16 | (y * 8) << 8 | 0x40);
}

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  FuzzSetUp();
  FuzzWriteCp932("data/chr/enemy.rsc", kWalker);
  FuzzWriteCp932("data/chr/lift.rsc", kBlock);
  FuzzWriteBmp("data/back/sky.bmp", 64, 32, BackPixel);
  ListFilesAndRegisterVocabulary(false);
  difficulty = 0;
  ClearScriptStore();
  LoadAllCharacterScripts();
  stage_music = {MusicStop, MusicLoad, MusicPlay, nullptr};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  FuzzInput input{data, size};
  const size_t myc_size = input.TakeU16();
  const size_t mys_size = input.TakeU16();
  size_t taken = 0;
  const uint8_t* myc = input.TakeBytes(myc_size, &taken);
  FuzzWriteFile("data/stage/0_0.myc", myc, taken);
  const uint8_t* mys = input.TakeBytes(mys_size, &taken);
  FuzzWriteFile("data/stage/0_0.mys", mys, taken);
  FuzzWriteFile("data/stage/0_0.bmp", input.data, input.size);

  FuzzResetWorld();
  LoadStage();
  FuzzPlayFrames(kFrames, 6);
  FuzzResetWorld();
  return 0;
}
