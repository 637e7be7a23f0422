// The asset catalogue: image sheet and single-image handles, sound effects, the listings of
// character script and MIDI files, the cell lookup by image ID, and scene 1, which reads the
// save file, builds the script vocabulary and loads every image and sound once.
#include "world/assets.h"

#include <cstring>
#include <iterator>

#include "frontend/frontend.h"
#include "kit/kit.h"
#include "script/script.h"
#include "shell/scenes.h"
#include "world/world.h"

int player_sheet[64];
int block_sheet[256];
int backblock_sheet[256];
int shot_sheet[256];
int sys_sheet[4];
int chr64_sheets[5][64];
int chr128_sheets[2][16];
int title_image, titlelogo_image, gameover_image, font_image, fontb_image, sysb_image;

int sound_handles[kSoundCount];
int32_t sound_count;
int cursor_sound, damage_sound, gacha_sound;
int32_t sound_volume;
const char* const kSoundFileNames[kSoundCount] = {
    "ショット.wav",  "ショット2.wav",  "ショット3.wav", "銃.wav",   "銃2.wav",      "銃3.wav",
    "銃4.wav",       "銃5.wav",        "銃6.wav",       "銃7.wav",  "銃8.wav",      "アイテム.wav",
    "アイテム2.wav", "選択.wav",       "カーソル.wav",  "死亡.wav", "ダメージ.wav", "ノーダメ.wav",
    "チャージ.wav",  "超チャージ.wav", "超ビーム.wav",  "展開.wav", "爆発.wav",     "ガチャ.wav",
    "置く.wav",      "被弾.wav",
};

char chr_files[kChrFileCapacity][kFileNameSize];
int32_t chr_file_count;
char bgm_files[kBgmFileCapacity][kFileNameSize];
int32_t bgm_file_count;

namespace {

constexpr int kSoundVolume = 204;
constexpr int kCursorSoundId = 14;
constexpr int kDamageSoundId = 16;
constexpr int kGachaSoundId = 23;

// One image sheet: its image ID (-1 = none), file, grid and handle array.
struct SheetInfo {
  int image_id;
  const char* path;
  const char* constant;  // script constant naming the image ID, or nullptr
  int columns;
  int rows;
  int cell_w;
  int cell_h;
  int* handles;
};

// In load order; the backblock sheet has no image ID and no constant.
const SheetInfo kSheets[] = {
    {0, "data/img/player.png", "player.png", 8, 8, 64, 64, player_sheet},
    {1, "data/img/block.png", "block.png", 16, 16, 32, 32, block_sheet},
    {-1, "data/img/backblock.png", nullptr, 16, 16, 32, 32, backblock_sheet},
    {2, "data/img/shot.png", "shot.png", 16, 16, 32, 32, shot_sheet},
    {3, "data/img/sys.png", "sys.png", 1, 4, 512, 128, sys_sheet},
    {10, "data/img/chr_64_0.png", "chr_64_0.png", 8, 8, 64, 64, chr64_sheets[0]},
    {11, "data/img/chr_64_1.png", "chr_64_1.png", 8, 8, 64, 64, chr64_sheets[1]},
    {12, "data/img/chr_64_2.png", "chr_64_2.png", 8, 8, 64, 64, chr64_sheets[2]},
    {13, "data/img/chr_64_3.png", "chr_64_3.png", 8, 8, 64, 64, chr64_sheets[3]},
    {14, "data/img/chr_64_4.png", "chr_64_4.png", 8, 8, 64, 64, chr64_sheets[4]},
    {20, "data/img/chr_128_0.png", "chr_128_0.png", 4, 4, 128, 128, chr128_sheets[0]},
    {21, "data/img/chr_128_1.png", "chr_128_1.png", 4, 4, 128, 128, chr128_sheets[1]},
};

struct SingleImage {
  const char* path;
  int* handle;
};

const SingleImage kSingleImages[] = {
    {"data/img/title.png", &title_image},       {"data/img/titlelogo.png", &titlelogo_image},
    {"data/img/gameover.png", &gameover_image}, {"data/img/font.png", &font_image},
    {"data/img/fontb.png", &fontb_image},       {"data/img/sysb.png", &sysb_image},
};

const SheetInfo* SheetById(int32_t image_id) {
  for (const SheetInfo& s : kSheets) {
    if (s.image_id >= 0 && s.image_id == image_id) return &s;
  }
  return nullptr;
}

void LogSkipped(const char* what, const char* name) {
  char line[160];
  PrintTo(line, sizeof line, "%s skipped: %s", what, name);
  AppendErrorLog(line);
}

// Copies a listed name into the next slot of a listing; false (and a log line) when the name
// or the listing is full.
bool AddListed(char (*slots)[kFileNameSize], int capacity, int32_t& count, const char* name) {
  if (std::strlen(name) >= static_cast<size_t>(kFileNameSize)) {
    LogSkipped("file name of 64 bytes or more", name);
    return false;
  }
  if (count < 0 || count >= capacity) {
    LogSkipped("listing full", name);
    return false;
  }
  std::memset(slots[count], 0, kFileNameSize);
  std::memcpy(slots[count], name, std::strlen(name));
  ++count;
  return true;
}

void AddChrFile(const char* name, void*) {
  AddListed(chr_files, kChrFileCapacity, chr_file_count, name);
}

// Each MIDI file is listed and named by a constant holding its slot number at once.
void AddBgmFile(const char* name, void*) {
  if (!AddListed(bgm_files, kBgmFileCapacity, bgm_file_count, name)) return;
  RegisterConstant(name, bgm_file_count - 1);
}

// Every sheet is decoded on a helper thread while the game goes on; the loads below cut out the
// handles at once, and each sheet is finished when it is first drawn (the title's on this
// thread, before the helper gets to them).
void LoadSheets() {
  const char* paths[std::size(kSheets) + std::size(kSingleImages)];
  int count = 0;
  for (const SheetInfo& s : kSheets) paths[count++] = s.path;
  for (const SingleImage& i : kSingleImages) paths[count++] = i.path;
  PreloadImages(paths, count);
  for (const SheetInfo& s : kSheets) {
    LoadImageGrid(s.path, s.columns * s.rows, s.columns, s.rows, s.cell_w, s.cell_h, s.handles, 0);
  }
  for (const SingleImage& i : kSingleImages) *i.handle = LoadImage(i.path, 0);
}

void RegisterImageConstants() {
  for (const SheetInfo& s : kSheets) {
    if (s.constant != nullptr) RegisterConstant(s.constant, s.image_id);
  }
}

// Registers the 25 sound constants; with `load` also loads each sound and sets its volume.
void LoadSounds(bool load) {
  sound_count = 0;
  for (int id = 0; id < kSoundCount; ++id) {
    char name[kFileNameSize];
    char path[128];
    Utf8ToCp932(kSoundFileNames[id], name, sizeof name);
    PrintTo(path, sizeof path, "data/sound/%s", name);
    const int handle = load ? LoadSound(path, 3, -1) : -1;
    sound_handles[sound_count] = handle;
    if (id == kCursorSoundId) cursor_sound = handle;
    if (id == kDamageSoundId) damage_sound = handle;
    if (id == kGachaSoundId) gacha_sound = handle;
    RegisterConstant(name, id);
    ++sound_count;
  }
  sound_volume = kSoundVolume;
  if (!load) return;
  for (int i = 0; i < sound_count; ++i) SetSoundVolume(sound_volume, sound_handles[i]);
}

}  // namespace

int SheetGridCount() {
  return static_cast<int>(std::size(kSheets));
}

SheetGrid SheetGridAt(int index) {
  if (index < 0 || index >= SheetGridCount()) return SheetGrid{-1, "", 0, 0, 0, 0};
  const SheetInfo& s = kSheets[index];
  return SheetGrid{s.image_id, s.path, s.columns, s.rows, s.cell_w, s.cell_h};
}

int SingleImageCount() {
  return static_cast<int>(std::size(kSingleImages));
}

const char* SingleImagePath(int index) {
  return index >= 0 && index < SingleImageCount() ? kSingleImages[index].path : "";
}

int SheetCellImage(int32_t image_id, int32_t column, int32_t row) {
  const SheetInfo* s = SheetById(image_id);
  if (s == nullptr) return 0;
  // Computed in 64 bits: a wild column or row must not overflow before the range check.
  const int64_t index = static_cast<int64_t>(column) + static_cast<int64_t>(row) * s->columns;
  if (index < 0 || index >= s->columns * s->rows) return 0;
  return s->handles[index];
}

void ListFilesAndRegisterVocabulary(bool load_media) {
  ClearVocabulary();

  chr_file_count = 0;
  ListFolder("./data/chr/*.rsc", AddChrFile, nullptr);

  RegisterCommandsAndValues();
  if (load_media) LoadSheets();
  RegisterImageConstants();

  bgm_file_count = 0;
  ListFolder("./data/bgm/*.mid", AddBgmFile, nullptr);

  LoadSounds(load_media);

  for (int kind = 0; kind < chr_file_count; ++kind) RegisterConstant(chr_files[kind], kind);
  RegisterFixedConstants();
}

void SceneLoadAssets() {
  LoadSaveFile();
  ListFilesAndRegisterVocabulary(true);
  scene = kSceneTitleSetup;
}
