// The camera: target from the registered camera characters with a five-frame lead, the clamp
// that keeps the first of several characters on screen, smoothing, the map clamp and shake.
#include <cstdint>

#include "kit/kit.h"
#include "sim/sim.h"

// Sums the lead terms of the registered camera characters; returns how many were counted.
static int32_t SumCameraTerms(float& sum_x, float& sum_y) {
  int32_t count = 0;
  sum_x = 0.0f;
  sum_y = 0.0f;
  for (int32_t slot : camera_slots) {
    if (slot < 0 || slot >= kMaxCharacters) continue;
    const Character& c = characters[slot];
    sum_x += (c.pos_x - c.prev_x) * 5 + (c.pos_x - kScreenWidth / 2);
    sum_y += (c.pos_y - c.prev_y) * 5 + (c.pos_y - kScreenHeight / 2);
    ++count;
  }
  return count;
}

// Keeps camera_slots[0] at least 64 pixels inside the screen when several characters share
// the camera. Upper bound first, then the lower one.
static void ClampToFirstCameraCharacter(float& target_x, float& target_y) {
  const int32_t first = camera_slots[0];
  if (first < 0 || first >= kMaxCharacters) return;
  const Character& c = characters[first];
  if (target_x > c.pos_x - 64) target_x = c.pos_x - 64;
  if (target_x < c.pos_x - 896) target_x = c.pos_x - 896;
  if (target_y > c.pos_y - 64) target_y = c.pos_y - 64;
  if (target_y < c.pos_y - 476) target_y = c.pos_y - 476;
}

// Lower bounds first, then the upper ones, so a map smaller than the screen leaves the camera
// at a negative position.
static void ClampCameraToMap() {
  if (camera_x < 0) camera_x = 0;
  if (camera_y < 0) camera_y = 0;
  const float max_x = static_cast<float>((MapColumns() - 30) * kTileSize);
  const float max_y = static_cast<float>(MapRows() * kTileSize - kScreenHeight);
  if (camera_x > max_x) camera_x = max_x;
  if (camera_y > max_y) camera_y = max_y;
}

// The shake offset goes into the camera itself, so it also feeds the next frame's smoothing.
static void ApplyShake() {
  const int32_t dx = RandomInt(TruncToInt(shake_x));
  camera_x = static_cast<float>(camera_x + (dx - shake_x * 0.5));
  const int32_t dy = RandomInt(TruncToInt(shake_y));
  camera_y = static_cast<float>(camera_y + (dy - shake_y * 0.5));
}

void UpdateCamera() {
  float target_x = 0.0f, target_y = 0.0f;
  const int32_t count = SumCameraTerms(target_x, target_y);
  if (count > 0) {
    target_x /= static_cast<float>(count);
    target_y /= static_cast<float>(count);
  }
  if (count >= 2) ClampToFirstCameraCharacter(target_x, target_y);
  camera_x += (target_x - camera_x) * 0.05f;
  camera_y += (target_y - camera_y) * 0.05f;
  ClampCameraToMap();
  ApplyShake();
}
