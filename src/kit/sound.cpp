// Sound effects: WAV files played through SDL2_mixer, each sound with its own few channels so
// that up to that many plays overlap. Without an audio device (headless runs) files are still
// read, so handles and game logic stay the same; playing then does nothing.
#include <SDL_mixer.h>

#include <algorithm>

#include "kit/kit_internal.h"

namespace {

constexpr int kMaxSounds = 128;
constexpr int kMaxBuffers = 8;
constexpr int kMixChannels = 256;

struct Sound {
  bool used;
  Mix_Chunk* chunk;  // nullptr without an audio device
  int first_channel;
  int channels;
  int next;    // the channel of the next play, cycling
  int volume;  // 0..255
};
Sound sounds[kMaxSounds + 1];  // handle = index, 0 unused
int sound_count = 0;
int channels_used = 0;

Sound* FindSound(int handle) {
  if (handle <= 0 || handle > sound_count || !sounds[handle].used) return nullptr;
  return &sounds[handle];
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

}  // namespace

void OpenSoundDevice() {
  if (kit_sdl.audio_open || kit_options.headless) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    AppendErrorLog("no audio device: sounds are silent");
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    AppendErrorLog("the audio device cannot be opened: sounds are silent");
    return;
  }
  Mix_AllocateChannels(kMixChannels);
  kit_sdl.audio_open = true;
}

void CloseSoundDevice() {
  for (int i = 1; i <= sound_count; ++i) {
    if (sounds[i].chunk) Mix_FreeChunk(sounds[i].chunk);
    sounds[i].chunk = nullptr;
  }
  sound_count = 0;
  channels_used = 0;
  if (kit_sdl.audio_open) Mix_CloseAudio();
  kit_sdl.audio_open = false;
}

int LoadSound(const char* path, int buffers, int /*shared*/) {
  char utf8[1024];
  if (path == nullptr || Cp932ToUtf8(path, utf8, sizeof utf8) < 0) return -1;
  buffers = std::clamp(buffers, 1, kMaxBuffers);
  if (sound_count == kMaxSounds || channels_used + buffers > kMixChannels) {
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
  sounds[handle] = Sound{true, chunk, channels_used, buffers, 0, 255};
  channels_used += buffers;
  return handle;
}

int PlaySound(int sound, int /*type*/, int /*from_top*/) {
  Sound* s = FindSound(sound);
  if (s == nullptr) return -1;
  if (s->chunk == nullptr) return 0;
  // The oldest of this sound's channels is cut off and starts the sound from the beginning.
  const int channel = s->first_channel + s->next;
  s->next = (s->next + 1) % s->channels;
  Mix_HaltChannel(channel);
  Mix_Volume(channel, s->volume * MIX_MAX_VOLUME / 255);
  return Mix_PlayChannel(channel, s->chunk, 0) < 0 ? -1 : 0;
}

int SetSoundVolume(int volume, int sound) {
  Sound* s = FindSound(sound);
  if (s == nullptr) return -1;
  s->volume = std::clamp(volume, 0, 255);
  if (!kit_sdl.audio_open) return 0;
  for (int i = 0; i < s->channels; ++i) {
    Mix_Volume(s->first_channel + i, s->volume * MIX_MAX_VOLUME / 255);
  }
  return 0;
}
