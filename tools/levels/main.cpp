// awdn-levels: plays every song of a data folder's bgm/ through each SoundFont given, whole and
// as the game plays it, and prints the levels file: per SoundFont and song the gain in dB that
// brings the song to the common loudness with its peaks under the ceiling.
//   awdn-levels --bgm build/game/data/bgm --soundfont A.sf2 [--soundfont B.sf2 ...]
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "music/music.h"
#include "music/music_core.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRate = 44100;

MVSong song;  // large: kept out of the stack
uint8_t buffer[kMVMaxFileBytes];

std::vector<fs::path> Songs(const fs::path& folder) {
  std::vector<fs::path> songs;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.path().extension() == ".mid") songs.push_back(entry.path());
  std::sort(songs.begin(), songs.end());
  return songs;
}

// Prints the lines of one SoundFont; false when it does not load.
bool LevelSoundFont(const char* soundfont, const std::vector<fs::path>& songs) {
  MVSynth* synth = MVSynthCreate(soundfont, kRate);
  if (!synth) {
    fprintf(stderr, "%s: the SoundFont does not load\n", soundfont);
    return false;
  }
  MVSoundFontId id;
  MVSoundFontIdentity(soundfont, &id);
  printf("# %s\n", id.name);
  for (const fs::path& path : songs) {
    if (MVReadSongFile(path.c_str(), buffer, sizeof buffer, &song) != MV_OK) {
      fprintf(stderr, "%s: not a song the engine reads\n", path.c_str());
      continue;
    }
    MVLevel level = MVMeasureSong(&song, synth, kRate, song.end_seconds);
    double gain = MVGainForLevel(level, kMVTargetRmsDb, kMVPeakCeilingDb);
    printf("%s %lld %s %.2f\n", id.name, id.bytes, path.filename().c_str(), gain);
    fprintf(stderr,
            "%-16s %-24s RMS %6.2f peak %6.2f dBFS, gain %+6.2f dB -> RMS %6.2f peak %6.2f\n",
            id.name, path.filename().c_str(), level.rms_db, level.peak_db, gain,
            level.rms_db + gain, level.peak_db + gain);
  }
  MVSynthDelete(synth);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* bgm = nullptr;
  std::vector<const char*> soundfonts;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (strcmp(argv[i], "--bgm") == 0) bgm = argv[i + 1];
    if (strcmp(argv[i], "--soundfont") == 0) soundfonts.push_back(argv[i + 1]);
  }
  if (!bgm || soundfonts.empty()) {
    fprintf(stderr, "usage: awdn-levels --bgm <data/bgm> --soundfont <file.sf2> [...]\n");
    return 2;
  }
  std::vector<fs::path> songs = Songs(bgm);
  if (songs.empty()) {
    fprintf(stderr, "%s: no .mid files\n", bgm);
    return 1;
  }
  printf("# The songs' gains per SoundFont, in dB: SOUNDFONT BYTES SONG GAIN_DB. Made by\n");
  printf("# awdn-levels (tools/levels) from whole songs; the music engine measures each song at\n");
  printf("# its first load for a SoundFont not named here.\n");
  int failed = 0;
  for (const char* soundfont : soundfonts) failed += !LevelSoundFont(soundfont, songs);
  return failed ? 1 : 0;
}
