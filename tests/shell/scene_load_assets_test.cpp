// Scene 1 against a small data folder made on disk: PNG sheets and single images, WAV sounds,
// character scripts and MIDI files with Japanese UTF-8 names. Every listed file is registered,
// missing files leave failure handles, and the scene hands over to the title.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "kit/kit.h"
#include "script/script.h"
#include "shell/scenes.h"
#include "world/assets.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

std::string Sjis(const std::string& utf8) {
  char out[256];
  Utf8ToCp932(utf8.c_str(), out, sizeof out);
  return out;
}

void WritePng(const fs::path& path, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << path;
  SDL_FreeSurface(s);
}

// A short mono 16-bit PCM WAV file.
void WriteWav(const fs::path& path) {
  const uint32_t rate = 22050, samples = 2205, data_bytes = samples * 2;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + data_bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(data_bytes);
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) * 600));
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

void Touch(const fs::path& path, const std::string& text = "") {
  std::ofstream f(path, std::ios::binary);
  f << text;
}

// A data folder in a fresh temporary directory; the test runs scene 1 inside it.
class SceneLoadAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/awdn_world_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    old_cwd_ = fs::current_path();
    for (const char* dir : {"data/img", "data/sound", "data/chr", "data/bgm"}) {
      fs::create_directories(root_ / dir);
    }
    ClearVocabulary();
    scene = kSceneLoadAssets;
  }
  void TearDown() override {
    fs::current_path(old_cwd_);
    std::error_code ec;
    fs::remove_all(root_, ec);
    ClearVocabulary();
  }
  void RunScene() {
    fs::current_path(root_);
    ::SceneLoadAssets();
    fs::current_path(old_cwd_);
  }
  fs::path root_;
  fs::path old_cwd_;
};

TEST_F(SceneLoadAssets, ListsAndRegistersEveryFileAndReachesTheTitle) {
  const fs::path img = root_ / "data/img";
  WritePng(img / "player.png", 512, 512);
  WritePng(img / "sys.png", 512, 512);
  WritePng(img / "chr_128_1.png", 512, 512);
  WritePng(img / "title.png", 64, 32);
  WritePng(img / "fontb.png", 64, 32);
  const fs::path snd = root_ / "data/sound";
  for (const char* name : {"ショット.wav", "カーソル.wav", "ガチャ.wav", "置く.wav"}) {
    WriteWav(snd / name);
  }
  const fs::path chr = root_ / "data/chr";
  // 17 kanji + ".rsc": 38 CP932 bytes, fits a listing slot but not a constant name.
  const std::string long_name = Repeat("敵", 17) + ".rsc";
  // 31 kanji + ".rsc": 66 CP932 bytes, too long even for a listing slot.
  const std::string too_long_name = Repeat("敵", 31) + ".rsc";
  for (const std::string& name : {std::string("主人公.rsc"), std::string("敵.rsc"), long_name,
                                  too_long_name, std::string("メモ.txt")}) {
    Touch(chr / name, "#0\n");
  }
  Touch(root_ / "data/bgm" / "テーマ.mid");
  Touch(root_ / "data/bgm" / "ボス.mid");

  RunScene();
  EXPECT_EQ(scene, kSceneTitleSetup);

  // Listings: CP932 names, the over-long name skipped, the .txt file not listed.
  ASSERT_EQ(chr_file_count, 3);
  ASSERT_EQ(bgm_file_count, 2);
  for (int i = 0; i < chr_file_count; ++i) {
    const int row = FindConstant(chr_files[i]);
    if (chr_files[i] == Sjis(long_name)) {
      EXPECT_EQ(row, -1) << "a 38-byte name cannot be a constant";
      continue;
    }
    ASSERT_GE(row, 0) << i;
    EXPECT_EQ(ConstantTable.values[row], i);
  }
  for (const char* name : {"主人公.rsc", "敵.rsc"}) {
    bool listed = false;
    for (int i = 0; i < chr_file_count; ++i) listed |= chr_files[i] == Sjis(name);
    EXPECT_TRUE(listed) << name;
  }
  for (int i = 0; i < bgm_file_count; ++i) {
    const int row = FindConstant(bgm_files[i]);
    ASSERT_GE(row, 0);
    EXPECT_EQ(ConstantTable.values[row], i);
  }
  EXPECT_GE(FindConstant(Sjis("テーマ.mid").c_str()), 0);

  // Vocabulary: commands, values, and the constants in their groups' order.
  EXPECT_EQ(CommandTable.count, 66);
  EXPECT_EQ(ValueTable.count, 65);
  EXPECT_EQ(ConstantTable.count, 11 + 2 + 26 + 2 + 37);
  EXPECT_STREQ(ConstantTable.names[0], "player.png");
  EXPECT_STREQ(ConstantTable.names[10], "chr_128_1.png");
  EXPECT_EQ(ConstantTable.values[10], 21);
  EXPECT_EQ(ConstantTable.names[11], std::string(bgm_files[0]));
  EXPECT_EQ(ConstantTable.names[13], Sjis("ショット.wav"));
  EXPECT_EQ(ConstantTable.names[38], Sjis("被弾.wav"));
  EXPECT_EQ(ConstantTable.names[39], std::string(chr_files[0]));
  EXPECT_EQ(ConstantTable.names[41], Sjis("描画を行う"));
  struct Named {
    const char* name;
    int32_t value;
  };
  const Named named[] = {{"player.png", 0},    {"shot.png", 2},      {"sys.png", 3},
                         {"chr_64_0.png", 10}, {"chr_64_4.png", 14}, {"chr_128_0.png", 20},
                         {"ガチャ.wav", 23},   {"置く.wav", 24},     {"被弾.wav", 25},
                         {"ショット.wav", 0},  {"画面外で死亡", 16}, {"スイッチ[5]", 10}};
  for (const Named& n : named) {
    const int row = FindConstant(Sjis(n.name).c_str());
    ASSERT_GE(row, 0) << n.name;
    EXPECT_EQ(ConstantTable.values[row], n.value) << n.name;
  }

  // Images: loaded sheets give distinct handles per cell, missing files the failure value.
  for (int i = 0; i < 64; ++i) EXPECT_GT(player_sheet[i], 0) << i;
  EXPECT_NE(player_sheet[0], player_sheet[1]);
  for (int i = 0; i < 4; ++i) EXPECT_GT(sys_sheet[i], 0) << i;
  for (int i = 0; i < 16; ++i) EXPECT_GT(chr128_sheets[1][i], 0) << i;
  EXPECT_EQ(block_sheet[0], -1);
  EXPECT_EQ(chr128_sheets[0][0], -1);
  EXPECT_EQ(SheetCellImage(0, 3, 2), player_sheet[19]);
  EXPECT_GT(title_image, 0);
  EXPECT_GT(fontb_image, 0);
  EXPECT_EQ(titlelogo_image, -1);

  // Sounds: every ID gets its slot, the extra copies follow their IDs.
  EXPECT_EQ(sound_count, 26);
  EXPECT_EQ(sound_volume, 204);
  EXPECT_GT(sound_handles[0], 0);
  EXPECT_EQ(sound_handles[1], -1);
  EXPECT_GT(sound_handles[23], 0);
  EXPECT_EQ(cursor_sound, sound_handles[14]);
  EXPECT_GT(cursor_sound, 0);
  EXPECT_EQ(damage_sound, sound_handles[16]);
  EXPECT_EQ(gacha_sound, sound_handles[23]);
}

TEST_F(SceneLoadAssets, EmptyDataFolderGivesEmptyListingsAndTheFixedRows) {
  RunScene();
  EXPECT_EQ(scene, kSceneTitleSetup);
  EXPECT_EQ(chr_file_count, 0);
  EXPECT_EQ(bgm_file_count, 0);
  EXPECT_EQ(ConstantTable.count, 74);
  EXPECT_EQ(sound_count, 26);
  for (int h : sound_handles) EXPECT_EQ(h, -1);
}

TEST_F(SceneLoadAssets, ListingsStopAtTheirCapacity) {
  for (int i = 0; i < kBgmFileCapacity + 3; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.mid", i);
    Touch(root_ / "data/bgm" / name);
  }
  RunScene();
  EXPECT_EQ(bgm_file_count, kBgmFileCapacity);
  EXPECT_EQ(ConstantTable.count, 74 + kBgmFileCapacity);
  const int row = FindConstant(bgm_files[kBgmFileCapacity - 1]);
  ASSERT_GE(row, 0);
  EXPECT_EQ(ConstantTable.values[row], kBgmFileCapacity - 1);
}

}  // namespace
