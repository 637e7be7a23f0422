// Conversion of the synth's stereo float frames into the audio output's sample format.
#include <SDL.h>

#include <algorithm>

#include "music/music_core.h"

namespace {

// The five formats MVStoreFrames can write; MVFrameBytes answers 0 for any other.
bool SupportedFormat(uint16_t format) {
  return format == AUDIO_S16SYS || format == AUDIO_S32SYS || format == AUDIO_F32SYS ||
         format == AUDIO_U8 || format == AUDIO_S8;
}

void StoreSample(uint8_t* out, float value, uint16_t format) {
  float v = std::clamp(value, -1.0f, 1.0f);
  switch (format) {
    case AUDIO_S16SYS: {
      Sint16 s = static_cast<Sint16>(v * 32767.0f);
      SDL_memcpy(out, &s, sizeof s);
      break;
    }
    case AUDIO_S32SYS: {
      // Scaled in double, since a float cannot hold 2147483647 exactly: full scale 1.0 gives
      // 2147483647.
      Sint32 s = static_cast<Sint32>(static_cast<double>(v) * 2147483647.0);
      SDL_memcpy(out, &s, sizeof s);
      break;
    }
    case AUDIO_F32SYS:
      SDL_memcpy(out, &v, sizeof v);
      break;
    case AUDIO_U8:
      *out = static_cast<uint8_t>(128 + static_cast<int>(v * 127.0f));
      break;
    // Any format without its own case is written as signed 8-bit.
    default:
      *out = static_cast<uint8_t>(static_cast<int8_t>(v * 127.0f));
      break;
  }
}

}  // namespace

int MVFrameBytes(uint16_t format, int channels) {
  if (!SupportedFormat(format) || channels < 1) return 0;
  return SDL_AUDIO_BITSIZE(format) / 8 * channels;
}

void MVStoreFrames(uint8_t* out, const float* in, int frames, uint16_t format, int channels) {
  int bytes = SDL_AUDIO_BITSIZE(format) / 8;
  for (int f = 0; f < frames; ++f) {
    for (int ch = 0; ch < channels; ++ch) {
      // One channel takes the mean (left 0.2, right 0.6 gives 0.4); channels past the second are
      // silent.
      float v = channels == 1 ? 0.5f * (in[2 * f] + in[2 * f + 1]) : ch < 2 ? in[2 * f + ch] : 0.0f;
      StoreSample(out, v, format);
      out += bytes;
    }
  }
}
