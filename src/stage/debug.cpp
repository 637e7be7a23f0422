// Developer functions of the play screen: debug levels, stage skipping, slow motion, the
// screenshot, and the overlay of counters and hit boxes.
#include <algorithm>
#include <cmath>

#include "kit/kit.h"
#include "script/script.h"
#include "sim/sim.h"
#include "stage/stage.h"
#include "world/assets.h"
#include "world/world.h"

namespace {

bool Pressed(int number_key) {
  return debug_keys[number_key] == 1;
}

// Hold counters of the developer function keys, by the same rule as every held key.
constexpr int kFunctionKeys[] = {kReloadKey, kInspectNextKey, kInspectNearestKey, kInspectHideKey};
constexpr int kFunctionKeyCount = sizeof kFunctionKeys / sizeof kFunctionKeys[0];
int32_t function_key_counters[kFunctionKeyCount];

void UpdateFunctionKeys() {
  for (int i = 0; i < kFunctionKeyCount; ++i) {
    int32_t& counter = function_key_counters[i];
    if (IsKeyDown(kFunctionKeys[i])) {
      if (counter < INT32_MAX) counter += 1;
    } else {
      counter = counter > 0 ? -1 : 0;
    }
  }
}

// Level 3 is dormant; it opens only to the unlock chord, so no player leaves it by accident.
void ChangeDebugLevel() {
  if (debug_level <= 0 || !Pressed(1)) return;
  if (debug_level == 2) {
    debug_level = 1;
  } else if (debug_level == 1) {
    debug_level = 2;
  } else if (debug_level == 3 && IsKeyDown(kUnlockKeyA) && IsKeyDown(kUnlockKeyB)) {
    debug_level = 1;
  }
}

void PreviousStage() {
  stage_no -= 1;
  play_state = kPlayStageChange;
}

void NextStage() {
  stage_no += 1;
  play_state = kPlayStageChange;
}

void NextWorld() {
  world_no += 1;
  stage_no = 0;
  play_state = kPlayStageChange;
}

void StepSlowMotion() {
  if (slow_level >= 0 && slow_level <= 3) slow_level = (slow_level + 1) % 4;
}

void Screenshot() {
  SaveScreenPng(0, 0, 640, 480, "save.png", -1);
}

void NoLives() {
  lives = 0;
}

struct DebugKeyRow {
  int number_key;
  void (*action)();
};

const DebugKeyRow kDebugKeys[] = {
    {2, PreviousStage},  {3, NextStage},  {4, NextWorld},
    {5, StepSlowMotion}, {6, Screenshot}, {7, NoLives},
};

void RunDebugKeys() {
  for (const DebugKeyRow& row : kDebugKeys) {
    if (Pressed(row.number_key)) row.action();
  }
  // Held Backspace restarts the current stage with a fresh player.
  if (IsKeyDown(kBackspaceKey)) {
    saved_hp = -1;
    play_state = kPlayStageChange;
  }
}

// Screen coordinate of a world coordinate, held inside a range an int can take.
int ScreenCoord(float value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::trunc(std::clamp(value, -1.0e6f, 1.0e6f)));
}

void DrawCharacterBoxes() {
  unsigned yellow = MakeColor(255, 255, 0);
  unsigned white = MakeColor(255, 255, 255);
  for (int32_t i = 0; i < active_count; ++i) {
    const Character& ch = characters[active_list[i]];
    float sx = ch.pos_x - camera_x;
    float sy = ch.pos_y - camera_y;
    DrawRectangle(ScreenCoord(sx - ch.half_width - 1), ScreenCoord(sy - ch.half_height - 1),
                  ScreenCoord(sx + ch.half_width + 1), ScreenCoord(sy + ch.half_height + 1), yellow,
                  0);
    DrawTextF(ScreenCoord(sx), ScreenCoord(sy), white, "HP : %d", ch.hp);
    DrawTextF(ScreenCoord(sx), ScreenCoord(sy + 20), white, "MT : %d", ch.hit_cooldown);
  }
}

}  // namespace

void DrawDebugOverlay() {
  SetBlend(0, 255);
  unsigned white = MakeColor(255, 255, 255);
  unsigned cyan = MakeColor(0, 255, 255);
  unsigned green = MakeColor(0, 255, 0);
  // "キャラ : %d" (characters) in CP932.
  DrawTextF(10, 60, white, "\x83\x4c\x83\x83\x83\x89 : %d", active_count);
  DrawTextF(10, 76, white, "hit_P : %d", group_counts[0]);
  DrawTextF(10, 92, white, "hit_E : %d", group_counts[1]);
  DrawTextF(10, 108, white, "Script : %d", CompiledScriptStore.command_count);
  DrawTextF(10, 124, cyan, "slflag : %d", slow_level);
  DrawTextF(10, 140, cyan, "Debug : %s", back_path_text);
  DrawTextF(10, 156, cyan, "BGM : %s", bgm_file_count > 0 ? bgm_files[0] : "");
  DrawTextF(10, 172, cyan, "pm : %d", player_mode);
  for (int layer = 0; layer < kDrawLayers; ++layer) {
    DrawTextF(200, 60 + 16 * layer, green, "D : %d", draw_counts[layer]);
  }
  DrawCharacterBoxes();
  if (InspectorShown()) DrawCharacterInspector();
}

void RunDebugFunctions() {
  ChangeDebugLevel();
  UpdateFunctionKeys();
  const bool active = debug_level == 1 || debug_level == 2;
  ServeDeveloperReload(active, active && function_key_counters[0] == 1);
  if (!active) return;
  ServeInspectorKeys(function_key_counters[1] == 1, function_key_counters[2] == 1,
                     function_key_counters[3] == 1);
  RunDebugKeys();
  if (debug_level == 1) DrawDebugOverlay();
  DrawReloadNotice();
}
