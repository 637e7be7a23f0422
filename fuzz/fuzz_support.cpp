// Shared set-up of the fuzz targets: scratch folder, headless kit, file writers, the input
// cutter and the world reset between inputs.
#include "fuzz_support.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "script/script.h"
#include "shell/scenes.h"
#include "sim/sim.h"
#include "stage/stage.h"
#include "world/input.h"
#include "state/snapshot.h"
#include "world/world.h"

namespace {

std::string scratch_dir;

void RemoveScratch() {
  if (scratch_dir.empty()) return;
  std::error_code ignored;
  if (chdir("/tmp") == 0) std::filesystem::remove_all(scratch_dir, ignored);
}

}  // namespace

void FuzzSetUp() {
  if (!scratch_dir.empty()) return;
  const char* log = std::getenv("AWDN_FUZZ_LOG");
  const std::string log_target = log ? std::filesystem::absolute(log).string() : "/dev/null";
  char pattern[] = "/tmp/awdn-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) {
    std::perror("awdn fuzz: scratch folder");
    std::abort();
  }
  scratch_dir = pattern;
  std::atexit(RemoveScratch);
  // Millions of inputs would fill the disk with log lines: the log goes to /dev/null, or to
  // the file AWDN_FUZZ_LOG names.
  if (symlink(log_target.c_str(), "awdn.log") != 0) std::perror("awdn fuzz: log link");
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  kit_options.headless = true;
  kit_options.unpaced = true;
  OpenScreen(kScreenWidth, kScreenHeight, 32, 60);
  if (StartLibrary() != 0) {
    std::fprintf(stderr, "awdn fuzz: the kit does not start\n");
    std::abort();
  }
  StartGameState();
}

void FuzzWriteFile(const char* path, const uint8_t* data, size_t size) {
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) {
    std::perror(path);
    std::abort();
  }
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

void FuzzWriteText(const char* path, const char* text) {
  FuzzWriteFile(path, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

void FuzzWriteCp932(const char* path, const char* utf8) {
  std::vector<char> cp932(std::strlen(utf8) * 2 + 16);
  Utf8ToCp932(utf8, cp932.data(), static_cast<int>(cp932.size()));
  FuzzWriteText(path, cp932.data());
}

uint8_t FuzzInput::TakeU8() {
  if (size == 0) return 0;
  --size;
  return *data++;
}

uint16_t FuzzInput::TakeU16() {
  const uint16_t low = TakeU8();
  return static_cast<uint16_t>(low | (TakeU8() << 8));
}

const uint8_t* FuzzInput::TakeBytes(size_t n, size_t* taken) {
  const uint8_t* start = data;
  *taken = n < size ? n : size;
  data += *taken;
  size -= *taken;
  return start;
}

void FuzzResetWorld() {
  ResetGameState();
  active_count = 0;
  // Every input starts as a stage load would find the world, three lives in hand.
  lives = 3;
  scene = kSceneLoadStage;
}

void FuzzSmallMap() {
  map_width = 40;
  map_height = 20;
  for (int x = 0; x < map_width; ++x) {
    map_block[map_height - 1][x] = 1;
    map_back[map_height - 2][x] = 2;
  }
  for (int y = 0; y < map_height; ++y) {
    map_block[y][0] = 1;
    map_block[y][map_width - 1] = 1;
  }
  for (int x = 10; x < 16; ++x) map_block[12][x] = 3;
  map_block[17][22] = 4;
  map_block[16][30] = 5;
}

void FuzzWriteBmp(const char* path, int w, int h, uint32_t (*pixel)(int x, int y)) {
  const int row_bytes = (w * 3 + 3) / 4 * 4;
  std::vector<uint8_t> out;
  const auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  out.push_back('B');
  out.push_back('M');
  put(54 + row_bytes * h, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(w, 4);
  put(h, 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(row_bytes * h, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) put(pixel(x, y), 3);
    for (int pad = w * 3; pad < row_bytes; ++pad) out.push_back(0);
  }
  FuzzWriteFile(path, out.data(), out.size());
}

namespace {

// Scripts may legally keep every task slot busy up to the interpreter's per-frame budget; such
// inputs are cut short here instead of being reported as hangs. A frame that never ends still is.
constexpr std::chrono::seconds kPlayTimeLimit{2};

void LightFrame() {
  UpdateDebugKeys();
  UpdateInput();
  BuildWorkingLists();
  if (play_frozen == 0) RunSimulationSteps();
  UpdateCamera();
  DrawLayers(0, kDrawLayers - 1);
  UpdateBlink();
  RunPlayState();
  RunDebugFunctions();
}

}  // namespace

void FuzzPlayFrames(int frames, int full_every) {
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < frames && scene == kScenePlay; ++frame) {
    if (std::chrono::steady_clock::now() - start > kPlayTimeLimit) break;
    AdvanceInputFrame();
    if ((frame + 1) % full_every == 0 || frame + 1 == frames) {
      PlayScene();
    } else {
      LightFrame();
    }
  }
}
