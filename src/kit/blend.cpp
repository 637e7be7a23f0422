// Blending of source pixels, solid colours and text coverage into the back buffer, and the
// blend-mode setting that stays in force until changed.
//
// Modes the game uses are exact: 0 copy (the image's alpha still cuts out transparent
// pixels and blends its soft edges), 1 alpha with the parameter as opacity, 2 additive with
// the parameter as strength, 10 the colour-inverted source alpha blended, 13 additive at four
// times the source. The other mode numbers map to the nearest of these:
//   3 subtractive, 4 multiply, 5 subtractive, 6 xor, 7 (none), 8 and 9 destination colour,
//   11 multiply-alpha, 12 alpha at four times, 14 source colour, 16 subtractive,
//   17 premultiplied alpha, 19 premultiplied subtractive, 21 premultiplied alpha x4 -> 1;
//   15 half additive, 18 premultiplied additive -> 2; 20 premultiplied inverted -> 10;
//   22 premultiplied additive x4 -> 13; anything outside 0..22 -> 1.
#include <algorithm>

#include "kit/kit_internal.h"

BlendState blend_state = {kBlendCopy, 255};

namespace {

constexpr BlendKind kModeKinds[23] = {
    kBlendCopy,  kBlendAlpha, kBlendAdd,    kBlendAlpha, kBlendAlpha,  kBlendAlpha,
    kBlendAlpha, kBlendAlpha, kBlendAlpha,  kBlendAlpha, kBlendInvert, kBlendAlpha,
    kBlendAlpha, kBlendAdd4,  kBlendAlpha,  kBlendAdd,   kBlendAlpha,  kBlendAlpha,
    kBlendAdd,   kBlendAlpha, kBlendInvert, kBlendAlpha, kBlendAdd4,
};

// x / 255 rounded, for 0 <= x <= 65025.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Two 8-bit lanes (bits 0-7 and 16-23) holding 16-bit products, each divided by 255 rounded.
inline uint32_t Div255Lanes(uint32_t t) {
  t += 0x00800080u;
  return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// s over d with coverage a (0..255).
inline uint32_t Mix(uint32_t s, uint32_t d, uint32_t a) {
  const uint32_t na = 255 - a;
  const uint32_t rb = Div255Lanes((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * na);
  const uint32_t g = Div255Lanes(((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * na);
  return rb | (g << 8);
}

// d plus s scaled by a / 255 and by `times`, each channel saturating at 255.
inline uint32_t AddScaled(uint32_t s, uint32_t d, uint32_t a, uint32_t times) {
  const uint32_t rb = Div255Lanes((s & 0x00FF00FFu) * a) * times;
  const uint32_t g = Div255Lanes(((s >> 8) & 0xFFu) * a) * times;
  const uint32_t r = std::min<uint32_t>(255, ((d >> 16) & 0xFF) + (rb >> 16));
  const uint32_t gg = std::min<uint32_t>(255, ((d >> 8) & 0xFF) + g);
  const uint32_t b = std::min<uint32_t>(255, (d & 0xFF) + (rb & 0xFFFF));
  return (r << 16) | (gg << 8) | b;
}

// One pixel of kind K: source s (0xAARRGGBB or a colour), coverage a already combined with
// the opacity.
template <BlendKind K>
inline uint32_t Apply(uint32_t s, uint32_t d, uint32_t a) {
  if constexpr (K == kBlendCopy || K == kBlendAlpha) return Mix(s, d, a);
  if constexpr (K == kBlendInvert) return Mix(~s & 0x00FFFFFFu, d, a);
  if constexpr (K == kBlendAdd) return AddScaled(s, d, a, 1);
  if constexpr (K == kBlendAdd4) return AddScaled(s, d, a, 4);
  return d;
}

template <BlendKind K, bool kUseAlpha>
void Row(uint32_t* dst, const uint32_t* src, int count, int step, uint32_t opacity) {
  for (int i = 0; i < count; ++i, src += step) {
    const uint32_t s = *src;
    uint32_t a = opacity;
    if constexpr (kUseAlpha) a = K == kBlendCopy ? s >> 24 : Div255((s >> 24) * opacity);
    dst[i] = Apply<K>(s, dst[i], a);
  }
}

template <BlendKind K>
void RowOf(uint32_t* dst, const uint32_t* src, int count, int step, bool use_alpha,
           uint32_t opacity) {
  if (use_alpha) {
    Row<K, true>(dst, src, count, step, opacity);
  } else {
    Row<K, false>(dst, src, count, step, opacity);
  }
}

// The copy mode ignores the blend parameter.
uint32_t Opacity() {
  return blend_state.kind == kBlendCopy ? 255u : blend_state.opacity;
}

}  // namespace

void BlendRow(uint32_t* dst, const uint32_t* src, int count, int step, bool use_alpha) {
  if (count <= 0) return;
  const uint32_t opacity = Opacity();
  switch (blend_state.kind) {
    case kBlendCopy:
      if (!use_alpha) {
        for (int i = 0; i < count; ++i, src += step) dst[i] = *src & 0x00FFFFFFu;
        return;
      }
      return RowOf<kBlendCopy>(dst, src, count, step, true, opacity);
    case kBlendAlpha:
      return RowOf<kBlendAlpha>(dst, src, count, step, use_alpha, opacity);
    case kBlendAdd:
      return RowOf<kBlendAdd>(dst, src, count, step, use_alpha, opacity);
    case kBlendInvert:
      return RowOf<kBlendInvert>(dst, src, count, step, use_alpha, opacity);
    case kBlendAdd4:
      return RowOf<kBlendAdd4>(dst, src, count, step, use_alpha, opacity);
  }
}

void BlendFill(uint32_t* dst, int count, uint32_t color) {
  if (count <= 0) return;
  color &= 0x00FFFFFFu;
  if (blend_state.kind == kBlendCopy) {
    std::fill(dst, dst + count, color);
    return;
  }
  // A solid source: the same stepping of zero through a one-pixel row.
  BlendRow(dst, &color, count, 0, false);
}

void BlendCoverage(uint32_t* dst, const uint8_t* coverage, int count, uint32_t color) {
  const uint32_t opacity = Opacity();
  color &= 0x00FFFFFFu;
  for (int i = 0; i < count; ++i) {
    if (coverage[i] == 0) continue;
    const uint32_t a = Div255(coverage[i] * opacity);
    switch (blend_state.kind) {
      case kBlendCopy:
      case kBlendAlpha:
        dst[i] = Apply<kBlendAlpha>(color, dst[i], a);
        break;
      case kBlendAdd:
        dst[i] = Apply<kBlendAdd>(color, dst[i], a);
        break;
      case kBlendInvert:
        dst[i] = Apply<kBlendInvert>(color, dst[i], a);
        break;
      case kBlendAdd4:
        dst[i] = Apply<kBlendAdd4>(color, dst[i], a);
        break;
    }
  }
}

int SetBlend(int mode, int param) {
  blend_state.kind = mode >= 0 && mode <= 22 ? kModeKinds[mode] : kBlendAlpha;
  blend_state.opacity = std::clamp(param, 0, 255);
  return 0;
}

unsigned MakeColor(int r, int g, int b) {
  return (static_cast<unsigned>(std::clamp(r, 0, 255)) << 16) |
         (static_cast<unsigned>(std::clamp(g, 0, 255)) << 8) |
         static_cast<unsigned>(std::clamp(b, 0, 255));
}
