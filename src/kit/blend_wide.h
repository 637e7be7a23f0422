// The blend paths eight pixels at a time, for processors with 256-bit integer vectors (used
// when kit_wide_blend is set). Each does what the four-pixel code in blend.cpp does, lane for
// lane within each 128-bit half, so the results are the same bit for bit. Each returns how many
// pixels it did: whole groups of eight; the caller does the rest.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "kit/kit_internal.h"

namespace wide_blend {

#define AWDN_AVX2 [[gnu::target("avx2"), gnu::always_inline]] inline

// Eight source pixels in screen order from src stepping by kStep (1, -1 or 0).
template <int kStep>
AWDN_AVX2 __m256i Load8(const uint32_t* src) {
  if constexpr (kStep == 1) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
  if constexpr (kStep == -1) {
    return _mm256_permutevar8x32_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src - 7)),
        _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
  }
  return _mm256_set1_epi32(static_cast<int>(*src));
}

// x / 255 rounded in each 16-bit lane, for x <= 65025.
AWDN_AVX2 __m256i Div255x16(__m256i x) {
  x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// The coverage of four unpacked pixels, each repeated over its four lanes.
template <BlendKind K, bool kUseAlpha>
AWDN_AVX2 __m256i Coverage8(__m256i s16, __m256i opacity) {
  if constexpr (!kUseAlpha) return opacity;
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
  if constexpr (K == kBlendCopy) return a;
  return Div255x16(_mm256_mullo_epi16(a, opacity));
}

template <BlendKind K>
AWDN_AVX2 __m256i Apply16(__m256i s16, __m256i d16, __m256i a) {
  if constexpr (K == kBlendAdd || K == kBlendAdd4) {
    __m256i add = Div255x16(_mm256_mullo_epi16(s16, a));
    if constexpr (K == kBlendAdd4) add = _mm256_slli_epi16(add, 2);
    return _mm256_add_epi16(d16, add);  // saturated to 255 by the pack
  }
  const __m256i na = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  return Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(s16, a), _mm256_mullo_epi16(d16, na)));
}

template <BlendKind K, bool kUseAlpha>
AWDN_AVX2 __m256i Blend8(__m256i s, __m256i d, __m256i opacity) {
  const __m256i zero = _mm256_setzero_si256();
  if constexpr (K == kBlendInvert) s = _mm256_xor_si256(s, _mm256_set1_epi32(0x00FFFFFF));
  const __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
  const __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
  const __m256i lo = Apply16<K>(slo, dlo, Coverage8<K, kUseAlpha>(slo, opacity));
  const __m256i hi = Apply16<K>(shi, dhi, Coverage8<K, kUseAlpha>(shi, opacity));
  return _mm256_and_si256(_mm256_packus_epi16(lo, hi), _mm256_set1_epi32(0x00FFFFFF));
}

AWDN_AVX2 bool AllAlpha(__m256i alpha, __m256i value) {
  return _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, value)) == -1;
}

// One row of source pixels blended onto dst, as Row in blend.cpp.
template <BlendKind K, bool kUseAlpha, int kStep>
[[gnu::target("avx2")]] int Row(uint32_t* dst, const uint32_t* src, int count, uint32_t opacity) {
  const __m256i op = _mm256_set1_epi16(static_cast<short>(opacity));
  const bool plain_alpha = kUseAlpha && (K == kBlendCopy || (K == kBlendAlpha && opacity == 255));
  const __m256i alpha_bits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 8 <= count; i += 8, src += 8 * kStep) {
    auto* d = reinterpret_cast<__m256i*>(dst + i);
    const __m256i s = Load8<kStep>(src);
    if (plain_alpha) {
      const __m256i alpha = _mm256_and_si256(s, alpha_bits);
      if (AllAlpha(alpha, alpha_bits)) {
        _mm256_storeu_si256(d, _mm256_andnot_si256(alpha_bits, s));
        continue;
      }
      if (AllAlpha(alpha, _mm256_setzero_si256())) continue;
    }
    _mm256_storeu_si256(d, Blend8<K, kUseAlpha>(s, _mm256_loadu_si256(d), op));
  }
  return i;
}

// Opaque copy: the colour bits of each source pixel.
[[gnu::target("avx2")]] inline int CopyRow(uint32_t* dst, const uint32_t* src, int count) {
  const __m256i mask = _mm256_set1_epi32(0x00FFFFFF);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_and_si256(s, mask));
  }
  return i;
}

// Copy mode: `over` blended by its alpha onto the opaque `under`.
[[gnu::target("avx2")]] inline int OverOpaque(uint32_t* dst, const uint32_t* under,
                                              const uint32_t* over, int count) {
  const __m256i alpha_bits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i full = _mm256_set1_epi16(255);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    auto* d = reinterpret_cast<__m256i*>(dst + i);
    const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + i));
    const __m256i o_alpha = _mm256_and_si256(o, alpha_bits);
    if (AllAlpha(o_alpha, alpha_bits)) {
      _mm256_storeu_si256(d, _mm256_andnot_si256(alpha_bits, o));
      continue;
    }
    const __m256i u = _mm256_andnot_si256(
        alpha_bits, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + i)));
    if (AllAlpha(o_alpha, _mm256_setzero_si256())) {
      _mm256_storeu_si256(d, u);
      continue;
    }
    _mm256_storeu_si256(d, Blend8<kBlendCopy, true>(o, u, full));
  }
  return i;
}

// The same where groups[k] is the RowAlpha of pixels 8k to 8k + 7: an opaque group is read from
// over alone and a clear one from under alone.
[[gnu::target("avx2")]] inline int OverOpaqueGroups(uint32_t* dst, const uint32_t* under,
                                                    const uint32_t* over, int count,
                                                    const uint8_t* groups) {
  static_assert(kAlphaGroup == 8, "one group of pixels a vector");
  const __m256i alpha_bits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i full = _mm256_set1_epi16(255);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    auto* d = reinterpret_cast<__m256i*>(dst + i);
    const uint8_t kind = groups[i / 8];
    if (kind == kRowOpaque) {
      const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + i));
      _mm256_storeu_si256(d, _mm256_andnot_si256(alpha_bits, o));
      continue;
    }
    const __m256i u = _mm256_andnot_si256(
        alpha_bits, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + i)));
    if (kind == kRowClear) {
      _mm256_storeu_si256(d, u);
      continue;
    }
    const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + i));
    _mm256_storeu_si256(d, Blend8<kBlendCopy, true>(o, u, full));
  }
  return i;
}

#undef AWDN_AVX2

}  // namespace wide_blend
