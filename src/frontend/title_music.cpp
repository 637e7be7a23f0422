// The title's music rotation and music room, and the main menu's sliding ranking panel.
#include <cstdlib>

#include "frontend/frontend.h"
#include "frontend/title_internal.h"
#include "kit/kit.h"
#include "music/music.h"
#include "world/assets.h"
#include "world/input.h"
#include "world/world.h"

// With no MIDI file listed there is nothing to rotate to: the countdown still runs, but no
// track is picked (the title theme, if any, keeps playing).
void RotateTitleMusic() {
  // The countdown is checked before it is decremented, so a timer set to 1 picks a track two
  // frames later when any file is listed.
  if (music_timer == 0 && bgm_file_count > 0) {
    // Any listed file, the one playing included, can be picked.
    const int r = std::rand() % bgm_file_count;
    PlayBgmFile(bgm_files[r]);
    music_timer = 18000;
  } else if (music_timer == 0) {
    music_timer = 18000;
  }
  --music_timer;
}

void MusicRoomFrame() {
  const int n = bgm_file_count;
  DrawMenuPanel(192);
  SetBlend(0, 255);
  if (n > 0) {
    // Wraps a cursor that last frame's step left at -1 or n.
    menu_cursor = (menu_cursor + n) % n;
    // A 17-line window around the cursor, clamped to the list: with 30 files and cursor 28, top 20
    // is clamped to 13, showing files 13..29.
    int top = menu_cursor - 8;
    if (top > n - 17) top = n - 17;
    if (top < 0) top = 0;
    for (int i = 0; i < 17 && top + i < n; ++i) {
      const unsigned color =
          top + i == menu_cursor ? MakeColor(255, 0, 0) : MakeColor(255, 255, 255);
      DrawTextF(96, 116 + 20 * i, color, "%s", bgm_files[top + i]);
    }
  }
  menu_cursor += CursorStep(kKeyUp, kKeyDown);
  // The bounds check covers this frame's step, which is only wrapped on the next frame.
  if (Pressed(kKeyShot) && n > 0 && menu_cursor >= 0 && menu_cursor < n) {
    PlayBgmFile(bgm_files[menu_cursor]);
    --music_timer;
  }
  if (Pressed(kKeyJump)) {
    PlayDecideSound();
    music_timer = 1;
    title_state = 3;
  }
}

void DrawRankingPanel() {
  SetBlend(0, 255);
  // ranking_offset 0..500 slides the panel between x 660 and off screen at x 1160.
  const int x0 = ranking_offset + 660;
  char text[96];
  const int shown = ranking_shown >= 0 && ranking_shown < 3 ? ranking_shown : 0;
  int len = PrintTo(text, sizeof text, "RANKING - %s", difficulty_names[shown]);
  DrawFontText(x0, 250, 1, len, text);
  for (int k = 0; k < 5; ++k) {
    const RankingEntry& entry = ranking[shown][k];
    const int y = 274 + 50 * k;
    len = PrintTo(text, sizeof text, "%d", k + 1);
    DrawFontText(x0, y, 1, len, text);
    len = PrintTo(text, sizeof text, ": %.8s", entry.name);
    DrawFontText(x0 + 32, y, 1, len, text);
    len = PrintTo(text, sizeof text, "%08d", entry.score);
    DrawFontText(x0 + 128, y + 24, 1, len, text);
  }
}

void AdvanceRankingPanel() {
  // Switching at timer 0 means the first cycle after TitleSetup shows table 1, not table 0.
  if (ranking_timer == 0) ranking_shown = (ranking_shown + 1) % 3;
  ranking_timer = (ranking_timer + 1) % 500;
  // Timer 1..50 slides the panel in at 20 per frame, reaching 0 after 25 frames; 450..499 slides
  // it back out.
  if (ranking_timer <= 50) ranking_offset -= 20;
  if (ranking_timer >= 450 && ranking_timer <= 500) ranking_offset += 20;
  if (ranking_offset < 0) ranking_offset = 0;
  if (ranking_offset > 500) ranking_offset = 500;
}
