// Small helpers of the simulation: safe truncation, clamped map reads and box tests.
#include <cmath>
#include <cstdint>

#include "kit/kit.h"
#include "sim/sim.h"

// Bounds are tested in double before the cast, because casting an out-of-range value is undefined;
// 3e9 gives INT32_MAX, and -2.7 truncates to -2.
int32_t TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

static int32_t BoundSize(int32_t n) {
  if (n < 0) return 0;
  return n > kMapMax ? kMapMax : n;
}

int32_t MapColumns() {
  return BoundSize(map_width);
}
int32_t MapRows() {
  return BoundSize(map_height);
}

// Needs size of at least 1, because size 0 would return -1; both callers return early on an empty
// map for this reason. For example, i = 40 with size 32 gives 31.
static int32_t ClampIndex(int32_t i, int32_t size) {
  if (i < 0) return 0;
  return i > size - 1 ? size - 1 : i;
}

int32_t MapBlockClamped(int32_t col, int32_t row) {
  const int32_t w = MapColumns(), h = MapRows();
  if (w == 0 || h == 0) return 0;
  // The map arrays are indexed row first, then column.
  return map_block[ClampIndex(row, h)][ClampIndex(col, w)];
}

int32_t MapBackClamped(int32_t col, int32_t row) {
  const int32_t w = MapColumns(), h = MapRows();
  if (w == 0 || h == 0) return 0;
  return map_back[ClampIndex(row, h)][ClampIndex(col, w)];
}

bool OverlapsBox(const Character& c, float left, float top, float right, float bottom) {
  return c.pos_x + c.half_width > left && right > c.pos_x - c.half_width &&
         c.pos_y + c.half_height > top && bottom > c.pos_y - c.half_height;
}

bool IsInActiveArea(const Character& c) {
  // The same strict-overlap test as OverlapsBox, using the camera rectangle of one screen width by
  // height.
  return c.pos_x + c.half_width > camera_x && camera_x + kScreenWidth > c.pos_x - c.half_width &&
         c.pos_y + c.half_height > camera_y && camera_y + kScreenHeight > c.pos_y - c.half_height;
}
