// The states of the title machine: intro fades, main menu, level and character select, the
// start of a game, END, options, key configuration and the key-reset confirmation.
#include <cstdio>
#include <cstring>

#include "frontend/frontend.h"
#include "frontend/text.h"
#include "frontend/title_internal.h"
#include "kit/kit.h"
#include "script/script.h"
#include "world/input.h"
#include "world/world.h"

namespace {
void SetMenuItems(const char* const* utf8_lines, int count) {
  for (int i = 0; i < count; ++i) Utf8ToCp932(utf8_lines[i], menu_items[i], sizeof menu_items[i]);
}

// Moves menu_cursor with Up and Down, clamped to 0..last without wrapping.
void MoveClamped(int last) {
  menu_cursor += CursorStep(kKeyUp, kKeyDown);
  if (menu_cursor < 0) menu_cursor = 0;
  if (menu_cursor > last) menu_cursor = last;
}

void Intro() {
  // Post-increment: the state changes on the eleventh call.
  if (title_intro_timer++ == 10) title_state = 1;
}
void IntroToWhite() {
  // With the overlay opaque, raising grey turns the screen from black to white over 26 frames.
  overlay_grey += 10;
  if (overlay_grey >= 255) {
    overlay_grey = 255;
    title_state = 2;
  }
}
void IntroFadeWhite() {
  // Then the white fades away over 51 frames, revealing the title.
  overlay_alpha -= 5;
  if (overlay_alpha <= 0) {
    overlay_alpha = 0;
    title_state = 3;
  }
}

void MainMenu() {
  DrawRankingPanel();
  title_cursor += CursorStep(kKeyUp, kKeyDown);
  if (title_cursor < 0) title_cursor = 0;
  if (title_cursor > 2) title_cursor = 2;
  if (Pressed(kKeyShot)) {
    PlayDecideSound();
    // START goes to the level select, OPTION to the options, END to the quit fade.
    static const int32_t kNext[3] = {10, 30, 20};
    if (title_cursor == 0) player_mode = 0;
    title_state = kNext[title_cursor];
  }
  // Runs after the panel is drawn, so each move shows on the next frame.
  AdvanceRankingPanel();
}

void PrepareLevels() {
  for (int i = 0; i < 3; ++i) std::memcpy(menu_items[i], difficulty_names[i], 64);
  menu_cursor = 0;
  title_state = 11;
}

void CursorBox(int x1, int y1, int x2, int y2) {
  SetBlend(1, pulse_alpha);
  DrawRectangle(x1, y1, x2, y2, MakeColor(255, 0, 0), 1);
  SetBlend(0, 255);
  DrawRectangle(x1, y1, x2, y2, MakeColor(255, 255, 255), 0);
}

void LevelSelect() {
  DrawMenuPanel(224);
  SetBlend(0, 255);
  DrawFontText(96, 96, 0, 17, "GAME LEVEL SELECT");
  const int c = menu_cursor;
  const int n = static_cast<int>(strnlen(menu_items[c], 64));
  // The box's right edge follows the name: a 6-character name gives 32 * 12 = 384, six 32-pixel
  // cells past x 192.
  CursorBox(192, 192 + 48 * c, 32 * (n + 6), 224 + 48 * c);
  for (int i = 0; i < 3; ++i) {
    SetBlend(0, 255);
    DrawFontText(192, 192 + 48 * i, 0, static_cast<unsigned>(strnlen(menu_items[i], 64)),
                 menu_items[i]);
  }
  menu_cursor = (menu_cursor + 3 + CursorStep(kKeyUp, kKeyDown)) % 3;  // wraps
  // Decide and cancel are taken one after the other, so a cancel on the same frame wins.
  if (Pressed(kKeyShot)) {
    difficulty = menu_cursor;
    world_no = 0;
    title_state = 12;
    // Resetting the cursor makes the character select open on heroine 0.
    menu_cursor = 0;
  }
  if (Pressed(kKeyJump)) {
    PlayDecideSound();
    title_state = 3;
  }
}

// What the character select tells of each heroine, right of the two portraits and below them,
// where the screen is otherwise empty: her name, her build and her three weapons.
struct HeroineNote {
  const char* name;
  const char* lines[5];
};
constexpr HeroineNote kHeroineNotes[2] = {
    {"MINA",
     {"Quick on her feet, one jump", "Brass arm cannon:", "- pellet blaster", "- spread cannon",
      "- flame thrower"}},
    {"RUTILE",
     {"Steady, with a double jump", "Ice gauntlet:", "- ice lance", "- frost buster (hold: charge)",
      "- seeker shards"}},
};

void DrawHeroineNote(int c) {
  const HeroineNote& note = kHeroineNotes[c];
  SetBlend(0, 255);
  DrawFontText(352, 192, 0, static_cast<unsigned>(std::strlen(note.name)), note.name);
  for (int i = 0; i < 5; ++i)
    DrawFontText(352, 240 + 28 * i, 1, static_cast<unsigned>(std::strlen(note.lines[i])),
                 note.lines[i]);
  static const char kHint[] = "Left/Right: heroine   Shot key: start";
  DrawFontText(192, 420, 1, sizeof kHint - 1, kHint);
}

void CharacterSelect() {
  // Shot is checked before the cursor moves, so the heroine taken is the one drawn on the previous
  // frame.
  if (Pressed(kKeyShot)) {
    player_mode = menu_cursor;
    title_state = 15;
  }
  menu_cursor = (menu_cursor + 2 + CursorStep(kKeyLeft, kKeyRight)) % 2;  // either toggles
  DrawMenuPanel(224);
  // The heading keeps the panel's blend (opacity 224), unlike the level select's.
  DrawFontText(96, 96, 0, 23, "PLAYER CHARACTER SELECT");
  const int c = menu_cursor;
  // The portraits are 64 pixels apart, so the box moves by 64 per heroine.
  CursorBox(192 + 64 * c, 192, 256 + 64 * c, 256);
  SetBlend(0, 255);
  DrawImage(192, 192, portrait_images[0], 1);
  DrawImage(256, 192, portrait_images[1], 1);
  DrawHeroineNote(c);
}

void FadeInWhite() {
  // Overlay grey is still 255 from the intro, so this fades the screen to white over 51 frames.
  overlay_alpha += 5;
  if (overlay_alpha >= 255) {
    overlay_alpha = 255;
    title_state = 16;
  }
}
void WhiteToBlack() {
  // Then the opaque overlay darkens to black over 26 frames before the game starts.
  overlay_grey -= 10;
  if (overlay_grey <= 0) {
    overlay_grey = 0;
    title_state = 17;
  }
}

void StartGame() {
  BeginNewGame();
}

void PrepareEnd() {
  // Grey 0 makes the END fade go to black rather than white.
  overlay_grey = 0;
  title_state = 21;
}
void FadeToBlackEnd() {
  overlay_alpha += 5;
  if (overlay_alpha >= 255) {
    overlay_alpha = 255;
    title_state = 22;
  }
}

void PrepareOptions() {
  static const char* const kLines[4] = {"MUSIC", "キー設定", "デフォルトのキー設定に戻す", "戻る"};
  menu_cursor = 0;
  SetMenuItems(kLines, 4);
  title_state = 31;
}

void Options() {
  DrawMenuPanel(192);
  DrawMenuLines(4, 96);
  MoveClamped(3);
  if (Pressed(kKeyShot)) {
    static const int32_t kNext[4] = {60, 40, 50, 3};
    // MUSIC goes to the music room without the decide sound; menu_cursor 0 starts it on the first
    // file.
    if (menu_cursor != 0) PlayDecideSound();
    title_state = kNext[menu_cursor];
  }
  if (Pressed(kKeyJump)) {
    PlayDecideSound();
    title_state = 3;
  }
}

void PrepareKeyConfig() {
  static const char* const kLines[5] = {"ショット/決定キー", "ジャンプキー", "ウェポンセレクト R",
                                        "ウェポンセレクト L", "戻る"};
  menu_cursor = 0;
  SetMenuItems(kLines, 5);
  title_state = 41;
}

void KeyConfig() {
  static const int kSlotOfLine[4] = {kKeyShot, kKeyJump, kKeyWeaponR, kKeyWeaponL};
  DrawMenuPanel(192);
  DrawMenuLines(5, 96);
  for (int i = 0; i < 4; ++i) {
    // Each bound key mask is shown in hex beside its line.
    DrawTextF(320, 96 + 20 * i, MakeColor(255, 128, 128), "%x",
              static_cast<unsigned>(key_masks[kSlotOfLine[i]]));
  }
  // The raw pad state is read before the cursor moves and handed each frame to CaptureBinding for
  // the slot on the cursor's line.
  const int32_t raw = ReadPadState(kPadKeyAndPad1);
  menu_cursor += CursorStep(kKeyUp, kKeyDown);
  if (menu_cursor >= 0 && menu_cursor <= 3) CaptureBinding(kSlotOfLine[menu_cursor], raw);
  if (menu_cursor == 4 && Pressed(kKeyShot)) {
    PlayDecideSound();
    title_state = 3;
  }
  // Clamping comes after the capture, so a step past either end captures nothing that frame.
  if (menu_cursor < 0) menu_cursor = 0;
  if (menu_cursor > 4) menu_cursor = 4;
}

void PrepareResetConfirm() {
  static const char* const kLines[2] = {"キャンセル", "ＯＫ"};
  SetMenuItems(kLines, 2);
  menu_cursor = 0;
  title_state = 51;
}

void ResetConfirm() {
  static const Cp932Text<96> question("キー設定を初期化します。よろしいですか？");
  DrawMenuPanel(192);
  SetBlend(0, 255);
  DrawTextF(96, 96, MakeColor(255, 255, 255), "%s", question.bytes);
  DrawMenuLines(2, 116);
  MoveClamped(1);
  if (Pressed(kKeyShot)) {
    PlayDecideSound();
    // Cancel goes back to the options (30), OK to the reset (52), which also returns to the
    // options.
    title_state = menu_cursor == 0 ? 30 : 52;
  }
  if (Pressed(kKeyJump)) {
    PlayDecideSound();
    // Makes the music rotation pick a track two frames later.
    music_timer = 1;
    title_state = 3;
  }
}

void ResetBindings() {
  ResetKeyBindings();
  title_state = 30;
}

struct TitleStateRow {
  int32_t state;
  void (*run)();
};
// The prepare states (10, 30, 40, 50) run for one frame and hand over to the next number.
constexpr TitleStateRow kTitleStates[] = {
    {0, Intro},
    {1, IntroToWhite},
    {2, IntroFadeWhite},
    {3, MainMenu},
    {10, PrepareLevels},
    {11, LevelSelect},
    {12, CharacterSelect},
    {15, FadeInWhite},
    {16, WhiteToBlack},
    {17, StartGame},
    {20, PrepareEnd},
    {21, FadeToBlackEnd},
    {22, [] { scene = kSceneQuit; }},
    {30, PrepareOptions},
    {31, Options},
    {40, PrepareKeyConfig},
    {41, KeyConfig},
    {50, PrepareResetConfirm},
    {51, ResetConfirm},
    {52, ResetBindings},
    {60, MusicRoomFrame},
};
}  // namespace

// A linear search of kTitleStates; a state with no row, such as 13, runs nothing, and the frame
// only draws.
void RunTitleState() {
  for (const TitleStateRow& row : kTitleStates) {
    if (row.state == title_state) {
      row.run();
      return;
    }
  }
}

// A new game from its first stage: the scripts of the chosen level compiled afresh, no weapons,
// score 0, five lives and full hp. world_no is left as set (the level select sets 0).
void BeginNewGame() {
  ClearScriptStore();
  // The store is cleared before the scripts are loaded again for the current difficulty.
  LoadAllCharacterScripts();
  for (int32_t& w : weapons) w = 0;
  stage_no = 0;
  score = 0;
  score_shown = 0;
  lives = 5;
  saved_hp = -1;
  scene = kSceneLoadStage;
}

void StartGameAtStage(int32_t world, int32_t stage, int32_t heroine, int32_t level) {
  difficulty = level;
  player_mode = heroine;
  world_no = world;
  BeginNewGame();
  // Set after BeginNewGame, which resets stage_no to 0; the scene it set to stage load is left as
  // it is.
  stage_no = stage;
}
