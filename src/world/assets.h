// The asset catalogue: image sheets and single images, sound effects, folder listings of
// character scripts and MIDI files, and the steps that fill them at start-up.
#pragma once

#include <cstdint>

// The 25 sounds of the original catalogue and, after them, the heroine's own hurt sound.
constexpr int kSoundCount = 26;
constexpr int kChrFileCapacity = 128;
constexpr int kBgmFileCapacity = 64;
constexpr int kFileNameSize = 64;

extern int player_sheet[64];
extern int block_sheet[256];
extern int backblock_sheet[256];
extern int shot_sheet[256];
extern int sys_sheet[4];
extern int chr64_sheets[5][64];
extern int chr128_sheets[2][16];
extern int title_image, titlelogo_image, gameover_image, font_image, fontb_image, sysb_image;

extern int sound_handles[kSoundCount];
extern int32_t sound_count;
extern int cursor_sound, damage_sound, gacha_sound;
extern int32_t sound_volume;
// The sound file names in sound-ID order (UTF-8 here; CP932 in the constant table).
extern const char* const kSoundFileNames[kSoundCount];

extern char chr_files[kChrFileCapacity][kFileNameSize];
extern int32_t chr_file_count;
extern char bgm_files[kBgmFileCapacity][kFileNameSize];
extern int32_t bgm_file_count;

// Gives a script constant its value (the vocabulary's RegisterConstant); the catalogue names its
// images, sounds and music files through it without knowing the script layer.
using NameConstant = int (*)(const char* name, int32_t value);
// Lists data/chr/*.rsc into chr_files.
void ListChrFiles();
// Lists data/bgm/*.mid into bgm_files, naming each file by its slot number as it is listed.
void ListBgmFiles(NameConstant name_constant);
// Loads every image sheet and single image (decoded on a helper thread, finished on first draw).
void LoadImageSheets();
// Names each image sheet that has a constant by its image ID.
void RegisterImageNames(NameConstant name_constant);
// Names the sounds by their IDs; with `load` also loads each sound and sets its volume.
void LoadSounds(bool load, NameConstant name_constant);

// The grid the game cuts an image sheet into (load order; image ID -1 = the backblock sheet),
// and the single images, for tools that check a data folder.
struct SheetGrid {
  int image_id;
  const char* path;
  int columns;
  int rows;
  int cell_w;
  int cell_h;
};
int SheetGridCount();
SheetGrid SheetGridAt(int index);
int SingleImageCount();
const char* SingleImagePath(int index);

// The image handle of a cell of a sheet by image ID; 0 (draws nothing) for IDs without a sheet.
int SheetCellImage(int32_t image_id, int32_t column, int32_t row);
