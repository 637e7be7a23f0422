// Drawing into the back buffer: whole images, image parts (optionally mirrored), rotated and
// scaled images, and rectangles, all clipped to the 960 x 540 buffer.
#include <algorithm>
#include <bit>
#include <cmath>

#include "kit/kit_internal.h"

namespace {

// Far-away positions draw nothing; this keeps the clipping arithmetic inside int range.
constexpr int kFarAway = 1 << 24;
bool Reasonable(int64_t v) {
  return v > -kFarAway && v < kFarAway;
}

// Draws columns [i0, i1) of a w x h part whose top left is (x, y) on screen. Column i of the
// part shows source column (mirrored ? w - 1 - i : i) of the part.
void BlitPart(int x, int y, const ImageSheet& sheet, int sx, int sy, int w, int h, bool use_alpha,
              bool mirrored) {
  const int i0 = std::max(0, -x);
  const int i1 = std::min(w, kScreenWidth - x);
  const int j0 = std::max(0, -y);
  const int j1 = std::min(h, kScreenHeight - y);
  if (i0 >= i1 || j0 >= j1) return;
  const int step = mirrored ? -1 : 1;
  const int first_col = mirrored ? sx + w - 1 - i0 : sx + i0;
  // Blending with an alpha of 255 gives the source colour exactly, so an opaque sheet takes
  // the plain path (a copy in mode 0).
  use_alpha = use_alpha && !sheet.opaque;
  for (int j = j0; j < j1; ++j) {
    const uint8_t row =
        use_alpha && sheet.row_alpha != nullptr ? sheet.row_alpha[sy + j] : uint8_t{kRowMixed};
    if (row == kRowClear) continue;
    const uint32_t* src = sheet.pixels + static_cast<size_t>(sy + j) * sheet.w + first_col;
    BlendRow(&back_buffer[(y + j) * kScreenWidth + x + i0], src, i1 - i0, step,
             use_alpha && row != kRowOpaque);
  }
}

// Clips the part (src_x, src_y, w, h) of an image to the image and draws it at (x, y).
void DrawClippedPart(int x, int y, const ImageEntry& entry, int src_x, int src_y, int w, int h,
                     bool use_alpha, bool mirrored) {
  if (!Reasonable(x) || !Reasonable(y) || !Reasonable(src_x) || !Reasonable(src_y) ||
      !Reasonable(w) || !Reasonable(h)) {
    return;
  }
  // Rows and columns of the part that lie outside the image are not drawn; the rest keeps
  // its place on screen.
  const int left_cut = std::max(0, -src_x);
  const int right_cut = std::max(0, src_x + w - entry.w);
  const int top_cut = std::max(0, -src_y);
  const int bottom_cut = std::max(0, src_y + h - entry.h);
  const int cw = w - left_cut - right_cut;
  const int ch = h - top_cut - bottom_cut;
  if (cw <= 0 || ch <= 0) return;
  const int screen_x = x + (mirrored ? right_cut : left_cut);
  BlitPart(screen_x, y + top_cut, image_sheets[entry.sheet], entry.x + src_x + left_cut,
           entry.y + src_y + top_cut, cw, ch, use_alpha, mirrored);
}

// Rounds values within a hair of -1, 0 or 1 to them, so that right angles map exactly.
double Snap(double v) {
  const double r = std::round(v);
  return std::fabs(v - r) < 1e-9 ? r : v;
}

}  // namespace

int DrawImage(int x, int y, int image, int transparent) {
  if (kit_options.skip_drawing) return 0;
  const ImageEntry* entry = FindImage(image);
  if (entry == nullptr) return -1;
  DrawClippedPart(x, y, *entry, 0, 0, entry->w, entry->h, transparent != 0, false);
  return 0;
}

int DrawImagePart(int x, int y, int src_x, int src_y, int w, int h, int image, int transparent,
                  int mirrored) {
  if (kit_options.skip_drawing) return 0;
  const ImageEntry* entry = FindImage(image);
  if (entry == nullptr || w <= 0 || h <= 0) return -1;
  DrawClippedPart(x, y, *entry, src_x, src_y, w, h, transparent != 0, mirrored != 0);
  return 0;
}

namespace {

// The steps i (0 <= i < count) at which (p + dp * i) >> 16 lies in [0, size), narrowing
// [*first, *last]. The positions are exact integers, so the steps form one run.
void NarrowRun(int64_t p, int64_t dp, int size, int* first, int* last) {
  const int64_t top = (static_cast<int64_t>(size) << 16) - 1;  // largest position inside
  if (dp == 0) {
    if (p < 0 || p > top) *last = *first - 1;
    return;
  }
  // Solve 0 <= p + dp * i <= top for i, rounding towards the inside. The quotient comes from
  // floating point (a 64-bit division per row costs more than the row) and is then made exact.
  const auto floor_div = [](int64_t a, int64_t b) {
    int64_t q = static_cast<int64_t>(std::floor(static_cast<double>(a) / static_cast<double>(b)));
    if (b < 0) {
      a = -a;
      b = -b;
    }
    while (q * b > a) --q;
    while ((q + 1) * b <= a) ++q;
    return q;
  };
  const auto ceil_div = [&](int64_t a, int64_t b) { return -floor_div(-a, b); };
  int64_t lo = 0, hi = 0;
  if (dp > 0) {
    lo = ceil_div(-p, dp);
    hi = floor_div(top - p, dp);
  } else {
    lo = ceil_div(top - p, dp);
    hi = floor_div(-p, dp);
  }
  *first = static_cast<int>(std::max<int64_t>(*first, lo));
  *last = static_cast<int>(std::min<int64_t>(*last, hi));
}

// One screen row of a rotated image: source positions in 16.16 fixed point start at (u, v)
// and step by (du, dv) per pixel. The pixels whose source lies inside the image form one run.
void RotatedRow(uint32_t* dst, int count, int64_t u, int64_t v, int64_t du, int64_t dv,
                const ImageEntry& entry, bool use_alpha, bool mirrored) {
  int first = 0, last = count - 1;
  NarrowRun(u, du, entry.w, &first, &last);
  NarrowRun(v, dv, entry.h, &first, &last);
  if (first > last) return;
  uint32_t run[kScreenWidth];
  const ImageSheet& sheet = image_sheets[entry.sheet];
  const uint32_t* origin = sheet.pixels + static_cast<size_t>(entry.y) * sheet.w + entry.x;
  // Mirroring reads the column from the right: (w << 16) - 1 - u lies in column w - 1 - (u >> 16).
  int64_t pu = u + du * first, pv = v + dv * first, step_u = du;
  if (mirrored) {
    pu = (static_cast<int64_t>(entry.w) << 16) - 1 - pu;
    step_u = -step_u;
  }
  for (int i = 0; i <= last - first; ++i, pu += step_u, pv += dv) {
    run[i] = origin[(pv >> 16) * sheet.w + (pu >> 16)];
  }
  BlendRow(dst + first, run, last - first + 1, 1, use_alpha);
}

}  // namespace

int DrawImageRotated(int cx, int cy, double scale, double radians, int image, int transparent,
                     int mirrored) {
  if (kit_options.skip_drawing) return 0;
  const ImageEntry* entry = FindImage(image);
  if (entry == nullptr || !(scale > 0.0) || !std::isfinite(radians) || scale > 1e4) return -1;
  // Below a millionth an image is far smaller than a pixel; the limit keeps the fixed-point
  // steps well inside 64 bits.
  if (!Reasonable(cx) || !Reasonable(cy) || scale < 1e-6) return 0;
  const double c = Snap(std::cos(radians));
  const double s = Snap(std::sin(radians));
  if (scale == 1.0 && c == 1.0) {
    DrawClippedPart(cx - (entry->w + 1) / 2, cy - (entry->h + 1) / 2, *entry, 0, 0, entry->w,
                    entry->h, transparent != 0, mirrored != 0);
    return 0;
  }
  const double hw = entry->w * scale / 2.0, hh = entry->h * scale / 2.0;
  const double ex = std::fabs(hw * c) + std::fabs(hh * s);
  const double ey = std::fabs(hw * s) + std::fabs(hh * c);
  const auto bound = [](double v, int limit) {
    return static_cast<int>(std::clamp(v, -1.0, limit + 1.0));
  };
  const int x0 = std::max(0, bound(std::floor(cx - ex), kScreenWidth) - 1);
  const int x1 = std::min(kScreenWidth, bound(std::ceil(cx + ex), kScreenWidth) + 1);
  const int y0 = std::max(0, bound(std::floor(cy - ey), kScreenHeight) - 1);
  const int y1 = std::min(kScreenHeight, bound(std::ceil(cy + ey), kScreenHeight) + 1);
  if (x0 >= x1 || y0 >= y1) return 0;
  // Inverse mapping of a screen pixel centre (x + 0.5, y + 0.5) to the source image.
  const double inv = 65536.0 / scale;
  const int64_t du = std::llround(c * inv), dv = std::llround(-s * inv);
  for (int y = y0; y < y1; ++y) {
    const double dx = x0 + 0.5 - cx, dy = y + 0.5 - cy;
    const int64_t u = std::llround((dx * c + dy * s) * inv + entry->w * 32768.0);
    const int64_t v = std::llround((-dx * s + dy * c) * inv + entry->h * 32768.0);
    RotatedRow(&back_buffer[y * kScreenWidth + x0], x1 - x0, u, v, du, dv, *entry, transparent != 0,
               mirrored != 0);
  }
  return 0;
}

namespace {

void FillRow(int y, int x1, int x2, unsigned color) {
  if (y < 0 || y >= kScreenHeight) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kScreenWidth);
  if (x1 < x2) BlendFill(&back_buffer[y * kScreenWidth + x1], x2 - x1, color);
}

}  // namespace

int DrawRectangle(int x1, int y1, int x2, int y2, unsigned color, int filled) {
  if (kit_options.skip_drawing) return 0;
  // Edges beyond the screen by more than a pixel look the same as one pixel beyond it.
  x1 = std::clamp(x1, -1, kScreenWidth + 1);
  x2 = std::clamp(x2, -1, kScreenWidth + 1);
  y1 = std::clamp(y1, -1, kScreenHeight + 1);
  y2 = std::clamp(y2, -1, kScreenHeight + 1);
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return 0;
  if (filled) {
    for (int y = std::max(y1, 0); y < std::min(y2, kScreenHeight); ++y) FillRow(y, x1, x2, color);
    return 0;
  }
  // Outline: top and bottom rows whole, the sides in between, each pixel drawn once.
  FillRow(y1, x1, x2, color);
  if (y2 - 1 > y1) FillRow(y2 - 1, x1, x2, color);
  for (int y = std::max(y1 + 1, 0); y < std::min(y2 - 1, kScreenHeight); ++y) {
    FillRow(y, x1, x1 + 1, color);
    if (x2 - 1 > x1) FillRow(y, x2 - 1, x2, color);
  }
  return 0;
}

bool ImageRowIsOpaque(int image, int row) {
  const ImageEntry* entry = FindImage(image);
  if (entry == nullptr || row < 0 || row >= entry->h) return false;
  const ImageSheet& sheet = image_sheets[entry->sheet];
  // A row of the sheet that is opaque from edge to edge is so within every image cut from it;
  // otherwise the image's part of the row is when every group of pixels it touches is.
  if (sheet.opaque) return true;
  if (sheet.row_alpha == nullptr || sheet.group_alpha == nullptr) return false;
  const int sheet_row = entry->y + row;
  if (sheet.row_alpha[sheet_row] != kRowMixed) return sheet.row_alpha[sheet_row] == kRowOpaque;
  const uint8_t* groups = sheet.group_alpha + static_cast<size_t>(sheet_row) * AlphaGroups(sheet.w);
  for (int g = entry->x / kAlphaGroup; g <= (entry->x + entry->w - 1) / kAlphaGroup; ++g) {
    if (groups[g] != kRowOpaque) return false;
  }
  return true;
}

namespace {

// Row y of a layer that wraps around the screen, shifted up by `shift`.
int WrappedRow(int y, int shift) {
  return y < kScreenHeight - shift ? y + shift : y - (kScreenHeight - shift);
}

// Columns [col, col + n) of a mixed row of the layer over (sheet columns, whose alpha groups are
// `groups`) onto the opaque under: the part before the first whole group pixel by pixel, then
// group by group.
void BlendLayerRun(uint32_t* dst, const uint32_t* under, const uint32_t* over, int n, int col,
                   const uint8_t* groups) {
  const int head = std::min(n, (kAlphaGroup - col % kAlphaGroup) % kAlphaGroup);
  BlendRowOverOpaque(dst, under, over, head);
  BlendGroupsOverOpaque(dst + head, under + head, over + head, n - head,
                        groups + (col + head) / kAlphaGroup);
}

// Columns [x0, x1) of wrapped screen row y of both layers: the screen columns split where
// either layer wraps.
void DrawLayerRow(int y, int x0, int x1, const ImageEntry& under, int ux, int uy,
                  const ImageEntry& over, int ox, int oy) {
  const ImageSheet& us = image_sheets[under.sheet];
  const ImageSheet& os = image_sheets[over.sheet];
  const int urow = under.y + WrappedRow(y, uy), orow = over.y + WrappedRow(y, oy);
  const uint32_t* u = us.pixels + static_cast<size_t>(urow) * us.w + under.x;
  const uint32_t* o = os.pixels + static_cast<size_t>(orow) * os.w + over.x;
  uint32_t* dst = &back_buffer[y * kScreenWidth];
  // The row note is the sheet row's; it holds for every image cut from the row.
  const uint8_t note = os.opaque                 ? uint8_t{kRowOpaque}
                       : os.row_alpha != nullptr ? os.row_alpha[orow]
                                                 : uint8_t{kRowMixed};
  const int cuts[4] = {0, std::min(kScreenWidth - ux, kScreenWidth - ox),
                       std::max(kScreenWidth - ux, kScreenWidth - ox), kScreenWidth};
  for (int k = 0; k < 3; ++k) {
    const int a = std::max(cuts[k], x0), n = std::min(cuts[k + 1], x1) - a;
    if (n <= 0) continue;
    const uint32_t* us_at = u + (a + ux) % kScreenWidth;
    const uint32_t* os_at = o + (a + ox) % kScreenWidth;
    if (note == kRowOpaque) {
      BlendRow(dst + a, os_at, n, 1, false);
    } else if (note == kRowClear) {
      BlendRow(dst + a, us_at, n, 1, false);
    } else if (os.group_alpha != nullptr) {
      BlendLayerRun(dst + a, us_at, os_at, n, over.x + (a + ox) % kScreenWidth,
                    os.group_alpha + static_cast<size_t>(orow) * AlphaGroups(os.w));
    } else {
      BlendRowOverOpaque(dst + a, us_at, os_at, n);
    }
  }
}

bool CoversScreen(const ImageEntry* entry) {
  return entry != nullptr && entry->w >= kScreenWidth && entry->h >= kScreenHeight;
}

}  // namespace

int UncoveredSpans(const CoveredCells& covered, int y, int (*spans)[2]) {
  int count = 0, x = 0;
  for (uint32_t cells = covered.rows[y]; cells != 0 && x < kScreenWidth; cells &= cells - 1) {
    const int cx = covered.cell_x[std::countr_zero(cells)];
    if (cx > x) {
      spans[count][0] = x;
      spans[count++][1] = std::min(cx, kScreenWidth);
    }
    x = static_cast<int>(
        std::max<int64_t>(x, std::min<int64_t>(int64_t{cx} + covered.cell_w, kScreenWidth)));
  }
  if (x < kScreenWidth) {
    spans[count][0] = x;
    spans[count++][1] = kScreenWidth;
  }
  return count;
}

int DrawWrappedLayers(int under, int under_x, int under_y, int over, int over_x, int over_y,
                      const CoveredCells* covered) {
  if (kit_options.skip_drawing) return 0;
  const ImageEntry* u = FindImage(under);
  const ImageEntry* o = FindImage(over);
  if (!CoversScreen(u) || !CoversScreen(o) || !image_sheets[u->sheet].opaque ||
      blend_state.kind != kBlendCopy || under_x < 0 || under_x >= kScreenWidth || under_y < 0 ||
      under_y >= kScreenHeight || over_x < 0 || over_x >= kScreenWidth || over_y < 0 ||
      over_y >= kScreenHeight) {
    return -1;
  }
  int spans[kCoverCells + 1][2] = {{0, kScreenWidth}};
  int count = 1;
  for (int y = 0; y < kScreenHeight; ++y) {
    // Rows of one row of cells mostly have the same ones covered.
    if (covered != nullptr && (y == 0 || covered->rows[y] != covered->rows[y - 1]))
      count = UncoveredSpans(*covered, y, spans);
    for (int s = 0; s < count; ++s)
      DrawLayerRow(y, spans[s][0], spans[s][1], *u, under_x, under_y, *o, over_x, over_y);
  }
  return 0;
}
