// Speed of one play frame: about 500 characters (enemies, shots, walkers and a few moving
// platforms) on a full tile map, with drawing into the headless back buffer.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "kit/kit.h"
#include "script/script.h"
#include "sim/sim.h"
#include "world/assets.h"
#include "world/world.h"

namespace {

// A size x size image of one colour with a transparent border, written as PNG and loaded.
int BenchImage(const char* name, int size, uint32_t argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return -1;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < size; ++x) {
      const bool border = x < 2 || y < 2 || x >= size - 2 || y >= size - 2;
      row[x] = border ? 0u : argb;
    }
  }
  const std::string path =
      (std::filesystem::temp_directory_path() / ("awdn_bench_sim_" + std::string(name) + ".png"))
          .string();
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  const int handle = LoadImage(path.c_str(), 0);
  std::remove(path.c_str());  // the kit keeps the pixels it loaded
  return handle;
}

void StartKitOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  kit_options.headless = true;
  kit_options.unpaced = true;
  OpenScreen(kScreenWidth, kScreenHeight, 32, 60);
  StartLibrary();
  InitCharacterTemplate();
  block_sheet[1] = BenchImage("block", 32, 0xFF806040);
  backblock_sheet[1] = BenchImage("back", 32, 0xFF203040);
  shot_sheet[0] = BenchImage("shot", 32, 0xFFFFFF00);
  chr64_sheets[0][0] = BenchImage("chr", 64, 0xFF40C040);
}

// A 200 x 60 map: background everywhere, a floor band, walls every 12 columns and platforms.
void BuildMap() {
  map_width = 200;
  map_height = 60;
  std::memset(map_block, 0, sizeof map_block);
  for (int r = 0; r < map_height; ++r) {
    for (int c = 0; c < map_width; ++c) {
      map_back[r][c] = 1;
      const bool floor = r >= 14;
      const bool wall = c % 12 == 0 && r >= 11;
      const bool platform = r % 5 == 0 && c % 7 < 3;
      if (floor || wall || platform) map_block[r][c] = 1;
    }
  }
}

int32_t AddCharacter(float x, float y, uint32_t attributes, int32_t group, bool drawn) {
  const int32_t i = CreateCharacter();
  if (i < 0) return -1;
  Character& c = characters[i];
  c.pos_x = c.prev_x = x;
  c.pos_y = c.prev_y = y;
  c.attributes = attributes | (drawn ? Draw : 0u) | ResetMovement;
  c.group = group;
  c.half_width = 12;
  c.half_height = 12;
  c.hp = 1000000;
  c.task_block = AllocTaskBlock();
  return i;
}

void BuildWorld(bool drawn) {
  ClearAllCharacters();
  char_head = char_tail = -1;
  alloc_cursor = 0;
  for (int32_t& s : camera_slots) s = -1;
  for (int32_t& s : player_slots) s = -1;
  BuildMap();
  camera_x = 0;
  camera_y = 0;
  play_frozen = 0;
  for (int i = 0; i < 500; ++i) {
    const float x = 40.0f + static_cast<float>((i * 37) % 900);
    const float y = 40.0f + static_cast<float>((i * 53) % 400);
    int32_t c = -1;
    if (i % 4 == 0) {  // shots of the player side flying in all directions
      c = AddCharacter(x, y, HitCharacters | HitBlocks | Shot, 0, drawn);
      characters[c].image_kind = 2;
      characters[c].speed = 300;
      characters[c].angle = (i * 130) % 3600;
      characters[c].damage = 1;
    } else if (i % 50 == 1) {  // moving platforms
      c = AddCharacter(x, y, BlockCharacter, 1, drawn);
      characters[c].image_kind = 2;
      characters[c].speed = 100;
    } else {  // walkers of the enemy side with gravity
      c = AddCharacter(x, y, HitCharacters | HitBlocks, 1, drawn);
      characters[c].image_kind = 10;
      characters[c].speed = 150;
      characters[c].gravity = 40;
      characters[c].direction = static_cast<uint8_t>(i % 2);
      characters[c].anim_mode = 1;
      characters[c].anim_wait = 3;
      characters[c].anim_frames = 1;
    }
  }
  camera_slots[0] = 2;
}

// Argument 1: characters drawn; 0: the same crowd without the Draw attribute, so the
// difference is the cost of drawing the characters.
void BM_UpdateGameFrame(benchmark::State& state) {
  const bool drawn = state.range(0) != 0;
  StartKitOnce();
  BuildWorld(drawn);
  int64_t frames = 0;
  for (auto _ : state) {
    // Shots leave and walkers pile up against walls; start over now and then so that every
    // measured frame sees the same kind of crowd.
    if (++frames % 120 == 0) {
      state.PauseTiming();
      BuildWorld(drawn);
      state.ResumeTiming();
    }
    UpdateGameFrame();
  }
  state.counters["characters"] = active_count;
}
BENCHMARK(BM_UpdateGameFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
