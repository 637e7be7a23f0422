// Speed of the kit's drawing: one typical frame of play (two full-screen backgrounds, about a
// thousand tiles, a few hundred sprites of which some are rotated or additive, a few text
// lines) and its main parts on their own.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace {

struct Images {
  int back = -1, back2 = -1;
  int tiles[64] = {};
  int sprites[16] = {};
};

enum Shape { kOpaque, kTiles, kDiscs };

// Alpha of a pixel: backgrounds opaque; tiles opaque except a clear top half on every fourth
// tile; sprites discs with a soft rim on a clear ground, as drawn game art looks.
uint32_t AlphaAt(Shape shape, int x, int y, int cell) {
  if (shape == kOpaque) return 255;
  const int cx = x % cell, cy = y % cell;
  if (shape == kTiles) return ((x / cell + y / cell) % 4 == 0 && cy < cell / 2) ? 0 : 255;
  const int dx = 2 * cx - cell + 1, dy = 2 * cy - cell + 1;
  const int r2 = dx * dx + dy * dy, outer = (cell - 2) * (cell - 2);
  return r2 > outer ? 0 : r2 > outer * 8 / 10 ? 128 : 255;
}

// Writes a w x h PNG with a colour pattern and the shape's alpha, and loads it.
int MakeImage(const char* name, int w, int h, Shape shape, int cell) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      row[x] = AlphaAt(shape, x, y, cell) << 24 | (x * 7 & 255) << 16 | (y * 5 & 255) << 8 |
               ((x ^ y) & 255);
    }
  }
  const std::string path = std::string("/tmp/awdn_bench_") + name + ".png";
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return LoadImage(path.c_str(), 0);
}

const Images& LoadedImages() {
  static Images images = [] {
    Images im;
    im.back = MakeImage("back", 960, 540, kOpaque, 1);
    im.back2 = MakeImage("back2", 960, 540, kTiles, 60);
    const std::string tiles = "/tmp/awdn_bench_tiles.png";
    MakeImage("tiles", 256, 256, kTiles, 32);
    LoadImageGrid(tiles.c_str(), 64, 8, 8, 32, 32, im.tiles, 0);
    MakeImage("sprites", 256, 256, kDiscs, 64);
    LoadImageGrid("/tmp/awdn_bench_sprites.png", 16, 4, 4, 64, 64, im.sprites, 0);
    return im;
  }();
  return images;
}

void DrawBackgrounds(const Images& im) {
  SetBlend(0, 255);
  DrawImage(0, 0, im.back, 0);
  SetBlend(1, 160);
  DrawImage(-13, -7, im.back2, 1);
  DrawImage(947, -7, im.back2, 1);
}

void DrawTiles(const Images& im) {
  SetBlend(0, 255);
  for (int i = 0; i < 1000; ++i) {
    DrawImage((i % 31) * 32 - 11, (i / 31) * 32 - 5 - (i / 600) * 400, im.tiles[i % 64], 1);
  }
}

void DrawSprites(const Images& im) {
  for (int i = 0; i < 300; ++i) {
    const int x = (i * 97) % 1000 - 20, y = (i * 61) % 580 - 20;
    if (i % 5 == 0) {
      SetBlend(2, 200);
      DrawImageRotated(x, y, 1.0, i * 0.1, im.sprites[i % 16], 1, i & 1);
    } else if (i % 5 == 1) {
      SetBlend(1, 255);
      DrawImageRotated(x, y, 1.0, i * 0.37, im.sprites[i % 16], 1, 0);
    } else {
      SetBlend(1, 255);
      DrawImagePart(x, y, 0, 0, 64, 64, im.sprites[i % 16], 1, i & 1);
    }
  }
}

void DrawHud() {
  SetBlend(0, 255);
  SetTextSize(16);
  DrawTextF(10, 10, 0xFFFFFF, "SCORE %08d", 123456);
  DrawText(10, 30, "LIFE x3", 0xFFFF00, 0x000001);
  DrawRectangle(700, 10, 950, 30, 0xFF0000, 1);
  DrawRectangle(700, 10, 950, 30, 0xFFFFFF, 0);
}

void BM_TypicalFrame(benchmark::State& state) {
  const Images& im = LoadedImages();
  for (auto _ : state) {
    DrawBackgrounds(im);
    DrawTiles(im);
    DrawSprites(im);
    DrawHud();
    benchmark::DoNotOptimize(BackBufferPixels()[480 * 270]);
  }
}
BENCHMARK(BM_TypicalFrame)->Unit(benchmark::kMillisecond);

void BM_Backgrounds(benchmark::State& state) {
  const Images& im = LoadedImages();
  for (auto _ : state) DrawBackgrounds(im);
}
BENCHMARK(BM_Backgrounds)->Unit(benchmark::kMicrosecond);

void BM_Tiles(benchmark::State& state) {
  const Images& im = LoadedImages();
  for (auto _ : state) DrawTiles(im);
}
BENCHMARK(BM_Tiles)->Unit(benchmark::kMicrosecond);

void BM_Sprites(benchmark::State& state) {
  const Images& im = LoadedImages();
  for (auto _ : state) DrawSprites(im);
}
BENCHMARK(BM_Sprites)->Unit(benchmark::kMicrosecond);

void BM_RotatedSprites(benchmark::State& state) {
  const Images& im = LoadedImages();
  SetBlend(1, 255);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      DrawImageRotated((i * 97) % 960, (i * 61) % 540, 1.0, i * 0.37, im.sprites[i % 16], 1, i & 1);
    }
  }
}
BENCHMARK(BM_RotatedSprites)->Unit(benchmark::kMicrosecond);

void BM_Text(benchmark::State& state) {
  LoadedImages();
  for (auto _ : state) DrawHud();
}
BENCHMARK(BM_Text)->Unit(benchmark::kMicrosecond);

}  // namespace
