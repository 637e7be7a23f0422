// The front end: bitmap-font text, the save file and ranking, title and menus, the continue
// prompt and the ending. Scene handlers are declared in shell/scenes.h.
#pragma once

#include <cstdint>

// ---- Bitmap font ------------------------------------------------------------------------------
// kind 0: font.png (32-pixel cells), kind 1: fontb.png (24-pixel cells). Draws `length` bytes.
void DrawFontText(int32_t x, int32_t y, int32_t kind, unsigned length, const char* text);

// ---- Ranking and save file ------------------------------------------------------------------------
struct RankingEntry {
  int32_t score;
  char name[8];
  char terminator[4];
};
static_assert(sizeof(RankingEntry) == 16, "a ranking entry is 16 bytes");
constexpr int kRankingTables = 3;
constexpr int kRankingEntries = 10;
extern RankingEntry ranking[kRankingTables][kRankingEntries];

// Path of the save file, relative to the working directory.
constexpr const char* kSaveFilePath = "data/save.dat";
void LoadSaveFile();
void WriteSaveFile();
