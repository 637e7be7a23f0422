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
};

int MVOpenDevice(int device, void* event);
int MVLoadMusic(const char* path);
int MVPlayMusic();
int MVStopMusic();

// The game's paths are not necessarily file-system paths: a converter set here turns
// each path given to MVLoadMusic into one (for example CP932 to UTF-8). None = as given.
void MVSetPathConverter(int (*convert)(const char* in, char* out, int out_size));
