// The MIDI engine's inner parts, usable offline: songs read from Standard MIDI Files, the
// per-channel controller state, the sequencer stepped on a sample clock, and the synth.
#pragma once

#include <stddef.h>
#include <stdint.h>

constexpr int kMVChannels = 16;
constexpr int kMVMaxEvents = 131072;     // channel messages per song
constexpr int kMVMaxTempos = 8192;       // tempo changes per song
constexpr int kMVDefaultTempo = 500000;  // microseconds per quarter note before any tempo event
constexpr int kMVLoopController = 111;   // control change marking the loop point

// What the synth holds for one channel, as far as the sequencer has told it.
struct MVChannelState {
  uint8_t cc[128];
  uint8_t program;
  uint16_t bend;  // 0..16383, 8192 = centre
};

// One channel message of a song: its tick, its time from the song's start, and its bytes.
struct MVSongEvent {
  int64_t tick;
  double seconds;
  uint8_t status;
  uint8_t data1;
  uint8_t data2;
};

// A song merged from all its tracks into one list in time order (ties keep track order).
struct MVSong {
  int format;
  int track_count;
  int division;  // ticks per quarter note
  int tempo_count;
  int event_count;
  int64_t end_tick;  // the end of the longest track
  double end_seconds;
  int loop_index;     // first event at the loop point (0 without a loop point)
  int64_t loop_tick;  // -1 without a loop point
  double loop_seconds;
  MVChannelState loop_state[kMVChannels];  // state when the loop point is first reached
  MVSongEvent events[kMVMaxEvents];
};

// The largest file the engine reads.
constexpr size_t kMVMaxFileBytes = 8u << 20;

// Reads a Standard MIDI File from memory. Returns MV_OK or one of the MV_ERR_FILE_* numbers;
// never reads outside [data, data + size). On failure the song is left empty.
int MVParseSong(const uint8_t* data, size_t size, MVSong* song);

// Reads a Standard MIDI File from disk (a file-system path) through `buffer`, which holds the
// whole file (`capacity` bytes, at most kMVMaxFileBytes are read). MV_OK or an MV_ERR_FILE_*.
int MVReadSongFile(const char* path, uint8_t* buffer, size_t capacity, MVSong* song);

// Where each message goes: the output sample it is due at and its bytes (data2 is 0 for
// two-byte messages).
using MVSink = void (*)(void* user, int64_t sample, uint8_t status, uint8_t data1, uint8_t data2);

// ---- Channel state ----------------------------------------------------------------------
// Number of data bytes that follow a channel status byte (1 or 2).
int MVChannelDataBytes(uint8_t status);
// Records the effect of one channel message on the state of its channel.
void MVApplyMessage(MVChannelState* channels, uint8_t status, uint8_t data1, uint8_t data2);
// The messages that bring every channel to the reset state (silence, controllers, programs).
// Sends them through the sink and records them in the state.
void MVSendReset(MVChannelState* channels, MVSink sink, void* user, int64_t sample);
// Fills the state as MVSendReset leaves it, without sending anything.
void MVResetState(MVChannelState* channels);
// Sends what turns the state `from` into `to`: notes off, changed controllers, programs and
// pitch bends. Data entry and channel mode controllers are not repeated.
void MVSendRestore(MVChannelState* from, const MVChannelState* to, MVSink sink, void* user,
                   int64_t sample);
// Silences every channel at once: sustain off, all notes off, all sound off.
void MVSendSilence(MVChannelState* channels, MVSink sink, void* user, int64_t sample);

// ---- Sequencer ----------------------------------------------------------------------------
// Plays one song on an output sample clock; the output calls MVSeqStep between renders.
struct MVSequencer {
  const MVSong* song;
  int rate;             // output samples per second
  bool active;          // a song is playing
  bool finished;        // the song ended and cannot repeat (its loop would take no time)
  int next;             // index of the next event to send
  int64_t clock;        // output samples since the song started
  int64_t pass_origin;  // output sample where song time 0 of the current pass falls
  int64_t loops;        // number of times the song has repeated
  MVChannelState channels[kMVChannels];
};

// Starts the song from its beginning: sends the reset messages at sample 0.
void MVSeqStart(MVSequencer* seq, const MVSong* song, int rate, MVSink sink, void* user);
// Stops at once: sends the silencing messages and forgets the song.
void MVSeqStop(MVSequencer* seq, MVSink sink, void* user);
// Sends every message due at the current sample (repeating the song at its end), then moves
// the clock to the next due message or by max_frames, whichever is sooner. Returns the
// number of frames moved (max_frames when nothing plays).
int MVSeqStep(MVSequencer* seq, int max_frames, MVSink sink, void* user);
// Steps through `frames` samples without rendering anything.
void MVSeqRun(MVSequencer* seq, int64_t frames, MVSink sink, void* user);
// The output sample of a song time in seconds (held within about a year of samples).
int64_t MVSecondsToSamples(double seconds, int rate);

// ---- Synth ----------------------------------------------------------------------------
struct MVSynth;

// Finds a General MIDI SoundFont: the setting AWDN_SOUNDFONT alone when it is set and not
// empty, else the
// usual system locations. Returns 1 and the path, or 0.
int MVFindSoundFont(char* out, int out_size);
// Makes a synth at the sample rate loaded with the SoundFont; nullptr when it cannot be made.
MVSynth* MVSynthCreate(const char* soundfont_path, int rate);
void MVSynthDelete(MVSynth* synth);
// The sink that plays messages on a synth (user = the MVSynth).
void MVSynthSink(void* user, int64_t sample, uint8_t status, uint8_t data1, uint8_t data2);
// Renders `frames` stereo frames (interleaved float) while the sequencer sends its messages
// at their exact samples.
void MVRenderSong(MVSequencer* seq, MVSynth* synth, float* out, int frames);

// Sets the synth's output gain: 1 is its own level, 2 twice as loud.
void MVSynthSetGain(MVSynth* synth, double factor);

// ---- Song levels ----------------------------------------------------------------------------
// Every song is brought to one loudness whatever SoundFont plays it: its gain comes from the
// levels file beside it ("levels.txt" in the song's folder: lines SOUNDFONT BYTES SONG GAIN_DB,
// '#' starts a comment), measured over whole songs for the SoundFonts it names; a SoundFont it
// does not know is measured over each whole song when the song is first loaded.
constexpr double kMVTargetRmsDb = -24.0;   // the loudness every song is brought to (RMS, dBFS)
constexpr double kMVPeakCeilingDb = -3.5;  // no peak above this (dBFS), a little under -3 dB
constexpr double kMVMinGainDb = -24.0;     // gains are held within these bounds
constexpr double kMVMaxGainDb = 18.0;
constexpr int kMVMeasureRate = 22050;  // ... at this rate, which halves its cost
constexpr const char* kMVLevelsFile = "levels.txt";

// What names a SoundFont in the levels file: its file's own name (links followed) and size.
struct MVSoundFontId {
  char name[256];
  long long bytes;
};
void MVSoundFontIdentity(const char* soundfont_path, MVSoundFontId* id);
// The gain in dB the levels file at levels_path gives the song (by its file name) on that
// SoundFont: 1 and the gain, or 0 when the file or the line is missing.
int MVLookUpSongGain(const char* levels_path, const MVSoundFontId* id, const char* song_path,
                     double* gain_db);

// The same for the levels file beside the song (song_path's folder, kMVLevelsFile).
int MVLevelsFileGain(const char* song_path, const MVSoundFontId* id, double* gain_db);

struct MVLevel {
  double rms_db, peak_db;  // dBFS over both channels
};
// Plays the song from its start for `seconds` (at most its length) on the synth at gain 1 and
// measures the output. The synth is left silent at gain 1.
MVLevel MVMeasureSong(const MVSong* song, MVSynth* synth, int rate, double seconds);
// The gain in dB that brings a measured level to the target RMS, kept so that the peak stays
// under the ceiling; 0 for silence.
double MVGainForLevel(MVLevel level, double target_rms_db, double peak_ceiling_db);
// The gain in dB for a SoundFont the levels file does not know: one pass of the whole song
// measured on a synth made at kMVMeasureRate with that SoundFont.
double MVMeasuredGainDb(const MVSong* song, MVSynth* measure_synth);

// ---- Output format ----------------------------------------------------------------------
// Bytes of one frame in an SDL audio format with that many channels; 0 for a format the engine
// does not write (it writes signed 8, 16 and 32 bit, unsigned 8 bit and float, in native order).
int MVFrameBytes(uint16_t format, int channels);
// Writes stereo float frames in that format: values clipped to full scale, mono takes the mean
// of left and right, channels past the second are silent.
void MVStoreFrames(uint8_t* out, const float* in, int frames, uint16_t format, int channels);
