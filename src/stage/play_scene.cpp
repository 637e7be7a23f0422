// Scene 11, one frame of play: the world update, the HUD, the play-state machine (stage
// intro, stage change, miss, game clear) with its fades, and the developer functions.
#include <algorithm>
#include <cstdint>

#include "kit/kit.h"
#include "script/script.h"
#include "sim/sim.h"
#include "stage/stage.h"
#include "world/input.h"
#include "world/world.h"

int32_t intro_timer = 0;

namespace {

constexpr int kIntroFrames = 20;
constexpr int kStageFadeStep = 10;
constexpr int kSlowFadeStep = 2;

void RaiseFade(int step, int32_t next_state) {
  fade_level = std::min(fade_level + step, 255);
  if (fade_level >= 255) play_state = next_state;
}

void StageStart() {
  input_active = 0;
  fade_level = 255;
  intro_timer = 0;
  play_state = kPlayIntro;
}

// The world runs behind full black with input off.
void IntroBehindBlack() {
  intro_timer = std::min(intro_timer + 1, kIntroFrames);
  if (intro_timer < kIntroFrames) return;
  play_frozen = 1;
  play_state = kPlayFadeIn;
}

void FadeIn() {
  fade_level = std::max(fade_level - kStageFadeStep, 0);
  if (fade_level > 0) return;
  input_active = 1;
  play_frozen = 0;
  play_state = kPlayRunning;
}

void StageChangeRequested() {
  play_frozen = 1;
  fade_level = 0;
  play_state = kPlayStageFadeOut;
}

void StageFadeOut() {
  fade_level = std::min(fade_level + kStageFadeStep, 255);
  // Only a player still in play carries its hp on; a record removed before the fade keeps the
  // previous value rather than starting the next stage from a spent hp.
  if (IsLiveCharacter(player_slots[0])) saved_hp = characters[player_slots[0]].hp;
  if (fade_level >= 255) play_state = kPlayLeaveStage;
}

void LeaveStage() {
  ClearAllCharacters();
  scene = kSceneLoadStage;
}

// The world keeps running while a miss fades out.
void MissRequested() {
  lives -= 1;
  fade_level = 0;
  play_state = kPlayMissFadeOut;
}

void MissFadeOut() {
  RaiseFade(kSlowFadeStep, kPlayLeaveAfterMiss);
}

void LeaveAfterMiss() {
  saved_hp = -1;
  ClearAllCharacters();
  scene = lives >= 0 ? kSceneLoadStage : kSceneContinueSetup;
}

void GameClearRequested() {
  int64_t total = static_cast<int64_t>(score) + static_cast<int64_t>(lives) * 10000;
  score = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
  play_frozen = 1;
  play_state = kPlayGameClearFadeOut;
}

void GameClearFadeOut() {
  RaiseFade(kSlowFadeStep, kPlayLeaveToEnding);
}

void LeaveToEnding() {
  ClearAllCharacters();
  scene = kSceneEndingSetup;
}

struct PlayStateRow {
  int32_t state;
  void (*step)();
};

const PlayStateRow kPlayStates[] = {
    {kPlayStageStart, StageStart},
    {kPlayIntro, IntroBehindBlack},
    {kPlayFadeIn, FadeIn},
    {kPlayRunning, SelectWeapon},
    {kPlayStageChange, StageChangeRequested},
    {kPlayStageFadeOut, StageFadeOut},
    {kPlayLeaveStage, LeaveStage},
    {kPlayMiss, MissRequested},
    {kPlayMissFadeOut, MissFadeOut},
    {kPlayLeaveAfterMiss, LeaveAfterMiss},
    {kPlayGameClear, GameClearRequested},
    {kPlayGameClearFadeOut, GameClearFadeOut},
    {kPlayLeaveToEnding, LeaveToEnding},
};

}  // namespace

void RunPlayState() {
  for (const PlayStateRow& row : kPlayStates) {
    if (row.state == play_state) return row.step();
  }
}

// The frames that request a stage change or a miss, and the frame the fade-in ends, leave the
// fade at 0 and so draw no overlay.
void DrawFadeOverlay() {
  if (fade_level <= 0) return;
  SetBlend(1, fade_level);
  DrawRectangle(0, 0, kScreenWidth, kScreenHeight, MakeColor(0, 0, 0), 1);
}

void PlayScene() {
  UpdateGameFrame();
  SetBlend(0, 255);
  DrawLivesAndScore();
  DrawWeaponBar();
  DrawLifeGauge();
  DrawBossGauge();
  RunPlayState();
  DrawFadeOverlay();
  RunDebugFunctions();
}
