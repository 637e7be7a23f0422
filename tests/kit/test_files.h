// Helpers of the kit tests: a fresh temporary folder per test and small image and sound
// files written into it.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// A folder of its own for the running test, emptied first.
inline std::string TestFolder() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                 ("awdn_kit_" + std::to_string(getpid())) /
                                 (std::string(info->test_suite_name()) + "_" + info->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

// Writes a w x h PNG whose pixels are given as 0xAARRGGBB, row by row.
inline std::string WritePng(const std::string& folder, const char* name, int w, int h,
                            const std::vector<uint32_t>& argb) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w; ++x) row[x] = argb[static_cast<size_t>(y * w + x)];
  }
  const std::string path = folder + "/" + name;
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
  return path;
}

// Writes a short 16-bit mono PCM WAV file.
inline std::string WriteWav(const std::string& folder, const char* name) {
  const std::string path = folder + "/" + name;
  FILE* file = std::fopen(path.c_str(), "wb");
  const uint32_t samples = 441, data_bytes = samples * 2;
  const auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, file); };
  const auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, file); };
  std::fwrite("RIFF", 1, 4, file);
  u32(36 + data_bytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  u32(16);
  u16(1);
  u16(1);
  u32(44100);
  u32(44100 * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, file);
  u32(data_bytes);
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) * 600));
  std::fclose(file);
  return path;
}
