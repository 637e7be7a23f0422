// The final mix of the audio output: the playing effect voices are summed onto the music in
// floating point with headroom, and a peak limiter keeps the sum under full scale before it
// becomes 16-bit samples again. Runs on the audio thread; allocates nothing.
#include <algorithm>
#include <cmath>

#include "kit/kit_internal.h"

namespace {

constexpr int kBlockFrames = 256;
constexpr int kMaxChannels = 8;
constexpr float kFullScale = 32768.0f;

// Sums the voices' next `frames` frames into `sum`, which holds the music already; a voice
// that reaches its end stops.
void AddVoices(float* sum, int frames, int channels, MixVoice* voices, int voice_count) {
  for (int v = 0; v < voice_count; ++v) {
    MixVoice& voice = voices[v];
    if (voice.samples == nullptr) continue;
    const int n = std::min(frames, voice.frames - voice.pos);
    const int16_t* in = voice.samples + static_cast<size_t>(voice.pos) * channels;
    const float gain = voice.gain / kFullScale;
    for (int i = 0; i < n * channels; ++i) sum[i] += static_cast<float>(in[i]) * gain;
    voice.pos += n;
    if (voice.pos >= voice.frames) voice.samples = nullptr;
  }
}

// Applies the limiter's gain frame by frame and writes the 16-bit samples. The gain drops at
// once to what the loudest channel of a frame needs, holds, then returns smoothly to 1.
void LimitAndStore(const float* sum, int16_t* out, int frames, int channels, PeakLimiter* limiter) {
  for (int f = 0; f < frames; ++f) {
    const float* frame = sum + f * channels;
    float peak = 0.0f;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
    // The cut (1 - gain) is what decays: near a gain of 1 a float would stop moving.
    const float need = peak > kLimitThreshold ? 1.0f - kLimitThreshold / peak : 0.0f;
    if (need > limiter->cut) {
      limiter->cut = need;
      limiter->hold = limiter->hold_frames;
    } else if (limiter->hold > 0) {
      --limiter->hold;
    } else if (limiter->cut > 0.0f) {
      limiter->cut *= limiter->keep;
      if (limiter->cut < 1e-6f) limiter->cut = 0.0f;
    }
    const float gain = 1.0f - limiter->cut;
    for (int c = 0; c < channels; ++c) {
      const float s = std::nearbyint(frame[c] * gain * kFullScale);
      out[f * channels + c] = static_cast<int16_t>(std::clamp(s, -32767.0f, 32767.0f));
    }
  }
}

}  // namespace

void ResetLimiter(PeakLimiter* limiter, int rate) {
  rate = std::max(rate, 1);
  limiter->cut = 0.0f;
  limiter->hold = 0;
  limiter->hold_frames = static_cast<int>(kLimitHoldSeconds * rate);
  limiter->keep = std::exp(-1.0f / (kLimitReleaseSeconds * static_cast<float>(rate)));
}

void MixFinal(int16_t* stream, int frames, int channels, MixVoice* voices, int voice_count,
              PeakLimiter* limiter) {
  if (channels < 1 || channels > kMaxChannels) return;
  float sum[kBlockFrames * kMaxChannels];
  while (frames > 0) {
    const int n = std::min(frames, kBlockFrames);
    for (int i = 0; i < n * channels; ++i) sum[i] = static_cast<float>(stream[i]) / kFullScale;
    AddVoices(sum, n, channels, voices, voice_count);
    LimitAndStore(sum, stream, n, channels, limiter);
    stream += n * channels;
    frames -= n;
  }
}
