// The ranking entry: places the finished game's score in its difficulty's table, takes an
// eight-character name from a ring of 159 characters, saves, shows the table and fades back
// to the title.
#include <cstdio>

#include "frontend/frontend.h"
#include "kit/kit.h"
#include "world/assets.h"
#include "world/input.h"
#include "world/world.h"

int32_t entry_phase, entry_place, entry_length, entry_select, entry_char_count;
int32_t entry_scroll, entry_fade;
int32_t entry_name[8];
int32_t entry_chars[kEntryCharCount];

namespace {
// Index 63 holds code 95, the underscore, since the ring starts at code 32; an untyped name slot
// holds this index.
constexpr int kUnderscoreIndex = 63;
constexpr int kLetterAIndex = 33;
constexpr int kEndMarkIndex = 158;

// A difficulty outside 0..2 falls back to the first table.
RankingEntry* Table() {
  return ranking[difficulty >= 0 && difficulty < 3 ? difficulty : 0];
}

// Fires on the first frame of a hold, then every third frame once held past 30: counters 1, 33,
// 36, 39 fire.
bool RepeatPress(int32_t counter) {
  return counter == 1 || (counter > 30 && counter % 3 == 0);
}

// A tie ranks below the older entry; a score that beats none skips name entry and goes straight to
// the table (phase 10).
void PlaceScore() {
  const RankingEntry* table = Table();
  for (int k = 0; k < kRankingEntries; ++k) {
    if (score > table[k].score) {
      entry_place = k;
      entry_phase = 1;
      return;
    }
  }
  entry_phase = 10;
}

void InsertScore() {
  RankingEntry* table = Table();
  // The placed entry keeps its old name until FinishName writes the typed one.
  for (int k = kRankingEntries - 1; k > entry_place; --k) table[k] = table[k - 1];
  table[entry_place].score = score;
  for (int32_t& place : entry_name) place = kUnderscoreIndex;
  entry_select = kLetterAIndex;
  entry_phase = 2;
}

void FinishName() {
  RankingEntry& entry = Table()[entry_place];
  // Slots hold ring indices; the name gets the character codes at them, eight bytes with no
  // terminator, which the table prints with %.8s.
  for (int i = 0; i < 8; ++i) entry.name[i] = static_cast<char>(entry_chars[entry_name[i]]);
  WriteSaveFile();
  entry_phase = 10;
}

void DrawGlyph(int x, int y, int32_t code) {
  // The font is 16 columns of 32-pixel cells: code 65 is column 1, row 4, the cell at (32, 128).
  const int c = code & 0xFF;
  DrawImagePart(x, y, (c % 16) * 32, (c / 16) * 32, 32, 32, font_image, 1, 0);
}

void DrawNameEntry() {
  for (int i = 0; i < 8; ++i) DrawGlyph(128 + 32 * i, 256, entry_chars[entry_name[i]]);
  DrawGlyph(384, 256, 0);
  SetBlend(2, 128);
  // Marks the slot the next character fills; at length 8 it sits over the glyph drawn at x 384.
  DrawRectangle(128 + 32 * entry_length, 256, 160 + 32 * entry_length, 288, MakeColor(255, 0, 0),
                1);
  SetBlend(2, 128);
  DrawRectangle(464, 400, 496, 432, MakeColor(255, 0, 0), 1);
  SetBlend(0, 128);
  const char selected = static_cast<char>(entry_chars[entry_select]);
  if (selected != 0) DrawFontText(464, 400, 0, 1, &selected);
  SetBlend(1, 128);
  // Nine wrapping neighbours on each side: with entry_select 2 the left side reads indices 1, 0,
  // 158, 157 and on.
  for (int i = 1; i <= 9; ++i) {
    DrawGlyph(464 + 32 * i, 400, entry_chars[(entry_select + i) % kEntryCharCount]);
    DrawGlyph(464 - 32 * i, 400,
              entry_chars[(entry_select - i + kEntryCharCount) % kEntryCharCount]);
  }
}

void NameEntryFrame() {
  static const char kHeading[] = "Your Score Ranked!";
  DrawFontText(64, 64, 0, sizeof kHeading - 1, kHeading);
  if (entry_length != 8) {
    if (RepeatPress(hold_counters[0][kKeyRight]))
      entry_select = (entry_select + 1) % kEntryCharCount;
    if (RepeatPress(hold_counters[0][kKeyLeft]))
      entry_select = (entry_select - 1 + kEntryCharCount) % kEntryCharCount;
  }
  if (hold_counters[0][kKeyShot] == 1) {
    // The end mark or a full name ends the entry instead of adding a character.
    if (entry_chars[entry_select] != 0 && entry_length != 8) {
      entry_name[entry_length++] = entry_select;
    } else {
      entry_phase = 3;
    }
  }
  if (hold_counters[0][kKeyJump] == 1 && entry_length > 0) {
    --entry_length;
    entry_name[entry_length] = kUnderscoreIndex;
  }
  SetBlend(0, 255);
  DrawNameEntry();
}

void DrawTable() {
  SetBlend(0, 255);
  const RankingEntry* table = Table();
  char text[64];
  for (int k = 0; k < kRankingEntries; ++k) {
    const int y = 100 + 32 * k;
    int n = PrintTo(text, sizeof text, "%d", k + 1);
    DrawFontText(64, y, 0, n, text);
    n = PrintTo(text, sizeof text, ": %.8s", table[k].name);
    DrawFontText(128, y, 0, n, text);
    n = PrintTo(text, sizeof text, ": %08d", table[k].score);
    DrawFontText(528, y, 0, n, text);
  }
  if (hold_counters[0][kKeyShot] == 1) entry_phase = 12;
}

void FadeToTitle() {
  // From 0 the overlay is opaque after 51 frames, and the title scene takes over.
  entry_fade += 5;
  if (entry_fade >= 255) {
    entry_fade = 255;
    scene = kSceneTitleSetup;
  }
}
}  // namespace

void DrawScrolledTitle(int32_t s) {
  SetBlend(0, 255);
  // With s 100, source columns 100..959 land at x 0 and columns 0..99 at x 860.
  DrawImagePart(0, 0, s, 0, 960 - s, 540, title_image, 0, 0);
  DrawImagePart(960 - s, 0, 0, 0, s, 540, title_image, 0, 0);
}

void RankingEntrySetup() {
  entry_phase = 0;
  entry_place = 0;
  entry_length = 0;
  entry_scroll = 0;
  entry_fade = 0;
  int n = 0;
  // 95 printable codes, 63 codes from 160 to 222 and the end mark make the 159 ring entries.
  for (int code = 32; code <= 126; ++code) entry_chars[n++] = code;
  for (int code = 160; code <= 222; ++code) entry_chars[n++] = code;
  entry_chars[n++] = 0;  // the end mark
  entry_char_count = n;
  static_assert(kEndMarkIndex == kEntryCharCount - 1, "the end mark is the last character");
  scene = kSceneRanking;
}

void RankingEntryFrame() {
  input_active = 1;
  key_flag = 1;
  UpdateInput();
  entry_scroll = (entry_scroll + 961) % 960;
  DrawScrolledTitle(entry_scroll);
  SetBlend(1, 224);
  DrawRectangle(64, 64, 896, 476, MakeColor(0, 0, 0), 1);
  // Phases 0, 1 and 3 run once each and move on; 10 waits one frame before the table shows; 11
  // holds it until Shot.
  switch (entry_phase) {
    case 0:
      PlaceScore();
      break;
    case 1:
      InsertScore();
      break;
    case 2:
      NameEntryFrame();
      break;
    case 3:
      FinishName();
      break;
    case 10:
      entry_phase = 11;
      break;
    case 11:
      DrawTable();
      break;
    case 12:
      FadeToTitle();
      break;
    default:
      break;
  }
  // Drawn last so the fade covers everything; entry_fade stays 0 until phase 12.
  SetBlend(1, entry_fade);
  DrawRectangle(0, 0, 960, 540, MakeColor(0, 0, 0), 1);
}
