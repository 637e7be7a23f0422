// Song levels: one loudness for every song whatever SoundFont plays it. A song's gain comes from
// the levels file beside it (measured over whole songs, one line per SoundFont and song), or,
// for a SoundFont the file does not know, from a measure of the whole song through that
// SoundFont when it is first loaded.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>

#include "music/music_core.h"

namespace {

constexpr int kLineBytes = 512;
constexpr int kMeasureBlock = 1024;

double Db(double x) {
  return 20.0 * log10(std::max(x, 1e-9));
}

// The part of a path after its last slash.
const char* BaseName(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// Reads one line of the levels file: SOUNDFONT BYTES SONG GAIN_DB. False for a comment, a
// blank line or a line that does not hold the four fields.
bool ParseLevelLine(const char* line, char* soundfont, char* song, long long* bytes,
                    double* gain_db) {
  while (*line == ' ' || *line == '\t') ++line;
  if (*line == '#' || *line == '\0' || *line == '\n') return false;
  char tail[8];
  int n = sscanf(line, "%255s %lld %255s %lf %7s", soundfont, bytes, song, gain_db, tail);
  return n == 4 && isfinite(*gain_db);
}

}  // namespace

void MVSoundFontIdentity(const char* soundfont_path, MVSoundFontId* id) {
  memset(id, 0, sizeof *id);
  if (!soundfont_path) return;
  // The name of the file itself: default-GM.sf2 is a link to the SoundFont it stands for.
  char* real = realpath(soundfont_path, nullptr);
  snprintf(id->name, sizeof id->name, "%s", BaseName(real ? real : soundfont_path));
  struct stat info;
  if (stat(real ? real : soundfont_path, &info) == 0) id->bytes = info.st_size;
  free(real);
}

int MVLookUpSongGain(const char* levels_path, const MVSoundFontId* id, const char* song_path,
                     double* gain_db) {
  if (!levels_path || !id || !song_path || id->name[0] == '\0') return 0;
  FILE* file = fopen(levels_path, "r");
  if (!file) return 0;
  const char* song_name = BaseName(song_path);
  char line[kLineBytes], soundfont[256], song[256];
  int found = 0;
  while (!found && fgets(line, sizeof line, file)) {
    long long bytes = 0;
    double db = 0;
    if (!ParseLevelLine(line, soundfont, song, &bytes, &db)) continue;
    if (bytes != id->bytes || strcmp(soundfont, id->name) != 0 || strcmp(song, song_name) != 0)
      continue;
    *gain_db = std::clamp(db, kMVMinGainDb, kMVMaxGainDb);
    found = 1;
  }
  fclose(file);
  return found;
}

MVLevel MVMeasureSong(const MVSong* song, MVSynth* synth, int rate, double seconds) {
  static MVSequencer seq;
  static float block[2 * kMeasureBlock];
  MVLevel level{-200, -200};
  if (!song || !synth || rate <= 0) return level;
  MVSynthSetGain(synth, 1.0);
  MVSeqStart(&seq, song, rate, MVSynthSink, synth);
  const int64_t total = MVSecondsToSamples(std::min(seconds, song->end_seconds), rate);
  double squares = 0, peak = 0;
  for (int64_t done = 0; done < total; done += kMeasureBlock) {
    const int n = static_cast<int>(std::min<int64_t>(kMeasureBlock, total - done));
    MVRenderSong(&seq, synth, block, n);
    for (int i = 0; i < 2 * n; ++i) {
      squares += static_cast<double>(block[i]) * block[i];
      peak = std::max(peak, fabs(static_cast<double>(block[i])));
    }
  }
  MVSeqStop(&seq, MVSynthSink, synth);
  MVRenderSong(&seq, synth, block, kMeasureBlock);  // lets the silenced voices go
  if (total > 0) {
    level.rms_db = Db(sqrt(squares / (2.0 * static_cast<double>(total))));
    level.peak_db = Db(peak);
  }
  return level;
}

int MVLevelsFileGain(const char* song_path, const MVSoundFontId* id, double* gain_db) {
  if (!song_path) return 0;
  const char* name = BaseName(song_path);
  char levels[4096];
  int folder = static_cast<int>(name - song_path);
  if (snprintf(levels, sizeof levels, "%.*s%s", folder, song_path, kMVLevelsFile) >=
      static_cast<int>(sizeof levels))
    return 0;
  return MVLookUpSongGain(levels, id, song_path, gain_db);
}

double MVMeasuredGainDb(const MVSong* song, MVSynth* measure_synth) {
  MVLevel level = MVMeasureSong(song, measure_synth, kMVMeasureRate, song ? song->end_seconds : 0);
  return MVGainForLevel(level, kMVTargetRmsDb, kMVPeakCeilingDb);
}

double MVGainForLevel(MVLevel level, double target_rms_db, double peak_ceiling_db) {
  if (level.rms_db <= -100) return 0;  // silence: leave the song as it is
  double gain = std::min(target_rms_db - level.rms_db, peak_ceiling_db - level.peak_db);
  return std::clamp(gain, kMVMinGainDb, kMVMaxGainDb);
}
