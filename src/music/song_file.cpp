// Reading a Standard MIDI File from disk into a song: the engine's loads and offline tools
// (the data checker) share it, so both accept and refuse the same files.
#include <stdio.h>

#include "music/music.h"
#include "music/music_core.h"

int MVReadSongFile(const char* path, uint8_t* buffer, size_t capacity, MVSong* song) {
  if (!path) return MV_ERR_FILE_BAD_PATH;
  FILE* file = fopen(path, "rb");
  if (!file) return MV_ERR_FILE_OPEN;
  size_t count = fread(buffer, 1, capacity, file);
  bool more = count == capacity && fgetc(file) != EOF;
  bool failed = ferror(file) != 0;
  fclose(file);
  if (failed) return MV_ERR_FILE_OPEN;
  if (more) return MV_ERR_FILE_TOO_LARGE;
  return MVParseSong(buffer, count, song);
}
