// The final mix of the audio output: effects summed onto the music with headroom and a peak
// limiter that keeps any pile-up under full scale without touching the music otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "kit/kit_internal.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
const int kCeiling = static_cast<int>(kLimitThreshold * 32768.0f) + 1;

// A stereo tone at `amplitude` (of full scale), `frames` long.
std::vector<int16_t> Tone(int frames, double amplitude, double hz) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * kChannels);
  for (int f = 0; f < frames; ++f) {
    const double s = amplitude * 32767.0 * std::sin(2 * M_PI * hz * f / kRate);
    out[f * kChannels] = out[f * kChannels + 1] = static_cast<int16_t>(std::lround(s));
  }
  return out;
}

int Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

class FinalMix : public testing::Test {
 protected:
  void SetUp() override { ResetLimiter(&limiter_, kRate); }
  // Mixes in callback-sized pieces, as the audio thread does.
  void Mix(std::vector<int16_t>& stream, std::vector<MixVoice>& voices) {
    const int frames = static_cast<int>(stream.size()) / kChannels;
    for (int at = 0; at < frames; at += 1024) {
      MixFinal(stream.data() + at * kChannels, std::min(1024, frames - at), kChannels,
               voices.data(), static_cast<int>(voices.size()), &limiter_);
    }
  }
  PeakLimiter limiter_;
};

TEST_F(FinalMix, QuietEffectsAddToTheMusicUntouched) {
  std::vector<int16_t> music = Tone(kRate, 0.5, 220);
  const std::vector<int16_t> effect = Tone(kRate / 4, 0.4, 880);
  std::vector<MixVoice> voices = {{effect.data(), kRate / 4, 0, 0.5f}};
  std::vector<int16_t> out = music;
  Mix(out, voices);
  for (size_t i = 0; i < out.size(); ++i) {
    const int expected = music[i] + (i < effect.size() ? std::lround(effect[i] * 0.5) : 0);
    ASSERT_NEAR(out[i], expected, 1) << "sample " << i;
  }
  EXPECT_EQ(voices[0].samples, nullptr) << "the effect stops at its end";
  EXPECT_EQ(limiter_.cut, 0.0f);
}

TEST_F(FinalMix, APileUpStaysUnderFullScaleAndTheMusicComesBack) {
  // Music near -3 dBFS for four seconds; twelve full-scale effects start together at 1 s and
  // last half a second.
  std::vector<int16_t> music = Tone(4 * kRate, 0.7, 110);
  const std::vector<int16_t> blast = Tone(kRate / 2, 1.0, 60);
  std::vector<MixVoice> voices;
  for (int v = 0; v < 12; ++v) voices.push_back({nullptr, 0, 0, 1.0f});
  std::vector<int16_t> out = music;
  std::vector<int16_t> first(out.begin(), out.begin() + kRate * kChannels);
  Mix(first, voices);
  for (MixVoice& v : voices) v = {blast.data(), kRate / 2, 0, 1.0f};
  std::vector<int16_t> rest(out.begin() + kRate * kChannels, out.end());
  Mix(rest, voices);

  EXPECT_EQ(first, std::vector<int16_t>(music.begin(), music.begin() + kRate * kChannels))
      << "the music alone passes unchanged";
  EXPECT_LE(Peak(rest), kCeiling);
  EXPECT_GT(Peak(rest), kCeiling * 9 / 10) << "the limiter lowers the pile-up, not silences it";
  // Scaled, not clipped: a clipper would hold most of each cycle at the ceiling; the limiter
  // reaches it only at the crests.
  const int loud = kRate / 2 * kChannels;
  int at_ceiling = 0;
  for (int i = 0; i < loud; ++i) at_ceiling += std::abs(rest[i]) >= kCeiling - 2;
  EXPECT_LT(at_ceiling, loud / 4);
  // The music comes back smoothly: within half a dB half a second after the effects end, and
  // untouched a second later.
  const size_t offset = static_cast<size_t>(kRate) * kChannels;
  const size_t half = offset, later = 2 * offset;
  for (size_t i = half; i < later; ++i)
    ASSERT_LE(std::abs(rest[i]), std::abs(music[offset + i])) << "sample " << i;
  EXPECT_GT(Peak(rest, half, half + offset / 10),
            Peak(music, offset + half, offset + half + offset / 10) * 0.944);
  for (size_t i = later; i < rest.size(); ++i)
    ASSERT_NEAR(rest[i], music[offset + i], 1) << "sample " << i;
}

TEST_F(FinalMix, ASingleLoudSampleCannotReachFullScale) {
  // The worst case: every voice at full scale on the same sample, in mono and in stereo.
  for (int channels : {1, 2}) {
    ResetLimiter(&limiter_, kRate);
    const std::vector<int16_t> spike(64 * channels, 32767);
    std::vector<MixVoice> voices(40, MixVoice{spike.data(), 64, 0, 1.0f});
    std::vector<int16_t> stream(64 * channels, -32768);
    MixFinal(stream.data(), 64, channels, voices.data(), 40, &limiter_);
    EXPECT_LE(Peak(stream), kCeiling) << channels << " channels";
  }
}

}  // namespace
