// The title screen: set-up, and each frame the music rotation, input, the pulsing cursor,
// the scrolling background, the logo with its glitch, the main menu and the overlay.
#include <cstdlib>

#include "frontend/frontend.h"
#include "frontend/title_internal.h"
#include "kit/kit.h"
#include "music/music.h"
#include "world/assets.h"
#include "world/input.h"
#include "world/world.h"

int32_t title_state, title_cursor, menu_cursor;
char menu_items[5][64];
int32_t overlay_alpha, overlay_grey, title_scroll, pulse_alpha, pulse_falling;
int32_t title_intro_timer, logo_timer, ranking_shown, ranking_timer, ranking_offset;
int32_t music_timer;
int32_t portrait_images[2];
int (*title_play_sound)(int sound, int type, int from_top) = PlaySound;

namespace {
// A triangle wave of 4 per frame: it rises from 0 to 196, then swings between 60 and 196.
void AdvancePulse() {
  if (pulse_falling == 0) {
    pulse_alpha += 4;
    if (pulse_alpha > 192) pulse_falling = 1;
  } else {
    pulse_alpha -= 4;
    if (pulse_alpha < 64) pulse_falling = 0;
  }
}

void DrawLogo() {
  SetBlend(1, 255);
  DrawImage(0, 0, titlelogo_image, 1);
  ++logo_timer;
  // Frames 171 to 199 add a half-blended copy jittered by -10..9 pixels on each axis.
  if (logo_timer >= 171 && logo_timer <= 199) {
    SetBlend(2, 128);
    const int x = std::rand() % 20 - 10;
    const int y = std::rand() % 20 - 10;
    DrawImage(x, y, titlelogo_image, 1);
  }
  // Masking with 0xC8 restarts the timer at one of 0, 8, 64, 72, 128, 136, 192 or 200, so the wait
  // before the next glitch varies.
  if (logo_timer >= 200) logo_timer = (std::rand() - 56) & 0xC8;
}

void DrawMainMenu() {
  const int c = title_cursor;
  SetBlend(1, pulse_alpha);
  // Rows are 48 pixels apart, matching the item positions drawn below.
  DrawRectangle(360, 318 + 48 * c, 560, 352 + 48 * c, MakeColor(255, 0, 0), 1);
  SetBlend(0, 255);
  DrawRectangle(360, 318 + 48 * c, 560, 352 + 48 * c, MakeColor(255, 255, 255), 0);
  DrawFontText(360, 320, 0, 5, "START");
  DrawFontText(360, 368, 0, 6, "OPTION");
  DrawFontText(360, 416, 0, 3, "END");
}

void DrawOverlay() {
  SetBlend(0, 255);
  SetBlend(1, overlay_alpha);
  // The intro starts this overlay opaque black (alpha 255, grey 0).
  DrawRectangle(0, 0, 960, 540, MakeColor(overlay_grey, overlay_grey, overlay_grey), 1);
}
}  // namespace

bool Pressed(int slot) {
  return hold_counters[0][slot] == 1;
}
void PlayCursorSound() {
  title_play_sound(cursor_sound, 1, 1);
}
void PlayDecideSound() {
  title_play_sound(gacha_sound, 1, 1);
}

int CursorStep(int back_slot, int forward_slot) {
  int step = 0;
  if (Pressed(back_slot)) {
    --step;
    PlayCursorSound();
  }
  if (Pressed(forward_slot)) {
    ++step;
    PlayCursorSound();
  }
  return step;
}

void DrawMenuPanel(int opacity) {
  SetBlend(1, opacity);
  DrawRectangle(64, 64, 896, 476, MakeColor(0, 0, 0), 1);
}

void DrawMenuLines(int count, int top) {
  for (int i = 0; i < count; ++i) {
    SetBlend(0, 255);
    const unsigned color = i == menu_cursor ? MakeColor(255, 0, 0) : MakeColor(255, 255, 255);
    DrawTextF(96, top + 20 * i, color, "%s", menu_items[i]);
  }
}

void PlayBgmFile(const char* name) {
  char path[128];
  PrintTo(path, sizeof path, "data/bgm/%s", name);
  MVStopMusic();
  MVLoadMusic(path);
  MVPlayMusic();
}

void TitleSetup() {
  title_state = 0;
  title_cursor = 0;
  overlay_alpha = 255;
  overlay_grey = 0;
  title_scroll = 0;
  pulse_alpha = 0;
  pulse_falling = 0;
  title_intro_timer = 0;
  logo_timer = 0;
  ranking_shown = 0;
  ranking_timer = 0;
  // 500 puts the ranking panel's left edge at x 1160, past the right edge of the 960-wide screen.
  ranking_offset = 500;
  // 36000 frames before the rotation first replaces the title theme; later picks come every 18000.
  music_timer = 36000;
  difficulty = 0;
  portrait_images[0] = SheetCellImage(0, 0, 0);
  portrait_images[1] = SheetCellImage(13, 0, 3);
  PlayBgmFile(kTitleMusicFile);
  scene = kSceneTitle;
}

void TitleFrame() {
  RotateTitleMusic();
  input_active = 1;
  key_flag = 1;
  UpdateInput();
  AdvancePulse();
  // One pixel per frame, wrapping at 960.
  title_scroll = (title_scroll + 961) % 960;
  DrawScrolledTitle(title_scroll);
  // From state 10 on the logo and main menu are hidden; the sub-menus draw their own panels in
  // RunTitleState.
  if (title_state < 10) {
    DrawLogo();
    DrawMainMenu();
  }
  RunTitleState();
  // The overlay comes after the state's drawing, so fades cover the menus too.
  DrawOverlay();
}
