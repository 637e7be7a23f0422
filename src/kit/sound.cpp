// Sound effects: WAV files loaded through SDL2_mixer (converted to the output's format) and
// mixed by the kit itself after the music, through the final mix (final_mix.cpp). Each sound
// has its own few voices so that up to that many plays overlap. Without an audio device
// (headless runs) files are still read, so handles and game logic stay the same; playing then
// does nothing.
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>

#include "kit/kit_internal.h"

namespace {

constexpr int kMaxSounds = 128;
constexpr int kMaxBuffers = 8;
constexpr int kMaxVoices = 256;

struct Sound {
  bool used;
  Mix_Chunk* chunk;  // nullptr without an audio device
  int first_voice;
  int voices;
  int next;    // the voice of the next play, cycling
  int volume;  // 0..255
};
Sound sounds[kMaxSounds + 1];  // handle = index, 0 unused
int sound_count = 0;
int voices_used = 0;

// Shared with the audio thread: the game thread starts voices, the mix plays them.
std::mutex mix_lock;
MixVoice voices[kMaxVoices];
PeakLimiter limiter;
int out_channels = 0;

Sound* FindSound(int handle) {
  if (handle <= 0 || handle > sound_count || !sounds[handle].used) return nullptr;
  return &sounds[handle];
}

float VoiceGain(int volume) {
  return static_cast<float>(volume) / 255.0f * kEffectHeadroom;
}

// Reads the WAV file without a device, only to check that it is a sound.
bool ParseWav(const char* utf8) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(utf8, &spec, &buffer, &length) == nullptr) return false;
  SDL_FreeWAV(buffer);
  return true;
}

// Runs after the mixer has written the music: adds the effects and limits the sum.
void SDLCALL PostMix(void*, Uint8* stream, int len) {
  std::lock_guard<std::mutex> hold(mix_lock);
  const int frames = len / static_cast<int>(sizeof(int16_t)) / out_channels;
  MixFinal(reinterpret_cast<int16_t*>(stream), frames, out_channels, voices, voices_used, &limiter);
}

}  // namespace

void OpenSoundDevice() {
  if (kit_sdl.audio_open || kit_options.headless) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    AppendErrorLog("no audio device: sounds are silent");
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    AppendErrorLog("the audio device cannot be opened: sounds are silent");
    return;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels < 1 ||
      channels > 8) {
    AppendErrorLog("the audio device has no usable format: sounds are silent");
    Mix_CloseAudio();
    return;
  }
  {
    std::lock_guard<std::mutex> hold(mix_lock);
    std::fill(voices, voices + kMaxVoices, MixVoice{});
    ResetLimiter(&limiter, rate);
    out_channels = channels;
  }
  Mix_SetPostMix(PostMix, nullptr);
  kit_sdl.audio_open = true;
}

void CloseSoundDevice() {
  // Once the hook is gone the mix no longer reads the chunks.
  if (kit_sdl.audio_open) Mix_SetPostMix(nullptr, nullptr);
  for (int i = 1; i <= sound_count; ++i) {
    if (sounds[i].chunk) Mix_FreeChunk(sounds[i].chunk);
    sounds[i].chunk = nullptr;
  }
  sound_count = 0;
  voices_used = 0;
  std::fill(voices, voices + kMaxVoices, MixVoice{});
  if (kit_sdl.audio_open) Mix_CloseAudio();
  kit_sdl.audio_open = false;
}

int LoadSound(const char* path, int buffers, int /*shared*/) {
  char utf8[1024];
  if (path == nullptr || Cp932ToUtf8(path, utf8, sizeof utf8) < 0) return -1;
  buffers = std::clamp(buffers, 1, kMaxBuffers);
  if (sound_count == kMaxSounds || voices_used + buffers > kMaxVoices) {
    AppendErrorLog("LoadSound: the sound table is full");
    return -1;
  }
  Mix_Chunk* chunk = kit_sdl.audio_open ? Mix_LoadWAV(utf8) : nullptr;
  if (kit_sdl.audio_open ? chunk == nullptr : !ParseWav(utf8)) {
    char line[1100];
    std::snprintf(line, sizeof line, "sound not loaded (missing or not a WAV file): %s", utf8);
    AppendErrorLogUtf8(line);
    return -1;
  }
  const int handle = ++sound_count;
  sounds[handle] = Sound{true, chunk, voices_used, buffers, 0, 255};
  std::lock_guard<std::mutex> hold(mix_lock);
  voices_used += buffers;  // the new voices are silent until played
  return handle;
}

int PlaySound(int sound, int /*type*/, int /*from_top*/) {
  Sound* s = FindSound(sound);
  if (s == nullptr) return -1;
  if (s->chunk == nullptr) return 0;
  const int frame_bytes = static_cast<int>(sizeof(int16_t)) * out_channels;
  std::lock_guard<std::mutex> hold(mix_lock);
  // Started again before the mix has played any of it: the two plays would start on the same
  // sample and only sound twice as loud, so it stays one play.
  for (int i = 0; i < s->voices; ++i) {
    const MixVoice& playing = voices[s->first_voice + i];
    if (playing.samples != nullptr && playing.pos == 0) return 0;
  }
  // The oldest of this sound's voices is cut off and starts the sound from the beginning.
  const int v = s->first_voice + s->next;
  s->next = (s->next + 1) % s->voices;
  voices[v] = MixVoice{reinterpret_cast<const int16_t*>(s->chunk->abuf),
                       static_cast<int>(s->chunk->alen) / frame_bytes, 0, VoiceGain(s->volume)};
  return 0;
}

int SetSoundVolume(int volume, int sound) {
  Sound* s = FindSound(sound);
  if (s == nullptr) return -1;
  s->volume = std::clamp(volume, 0, 255);
  std::lock_guard<std::mutex> hold(mix_lock);
  for (int i = 0; i < s->voices; ++i) voices[s->first_voice + i].gain = VoiceGain(s->volume);
  return 0;
}
