// The play screen's head-up display: lives and score, the weapon bar with weapon selection,
// the player's life gauge and the two-piece boss gauge, all cut from sysb.png and fontb.png.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "frontend/frontend.h"
#include "kit/kit.h"
#include "stage/stage.h"
#include "world/assets.h"
#include "world/input.h"
#include "world/world.h"

float life_gauge_shown = 0;
float boss_gauge_shown = 0;

namespace {

constexpr int kHudFont = 1;  // fontb.png, 24-pixel cells
constexpr int kLifeGaugeLength = 245;
constexpr int kBossGaugeLength = 928;
constexpr int kBossPieceSplit = 480;

void DrawHudText(int x, int y, const char* text) {
  DrawFontText(x, y, kHudFont, static_cast<unsigned>(std::strlen(text)), text);
}

void DrawSys(int x, int y, int src_x, int src_y, int w, int h) {
  DrawImagePart(x, y, src_x, src_y, w, h, sysb_image, 1);
}

// Ratio of hp to max_hp for a gauge, held inside 0..1 so that no span turns negative.
double GaugeRatio(const Character& ch) {
  double r = static_cast<double>(ch.hp) / static_cast<double>(ch.max_hp);
  return std::clamp(r, 0.0, 1.0);
}

// A registration holds a character while its index is in the table. A removed character's record
// keeps its last hp, so the gauges go on showing it (a lost player's empty gauge during the miss).
bool HoldsCharacter(int32_t c) {
  return c >= 0 && c < kMaxCharacters;
}

int32_t Pixels(double ratio, int length) {
  return static_cast<int32_t>(std::trunc(ratio * length));
}

}  // namespace

int32_t NextScoreShown(int32_t shown, int32_t target) {
  int64_t step = static_cast<int64_t>(shown) + (static_cast<int64_t>(target) - shown) / 50 + 1;
  return static_cast<int32_t>(std::min<int64_t>(target, std::max<int64_t>(0, step)));
}

float FollowGauge(float shown, double ratio) {
  float next = static_cast<float>((ratio - shown) * 0.05 + shown);
  return ratio > next ? static_cast<float>(ratio) : next;
}

void DrawLivesAndScore() {
  char text[32];
  if (lives >= 0) {
    PrintTo(text, sizeof text, "Life:%d", lives);
  } else {
    PrintTo(text, sizeof text, "Life:");
  }
  DrawHudText(5, 36, text);
  score_shown = NextScoreShown(score_shown, score);
  PrintTo(text, sizeof text, "Score:%08d", score_shown);
  DrawHudText(703, 5, text);
}

void DrawWeaponBar() {
  int available = 0;
  for (int32_t cell : weapons) available += cell == 1;
  int x = 480 - 32 * available;
  for (int i = 0; i < kWeaponCount; ++i) {
    if (weapons[i] != 1) continue;
    SetBlend(0, 255);
    if (weapon == i) {
      DrawSys(x, 0, 384, 128, 64, 64);
    } else {
      DrawSys(x, 0, 320, 128, 64, 64);
      SetBlend(1, 128);
    }
    DrawSys(x, 0, 64 + 64 * i, 0, 64, 64);
    SetBlend(0, 255);
    DrawSys(x, 0, 256, 128, 64, 64);
    x += 64;
  }
}

void DrawLifeGauge() {
  int32_t p = player_slots[0];
  if (!HoldsCharacter(p) || characters[p].max_hp <= 0) return;
  SetBlend(0, 255);
  double r = GaugeRatio(characters[p]);
  life_gauge_shown = FollowGauge(life_gauge_shown, r);
  int32_t t = Pixels(life_gauge_shown, kLifeGaugeLength);
  int32_t u = Pixels(r, kLifeGaugeLength);
  DrawSys(10 + t, 10, t, 96, kLifeGaugeLength - t, 22);
  DrawSys(10, 10, 0, 128, u, 22);
  DrawSys(10 + u, 10, u, 160, t - u, 22);
  DrawSys(5, 5, 0, 64, 256, 32);
}

namespace {

// One piece of the boss gauge: spans a (current) and s (shown) inside the piece.
void DrawBossPiece(int x, int32_t a, int32_t s, int length, int src_row, int border_w) {
  DrawSys(x + s, 513, s, src_row, length - s, 22);
  DrawSys(x, 513, 0, src_row + 32, a, 22);
  DrawSys(x + a, 513, a, src_row + 64, s - a, 22);
  DrawSys(x - 5, 508, 0, src_row - 32, border_w, 32);
}

void UpdateAndDrawBossGauge(const Character& b0) {
  SetBlend(0, 255);
  double r = GaugeRatio(b0);
  boss_gauge_shown = FollowGauge(boss_gauge_shown, r);
  int32_t current = Pixels(r, kBossGaugeLength);
  int32_t shown = Pixels(boss_gauge_shown, kBossGaugeLength);
  int32_t a = std::clamp(current, 0, kBossPieceSplit);
  int32_t s = std::clamp(shown, 0, kBossPieceSplit);
  DrawBossPiece(21, a, s, kBossPieceSplit, 224, 480);
  int32_t a2 = std::clamp(current, kBossPieceSplit, kBossGaugeLength) - kBossPieceSplit;
  int32_t s2 = std::clamp(shown, kBossPieceSplit, kBossGaugeLength) - kBossPieceSplit;
  DrawBossPiece(501, a2, s2, kBossGaugeLength - kBossPieceSplit, 352, 448);
}

}  // namespace

// Every boss with hp left repeats the update and drawing, all from the boss in slot 0; with
// slot 0 empty there is no gauge to show.
void DrawBossGauge() {
  int32_t b0 = boss_slots[0];
  if (!HoldsCharacter(b0) || characters[b0].max_hp <= 0) return;
  for (int32_t b : boss_slots) {
    if (!HoldsCharacter(b)) continue;
    if (characters[b].hp > 0 && characters[b].max_hp > 0) UpdateAndDrawBossGauge(characters[b0]);
  }
}

void StepWeapon(int direction) {
  for (int steps = 0; steps < kWeaponCount; ++steps) {
    weapon = (weapon + direction + kWeaponCount) % kWeaponCount;
    if (weapons[weapon] == 1) return;
  }
}

void SelectWeapon() {
  weapon = ((weapon % kWeaponCount) + kWeaponCount) % kWeaponCount;
  if (weapons[weapon] == 0) StepWeapon(1);
  if (hold_counters[0][kKeyWeaponR] == 1) StepWeapon(1);
  if (hold_counters[0][kKeyWeaponL] == 1) StepWeapon(-1);
}
