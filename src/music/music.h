// Our MIDI engine: plays one Standard MIDI File at a time, repeating it until stopped,
// through a built-in synth mixed into the audio output. Knows nothing of the game.
#pragma once

// Results of the four calls.
enum MVResult {
  MV_OK = 0,
  MV_ERR_ALREADY_OPEN = 30,
  MV_ERR_NOT_OPEN = 31,
  MV_ERR_NO_OUTPUT = 32,
  MV_ERR_BAD_DEVICE = 33,
  MV_ERR_OPEN_FAILED = 34,
  MV_ERR_PLAYING = 40,
  MV_ERR_NOT_PLAYING = 41,
  MV_ERR_NO_SONG = 48,
  // Why MVLoadMusic could not read a file. The song is then unloaded.
  MV_ERR_FILE_BAD_PATH = 60,    // no path, or the path converter refused it
  MV_ERR_FILE_OPEN = 61,        // the file cannot be opened or read
  MV_ERR_FILE_EMPTY = 62,       // the file holds no bytes
  MV_ERR_FILE_NOT_SMF = 63,     // no "MThd" header chunk at its start
  MV_ERR_FILE_BAD_HEADER = 64,  // header chunk too short, no tracks, or division 0
  MV_ERR_FILE_FORMAT = 65,      // format 2 or an unknown format
  MV_ERR_FILE_SMPTE = 66,       // SMPTE time division
  MV_ERR_FILE_TRUNCATED = 67,   // a chunk, event or track missing past the end of the data
  MV_ERR_FILE_BAD_EVENT = 68,   // bad delta time, data byte without status, unknown status
  MV_ERR_FILE_TOO_LARGE = 69,   // more bytes, events or tempo changes than the engine holds
};

// Device -1 (and 0, the same) is the built-in synth; the event is not used: the device opens
// at once.
int MVOpenDevice(int device, void* event);
int MVLoadMusic(const char* path);
int MVPlayMusic();
int MVStopMusic();

// The game's paths are not necessarily file-system paths: a converter set here turns
// each path given to MVLoadMusic into one (for example CP932 to UTF-8). None = as given.
// The converter returns the bytes written, or a negative number when the path cannot convert.
// Whether the engine may open an audio output at all. A program running without sound (for
// example headless) turns it off, and MVOpenDevice then answers that no output exists.
void MVSetOutputAllowed(bool allowed);

void MVSetPathConverter(int (*convert)(const char* in, char* out, int out_size));

// Why the last MVOpenDevice opened no device, in words for a log line ("" after a success).
const char* MVOpenDeviceProblem();
// Reads and checks a file as MVLoadMusic would, without loading it: MV_OK or a file error.
// Only while no device is open (MV_ERR_ALREADY_OPEN otherwise), so that a run without sound
// can still tell a broken file from a good one.
int MVCheckMusic(const char* path);
// A result number in words ("not a Standard MIDI File", ...).
const char* MVResultText(int result);

// Closes the device (back to "no device"): unhooks the output, frees the synth, and closes the
// audio output if the engine opened it itself.
void MVCloseDevice();
// Output sample rate of the open device (0 when none).
int MVDeviceSampleRate();
// Renders the open device's next frames (interleaved stereo float) as its audio hook would.
// For tests and measurements. Returns the frames rendered (0 when no device is open).
int MVRenderDevice(float* out, int frames);
