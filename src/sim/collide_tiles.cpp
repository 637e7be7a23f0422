// Being pushed out of the solid map tiles around a character. A face counts only where the
// neighbouring cell on that side is empty and is not in the map's outermost row or column.
#include <cstdint>

#include "sim/sim.h"

namespace {

// The scan never covers more than the largest map plus its repeated edges on both sides.
constexpr int64_t kMaxScan = 2 * kMapMax + 4;

struct Tile {
  int32_t mc, mr;  // the map cell, clamped into the map
  float tx, ty;    // the real position of the tile
};

bool Empty(int32_t col, int32_t row) {
  return map_block[row][col] == 0;
}

bool OverlapsTileHorizontally(const Character& s, const Tile& t) {
  return s.pos_x + s.half_width > t.tx && t.tx + 32 > s.pos_x - s.half_width;
}

bool OverlapsTileVertically(const Character& s, const Tile& t) {
  return s.pos_y + s.half_height > t.ty && t.ty + 32 > s.pos_y - s.half_height;
}

void TopFace(Character& s, const Tile& t) {
  if (!(t.mr - 1 >= 1 && Empty(t.mc, t.mr - 1))) return;
  if (!(s.pos_y > s.prev_y && t.ty >= s.prev_y + s.half_height)) return;
  if (!OverlapsTileHorizontally(s, t)) return;
  if (!(s.pos_y + s.half_height > t.ty && t.ty + 16 > s.pos_y - s.half_height)) return;
  s.fall_speed = 0;
  s.touch_floor = 1;
  s.pos_y = t.ty - s.half_height;
}

void LeftFace(Character& s, const Tile& t) {
  if (!(t.mc - 1 >= 1 && Empty(t.mc - 1, t.mr))) return;
  if (!(s.pos_x > s.prev_x && t.tx >= s.prev_x + s.half_width)) return;
  if (!(s.pos_x + s.half_width > t.tx && t.tx + 16 > s.pos_x - s.half_width)) return;
  if (!OverlapsTileVertically(s, t)) return;
  s.touch_right = 1;
  s.pos_x = t.tx - s.half_width;
}

void RightFace(Character& s, const Tile& t) {
  if (!(t.mc + 1 <= MapColumns() - 2 && Empty(t.mc + 1, t.mr))) return;
  if (!(s.prev_x > s.pos_x && s.prev_x - s.half_width >= t.tx + 32)) return;
  if (!(s.pos_x + s.half_width > t.tx + 16 && t.tx + 32 > s.pos_x - s.half_width)) return;
  if (!OverlapsTileVertically(s, t)) return;
  s.touch_left = 1;
  s.pos_x = t.tx + 32 + s.half_width;
}

void BottomFace(Character& s, const Tile& t) {
  if (!(t.mr + 1 <= MapRows() - 2 && Empty(t.mc, t.mr + 1))) return;
  if (!(s.prev_y > s.pos_y && s.prev_y - s.half_height >= t.ty + 32)) return;
  if (!OverlapsTileHorizontally(s, t)) return;
  if (!(s.pos_y + s.half_height > t.ty + 16 && t.ty + 32 > s.pos_y - s.half_height)) return;
  s.pos_y = t.ty + 32 + s.half_height;
  if (s.fall_speed < 0) s.fall_speed = 0;
  s.touch_ceiling = 1;
}

int32_t ClampInto(int64_t i, int32_t size) {
  if (i < 0) return 0;
  return i > size - 1 ? size - 1 : static_cast<int32_t>(i);
}

void CollideWithTile(Character& s, int64_t c, int64_t r) {
  const Tile t{ClampInto(c, MapColumns()), ClampInto(r, MapRows()), static_cast<float>(c * 32),
               static_cast<float>(r * 32)};
  if (map_block[t.mr][t.mc] <= 0) return;
  TopFace(s, t);
  LeftFace(s, t);
  RightFace(s, t);
  BottomFace(s, t);
  if ((s.attributes & Shot) && OverlapsBox(s, t.tx, t.ty, t.tx + 32, t.ty + 32)) {
    s.touch_left = s.touch_right = s.touch_floor = s.touch_ceiling = 1;
  }
}

// Number of tiles to scan along one axis for a half size; bounded for absurd sizes.
int64_t ScanCount(int32_t half_size) {
  const int64_t n = (int64_t{half_size} + 15) / 16 + 2;
  return n > kMaxScan ? kMaxScan : n;
}

}  // namespace

void CollideWithTiles() {
  if (MapColumns() == 0 || MapRows() == 0) return;
  Character& s = characters[cur_char];
  // The scan area is taken once, from the position after the block-character tests.
  const int64_t col0 = TruncToInt((s.pos_x - s.half_width - 16) / 32);
  const int64_t row0 = TruncToInt((s.pos_y - s.half_height - 16) / 32);
  const int64_t cols = ScanCount(s.half_width);
  const int64_t rows = ScanCount(s.half_height);
  for (int64_t c = col0; c < col0 + cols; ++c) {
    for (int64_t r = row0; r < row0 + rows; ++r) CollideWithTile(s, c, r);
  }
}
