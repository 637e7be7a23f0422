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
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kit/kit_internal.h"
#if defined(__x86_64__) && defined(__GNUC__)
#include "kit/blend_wide.h"
#define AWDN_WIDE_BLEND 1
#endif

BlendState blend_state = {kBlendCopy, 255};

namespace {

bool ProcessorHasWideBlend() {
#if defined(AWDN_WIDE_BLEND)
  __builtin_cpu_init();  // this runs among the static constructors
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

}  // namespace

bool kit_wide_blend = ProcessorHasWideBlend();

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

#if defined(__SSE2__)
// Four pixels at a time. The results are the same as the one-pixel code's, bit for bit.

// Four source pixels in screen order from src stepping by kStep (1, -1 or 0).
template <int kStep>
inline __m128i Load4(const uint32_t* src) {
  if constexpr (kStep == 1) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  if constexpr (kStep == -1) {
    return _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src - 3)), 0x1B);
  }
  return _mm_set1_epi32(static_cast<int>(*src));
}

// x / 255 rounded in each 16-bit lane, for x <= 65025.
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// The coverage of two unpacked pixels, each repeated over its four lanes.
template <BlendKind K, bool kUseAlpha>
inline __m128i Coverage(__m128i s16, __m128i opacity) {
  if constexpr (!kUseAlpha) return opacity;
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
  if constexpr (K == kBlendCopy) return a;
  return Div255x8(_mm_mullo_epi16(a, opacity));
}

template <BlendKind K>
inline __m128i Apply8(__m128i s16, __m128i d16, __m128i a) {
  if constexpr (K == kBlendAdd || K == kBlendAdd4) {
    __m128i add = Div255x8(_mm_mullo_epi16(s16, a));
    if constexpr (K == kBlendAdd4) add = _mm_slli_epi16(add, 2);
    return _mm_add_epi16(d16, add);  // saturated to 255 by the pack
  }
  const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, na)));
}

template <BlendKind K, bool kUseAlpha>
inline __m128i Blend4(__m128i s, __m128i d, __m128i opacity) {
  const __m128i zero = _mm_setzero_si128();
  if constexpr (K == kBlendInvert) s = _mm_xor_si128(s, _mm_set1_epi32(0x00FFFFFF));
  const __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
  const __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
  const __m128i lo = Apply8<K>(slo, dlo, Coverage<K, kUseAlpha>(slo, opacity));
  const __m128i hi = Apply8<K>(shi, dhi, Coverage<K, kUseAlpha>(shi, opacity));
  return _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00FFFFFF));
}
#endif

// The step is a template argument so that each loop is straight code the compiler can
// schedule (forward rows, mirrored rows and solid colours each get their own).
template <BlendKind K, bool kUseAlpha, int kStep>
void Row(uint32_t* dst, const uint32_t* src, int count, uint32_t opacity) {
  constexpr int step = kStep;
  int i = 0;
#if defined(AWDN_WIDE_BLEND)
  if (kit_wide_blend) {
    i = wide_blend::Row<K, kUseAlpha, kStep>(dst, src, count, opacity);
    src += i * step;
  }
#endif
#if defined(__SSE2__)
  const __m128i op = _mm_set1_epi16(static_cast<short>(opacity));
  // Copying with full opacity: groups of four wholly opaque or wholly clear pixels, the
  // common case inside and around sprites and tiles, skip the arithmetic.
  const bool plain_alpha = kUseAlpha && (K == kBlendCopy || (K == kBlendAlpha && opacity == 255));
  const __m128i alpha_bits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= count; i += 4, src += 4 * step) {
    auto* d = reinterpret_cast<__m128i*>(dst + i);
    const __m128i s = Load4<kStep>(src);
    if (plain_alpha) {
      const int opaque =
          _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha_bits), alpha_bits));
      if (opaque == 0xFFFF) {
        _mm_storeu_si128(d, _mm_andnot_si128(alpha_bits, s));
        continue;
      }
      const int clear =
          _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha_bits), _mm_setzero_si128()));
      if (clear == 0xFFFF) continue;
    }
    _mm_storeu_si128(d, Blend4<K, kUseAlpha>(s, _mm_loadu_si128(d), op));
  }
#endif
  for (; i < count; ++i, src += step) {
    const uint32_t s = *src;
    uint32_t a = opacity;
    if constexpr (kUseAlpha) a = K == kBlendCopy ? s >> 24 : Div255((s >> 24) * opacity);
    dst[i] = Apply<K>(s, dst[i], a);
  }
}

// Opaque copy: the colour bits of each source pixel.
template <int kStep>
void CopyRowStep(uint32_t* dst, const uint32_t* src, int count) {
  int i = 0;
#if defined(AWDN_WIDE_BLEND)
  if (kStep == 1 && kit_wide_blend) {
    i = wide_blend::CopyRow(dst, src, count);
    src += i;
  }
#endif
#if defined(__SSE2__)
  const __m128i mask = _mm_set1_epi32(0x00FFFFFF);
  for (; i + 4 <= count; i += 4, src += 4 * kStep) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(Load4<kStep>(src), mask));
  }
#endif
  for (; i < count; ++i, src += kStep) dst[i] = *src & 0x00FFFFFFu;
}

void CopyRow(uint32_t* dst, const uint32_t* src, int count, int step) {
  if (step == 1) return CopyRowStep<1>(dst, src, count);
  if (step == -1) return CopyRowStep<-1>(dst, src, count);
  CopyRowStep<0>(dst, src, count);
}

template <BlendKind K, bool kUseAlpha>
void RowStep(uint32_t* dst, const uint32_t* src, int count, int step, uint32_t opacity) {
  if (step == 1) return Row<K, kUseAlpha, 1>(dst, src, count, opacity);
  if (step == -1) return Row<K, kUseAlpha, -1>(dst, src, count, opacity);
  Row<K, kUseAlpha, 0>(dst, src, count, opacity);
}

template <BlendKind K>
void RowOf(uint32_t* dst, const uint32_t* src, int count, int step, bool use_alpha,
           uint32_t opacity) {
  if (use_alpha) {
    RowStep<K, true>(dst, src, count, step, opacity);
  } else {
    RowStep<K, false>(dst, src, count, step, opacity);
  }
}

// Fills a run with one colour, four pixels a store.
void FillRun(uint32_t* dst, int count, uint32_t color) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i c = _mm_set1_epi32(static_cast<int>(color));
  for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), c);
#endif
  for (; i < count; ++i) dst[i] = color;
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
      if (!use_alpha) return CopyRow(dst, src, count, step);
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

void BlendRowOverOpaque(uint32_t* dst, const uint32_t* under, const uint32_t* over, int count) {
  int i = 0;
#if defined(AWDN_WIDE_BLEND)
  if (kit_wide_blend) i = wide_blend::OverOpaque(dst, under, over, count);
#endif
#if defined(__SSE2__)
  const __m128i alpha_bits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i opacity = _mm_set1_epi16(255);
  for (; i + 4 <= count; i += 4) {
    auto* d = reinterpret_cast<__m128i*>(dst + i);
    const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + i));
    const __m128i o_alpha = _mm_and_si128(o, alpha_bits);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(o_alpha, alpha_bits)) == 0xFFFF) {
      _mm_storeu_si128(d, _mm_andnot_si128(alpha_bits, o));
      continue;
    }
    const __m128i u =
        _mm_andnot_si128(alpha_bits, _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(o_alpha, _mm_setzero_si128())) == 0xFFFF) {
      _mm_storeu_si128(d, u);
      continue;
    }
    _mm_storeu_si128(d, Blend4<kBlendCopy, true>(o, u, opacity));
  }
#endif
  for (; i < count; ++i) dst[i] = Apply<kBlendCopy>(over[i], under[i] & 0x00FFFFFFu, over[i] >> 24);
}

void BlendGroupsOverOpaque(uint32_t* dst, const uint32_t* under, const uint32_t* over, int count,
                           const uint8_t* groups) {
  int i = 0;
#if defined(AWDN_WIDE_BLEND)
  if (kit_wide_blend) i = wide_blend::OverOpaqueGroups(dst, under, over, count, groups);
#endif
  (void)groups;
  BlendRowOverOpaque(dst + i, under + i, over + i, count - i);
}

void BlendFill(uint32_t* dst, int count, uint32_t color) {
  if (count <= 0) return;
  color &= 0x00FFFFFFu;
  if (blend_state.kind == kBlendCopy) {
    FillRun(dst, count, color);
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
