// The front end: bitmap-font text, the save file and ranking, title and menus, the continue
// prompt and the ending, with their scene handlers.
#pragma once

#include <cstdint>

// ---- Bitmap font ------------------------------------------------------------------------------
// kind 0: font.png (32-pixel cells), kind 1: fontb.png (24-pixel cells). Draws `length` bytes.
void DrawFontText(int32_t x, int32_t y, int32_t kind, unsigned length, const char* text);

// ---- Ranking and save file
// ------------------------------------------------------------------------
struct RankingEntry {
  int32_t score;
  char name[8];
  char terminator[4];
};
static_assert(sizeof(RankingEntry) == 16, "a ranking entry is 16 bytes");
constexpr int kRankingTables = 3;
constexpr int kRankingEntries = 10;
extern RankingEntry ranking[kRankingTables][kRankingEntries];

// The title's music, a file of data/bgm.
constexpr const char* kTitleMusicFile = "AshenWardenTheme.mid";
// Path of the save file, relative to the working directory.
constexpr const char* kSaveFilePath = "data/save.dat";
void LoadSaveFile();
void WriteSaveFile();

// ---- Ranking entry (scenes 61 and 62)
// --------------------------------------------------------------
void RankingEntrySetup();  // scene 61
void RankingEntryFrame();  // scene 62
constexpr int kEntryCharCount = 159;
extern int32_t entry_phase, entry_place, entry_length, entry_select, entry_char_count;
extern int32_t entry_scroll, entry_fade;
extern int32_t entry_name[8];
extern int32_t entry_chars[kEntryCharCount];

// Draws the title picture in two strips scrolled by `scroll` pixels (opaque, blending off).
void DrawScrolledTitle(int32_t scroll);

// ---- Continue prompt and ending
// --------------------------------------------------------------------
void EndingSetup();    // scene 40
void EndingFrame();    // scene 41
void ContinueFrame();  // scene 52 (51 is set up by the scene loop)
// Continue-prompt cells the scene loop resets on entering scene 51.
extern int continue_cursor, continue_phase, continue_fade;
constexpr int kCreditLines = 20;
extern int32_t ending_state, ending_fade;
extern float credits_scroll;
extern char credit_lines[kCreditLines][64];

// ---- A game started without the title ------------------------------------------------------
// What the title's START does once the level and heroine are chosen: scripts compiled for
// `difficulty`, no weapons, score 0, five lives, full hp, stage world_no_0; scene becomes 10.
void BeginNewGame();
// The same game started at stage W_S with heroine 0 (Mina) or 1 (Rutile) and level 0..2, as
// `awdn --stage` and the automatic player start it.
void StartGameAtStage(int32_t world, int32_t stage, int32_t heroine, int32_t level);

// ---- Title and menus
// -------------------------------------------------------------------------------
void TitleSetup();  // scene 30
void TitleFrame();  // scene 31
extern int32_t title_state, title_cursor, menu_cursor;
extern char menu_items[5][64];
extern int32_t overlay_alpha, overlay_grey, title_scroll, pulse_alpha, pulse_falling;
extern int32_t title_intro_timer, logo_timer, ranking_shown, ranking_timer, ranking_offset;
extern int32_t music_timer;
extern int32_t portrait_images[2];
// The title's sound effects go through this call; tests replace it to hear which are played.
extern int (*title_play_sound)(int sound, int type, int from_top);
