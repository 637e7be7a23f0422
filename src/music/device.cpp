// The engine's four calls and their state machine (no device, open, loaded, playing), the
// song slots shared with the audio thread, and the output through the mixer's music hook.
#include <SDL.h>
#include <SDL_mixer.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <mutex>

#include "music/music.h"
#include "music/music_core.h"

namespace {

enum DeviceState { kNoDevice, kOpen, kLoaded, kPlaying };

constexpr int kDeviceCount = 1;  // the built-in synth, also reachable as device -1
constexpr size_t kMaxFileBytes = kMVMaxFileBytes;
constexpr int kPathBytes = 1024;
constexpr int kChunkFrames = 512;
constexpr int kOwnRate = 44100;

// Two song slots: a song is read into the slot the audio thread is not reading.
MVSong song_slots[2];
uint8_t file_buffer[kMaxFileBytes];
int (*path_converter)(const char* in, char* out, int out_size) = nullptr;

// Game thread only.
DeviceState state = kNoDevice;
int loaded_slot = -1;
double loaded_gain = 1.0;
bool own_mixer = false;
bool own_audio_subsystem = false;

// What the game asked for; the audio thread follows it at its next render.
struct PlayCommand {
  bool playing;
  int slot;
  uint32_t generation;
  double gain;  // the song's level (a factor of the synth's own)
};

std::mutex command_lock;  // guards command and render_slot; held for a few field copies
PlayCommand command = {false, -1, 0, 1.0};
int render_slot = -1;  // slot read by the render in progress, -1 = none

// Renderer side, under render_lock (only renderers take it, never the game's calls).
std::mutex render_lock;
MVSynth* synth = nullptr;
int out_rate = 0;
SDL_AudioFormat out_format = 0;
int out_channels = 0;
MVSequencer sequencer;
uint32_t seen_generation = 0;
float scratch[kChunkFrames * 2];

void FollowCommand() {
  PlayCommand c;
  {
    std::lock_guard<std::mutex> hold(command_lock);
    c = command;
    render_slot = c.playing ? c.slot : -1;
  }
  if (c.generation == seen_generation) return;
  seen_generation = c.generation;
  if (sequencer.active) MVSeqStop(&sequencer, MVSynthSink, synth);
  if (c.playing) MVSynthSetGain(synth, c.gain);
  if (c.playing) MVSeqStart(&sequencer, &song_slots[c.slot], out_rate, MVSynthSink, synth);
}

void FinishRender() {
  std::lock_guard<std::mutex> hold(command_lock);
  render_slot = -1;
}

void SDLCALL MusicHook(void*, Uint8* stream, int len) {
  std::lock_guard<std::mutex> hold(render_lock);
  if (!synth) return;
  FollowCommand();
  int frame_bytes = MVFrameBytes(out_format, out_channels);
  int frames = len / frame_bytes;
  while (frames > 0) {
    int n = std::min(frames, kChunkFrames);
    MVRenderSong(&sequencer, synth, scratch, n);
    MVStoreFrames(stream, scratch, n, out_format, out_channels);
    stream += n * frame_bytes;
    frames -= n;
  }
  FinishRender();
}

// Uses the mixer the game opened, or opens one itself.
bool OpenMixer() {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels)) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    own_audio_subsystem = true;
  }
  if (Mix_OpenAudio(kOwnRate, AUDIO_S16SYS, 2, 1024) == 0) {
    own_mixer = true;
    return true;
  }
  if (own_audio_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  own_audio_subsystem = false;
  return false;
}

void CloseOwnMixer() {
  if (own_mixer) Mix_CloseAudio();
  if (own_audio_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  own_mixer = false;
  own_audio_subsystem = false;
}

// Makes the synth for the open mixer's format; MV_OK or MV_ERR_OPEN_FAILED.
int StartSynth(const char* soundfont) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate, &format, &channels) || MVFrameBytes(format, channels) == 0) {
    return MV_ERR_OPEN_FAILED;
  }
  MVSynth* made = MVSynthCreate(soundfont, rate);
  if (!made) return MV_ERR_OPEN_FAILED;
  uint32_t generation;
  {
    std::lock_guard<std::mutex> hold(command_lock);
    command.playing = false;
    command.slot = -1;
    generation = command.generation;
  }
  std::lock_guard<std::mutex> hold(render_lock);
  seen_generation = generation;
  synth = made;
  out_rate = rate;
  out_format = format;
  out_channels = channels;
  sequencer = MVSequencer{};
  return MV_OK;
}

// Reads the song into the slot; `read_path` receives the file-system path it was read from.
int ReadSong(const char* path, int slot, char* read_path) {
  if (!path) return MV_ERR_FILE_BAD_PATH;
  if (path_converter) {
    int written = path_converter(path, read_path, kPathBytes);
    if (written < 0 || written >= kPathBytes - 1) return MV_ERR_FILE_BAD_PATH;
  } else if (snprintf(read_path, kPathBytes, "%s", path) >= kPathBytes) {
    return MV_ERR_FILE_BAD_PATH;
  }
  return MVReadSongFile(read_path, file_buffer, kMaxFileBytes, &song_slots[slot]);
}

// ---- Song levels (game thread) ----
// The SoundFont of the open device, and for one the levels file does not know, a synth that
// measures songs and the gains it found, by song file name.
char soundfont_path[kPathBytes] = "";
MVSoundFontId soundfont_id;
MVSynth* measure_synth = nullptr;
constexpr int kMeasuredCapacity = 64;
struct MeasuredGain {
  char song[128];
  double gain_db;
};
MeasuredGain measured[kMeasuredCapacity];
int measured_count = 0;

void ForgetLevels() {
  MVSynthDelete(measure_synth);
  measure_synth = nullptr;
  measured_count = 0;
}

// The song's gain on this SoundFont measured over the whole song (once per song and device).
double MeasuredGainDb(const char* song_path, const MVSong* song) {
  const char* slash = strrchr(song_path, '/');
  const char* name = slash ? slash + 1 : song_path;
  for (int i = 0; i < measured_count; ++i)
    if (strcmp(measured[i].song, name) == 0) return measured[i].gain_db;
  if (!measure_synth) measure_synth = MVSynthCreate(soundfont_path, kMVMeasureRate);
  if (!measure_synth) return 0;
  double gain_db = MVMeasuredGainDb(song, measure_synth);
  if (measured_count < kMeasuredCapacity && strlen(name) < sizeof measured[0].song) {
    snprintf(measured[measured_count].song, sizeof measured[0].song, "%s", name);
    measured[measured_count++].gain_db = gain_db;
  }
  return gain_db;
}

// The gain factor for a song read from song_path: the levels file beside it, else a measure.
double SongGain(const char* song_path, const MVSong* song) {
  double gain_db = 0;
  if (!MVLevelsFileGain(song_path, &soundfont_id, &gain_db))
    gain_db = MeasuredGainDb(song_path, song);
  return pow(10.0, gain_db / 20.0);
}

bool output_allowed = true;
char open_problem[kPathBytes + 64] = "";

int FailOpen(int result, const char* problem) {
  snprintf(open_problem, sizeof open_problem, "%s", problem);
  return result;
}

}  // namespace

void MVSetOutputAllowed(bool allowed) {
  output_allowed = allowed;
}

int MVOpenDevice(int device, void*) {
  if (state != kNoDevice) return MV_ERR_ALREADY_OPEN;
  open_problem[0] = '\0';
  if (!output_allowed) return FailOpen(MV_ERR_NO_OUTPUT, "the run has no sound output");
  char soundfont[kPathBytes];
  if (!MVFindSoundFont(soundfont, kPathBytes)) {
    return FailOpen(MV_ERR_NO_OUTPUT,
                    "no SoundFont found (install fluid-soundfont-gm, or set AWDN_SOUNDFONT to "
                    "a .sf2 file)");
  }
  if (!OpenMixer()) return FailOpen(MV_ERR_NO_OUTPUT, "no audio output could be opened");
  int err = (device < -1 || device >= kDeviceCount) ? MV_ERR_BAD_DEVICE : StartSynth(soundfont);
  if (err) {
    CloseOwnMixer();
    if (err == MV_ERR_BAD_DEVICE) return FailOpen(err, "no such music device");
    char problem[kPathBytes + 64];
    snprintf(problem, sizeof problem, "the SoundFont %s could not be loaded", soundfont);
    return FailOpen(err, problem);
  }
  snprintf(soundfont_path, sizeof soundfont_path, "%s", soundfont);
  MVSoundFontIdentity(soundfont, &soundfont_id);
  ForgetLevels();
  Mix_HookMusic(MusicHook, nullptr);
  state = kOpen;
  loaded_slot = -1;
  return MV_OK;
}

const char* MVOpenDeviceProblem() {
  return open_problem;
}

int MVCheckMusic(const char* path) {
  if (state != kNoDevice) return MV_ERR_ALREADY_OPEN;
  // Without a device no audio thread reads the song slots.
  char read_path[kPathBytes];
  return ReadSong(path, 0, read_path);
}

const char* MVResultText(int result) {
  switch (result) {
    case MV_OK:
      return "no error";
    case MV_ERR_ALREADY_OPEN:
      return "the device is already open";
    case MV_ERR_NOT_OPEN:
      return "no music device is open";
    case MV_ERR_NO_OUTPUT:
      return "no music output exists";
    case MV_ERR_BAD_DEVICE:
      return "no such music device";
    case MV_ERR_OPEN_FAILED:
      return "the music device could not be opened";
    case MV_ERR_PLAYING:
      return "music is playing";
    case MV_ERR_NOT_PLAYING:
      return "no music is playing";
    case MV_ERR_NO_SONG:
      return "no song is loaded";
    case MV_ERR_FILE_BAD_PATH:
      return "the path cannot be used";
    case MV_ERR_FILE_OPEN:
      return "the file cannot be opened or read";
    case MV_ERR_FILE_EMPTY:
      return "the file is empty";
    case MV_ERR_FILE_NOT_SMF:
      return "not a Standard MIDI File";
    case MV_ERR_FILE_BAD_HEADER:
      return "a bad MIDI header";
    case MV_ERR_FILE_FORMAT:
      return "an unsupported MIDI format";
    case MV_ERR_FILE_SMPTE:
      return "SMPTE time division is not supported";
    case MV_ERR_FILE_TRUNCATED:
      return "the file is cut short";
    case MV_ERR_FILE_BAD_EVENT:
      return "a bad MIDI event";
    case MV_ERR_FILE_TOO_LARGE:
      return "the song is too large";
    default:
      return "an unknown error";
  }
}

int MVLoadMusic(const char* path) {
  if (state == kNoDevice) return MV_ERR_NOT_OPEN;
  if (state == kPlaying) return MV_ERR_PLAYING;
  int slot;
  {
    std::lock_guard<std::mutex> hold(command_lock);
    slot = render_slot == 0 ? 1 : 0;
  }
  char read_path[kPathBytes];
  int err = ReadSong(path, slot, read_path);
  state = err ? kOpen : kLoaded;
  loaded_slot = err ? -1 : slot;
  if (!err) loaded_gain = SongGain(read_path, &song_slots[slot]);
  return err;
}

int MVPlayMusic() {
  if (state == kNoDevice) return MV_ERR_NOT_OPEN;
  if (state == kPlaying) return MV_ERR_PLAYING;
  if (state != kLoaded) return MV_ERR_NO_SONG;
  std::lock_guard<std::mutex> hold(command_lock);
  command = {true, loaded_slot, command.generation + 1, loaded_gain};
  state = kPlaying;
  return MV_OK;
}

int MVStopMusic() {
  if (state == kNoDevice) return MV_ERR_NOT_OPEN;
  if (state != kPlaying) return MV_ERR_NOT_PLAYING;
  std::lock_guard<std::mutex> hold(command_lock);
  command = {false, command.slot, command.generation + 1, command.gain};
  state = kLoaded;
  return MV_OK;
}

void MVSetPathConverter(int (*convert)(const char* in, char* out, int out_size)) {
  path_converter = convert;
}

void MVCloseDevice() {
  if (state == kNoDevice) return;
  Mix_HookMusic(nullptr, nullptr);  // returns once the hook is no longer running
  {
    std::lock_guard<std::mutex> hold(render_lock);
    MVSynthDelete(synth);
    synth = nullptr;
    out_rate = 0;
    sequencer = MVSequencer{};
  }
  {
    std::lock_guard<std::mutex> hold(command_lock);
    command.playing = false;
  }
  ForgetLevels();
  CloseOwnMixer();
  state = kNoDevice;
  loaded_slot = -1;
}

int MVDeviceSampleRate() {
  std::lock_guard<std::mutex> hold(render_lock);
  return out_rate;
}

int MVRenderDevice(float* out, int frames) {
  std::lock_guard<std::mutex> hold(render_lock);
  if (!synth || frames <= 0) return 0;
  FollowCommand();
  MVRenderSong(&sequencer, synth, out, frames);
  FinishRender();
  return frames;
}
