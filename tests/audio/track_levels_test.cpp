// The seven tracks of the built data folder rendered through our music engine, as the game
// plays them: one pass of each from its start to its end. They share one loudness and keep
// their peaks 3 dB under full scale, so the effects have room over any of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "music/music.h"
#include "music/music_core.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr int kBlock = 1024;
constexpr double kLoudnessWindowDb = 1.5;  // loudest minus quietest track, RMS
constexpr double kPeakCeilingDb = -3.0;

struct Level {
  std::string name;
  double rms_db, peak_db;
};

double Db(double x) {
  return 20.0 * std::log10(std::max(x, 1e-9));
}

MVSong song;  // large: kept out of the stack

// One pass of the song, from its start to its end, through a fresh synth.
Level Measure(const fs::path& file, const char* soundfont) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  Level level{file.filename().string(), -200, -200};
  if (MVParseSong(bytes.data(), bytes.size(), &song) != MV_OK) return level;
  MVSynth* synth = MVSynthCreate(soundfont, kRate);
  if (synth == nullptr) return level;
  MVSequencer seq{};
  MVSeqStart(&seq, &song, kRate, MVSynthSink, synth);
  const int64_t total = MVSecondsToSamples(song.end_seconds, kRate);
  std::vector<float> block(2 * kBlock);
  double squares = 0, peak = 0;
  for (int64_t done = 0; done < total; done += kBlock) {
    const int n = static_cast<int>(std::min<int64_t>(kBlock, total - done));
    MVRenderSong(&seq, synth, block.data(), n);
    for (int i = 0; i < 2 * n; ++i) {
      squares += static_cast<double>(block[i]) * block[i];
      peak = std::max(peak, std::fabs(static_cast<double>(block[i])));
    }
  }
  MVSeqStop(&seq, MVSynthSink, synth);
  MVSynthDelete(synth);
  level.rms_db = Db(std::sqrt(squares / std::max<double>(1, 2.0 * total)));
  level.peak_db = Db(peak);
  return level;
}

TEST(TrackLevels, AllTracksShareOneLoudnessWithPeaksThreeDbUnderFullScale) {
  char soundfont[1024];
  if (!MVFindSoundFont(soundfont, sizeof soundfont)) GTEST_SKIP() << "no General MIDI SoundFont";
  const fs::path bgm = fs::path(AWDN_BINARY_DIR) / "game" / "data" / "bgm";
  ASSERT_TRUE(fs::exists(bgm)) << "no built data folder (scripts/make-data.sh builds it)";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(bgm))
    if (entry.path().extension() == ".mid") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 7u);
  std::vector<Level> levels;
  for (const fs::path& f : files) levels.push_back(Measure(f, soundfont));
  double loudest = -200, quietest = 0;
  for (const Level& l : levels) {
    std::printf("%-24s RMS %6.1f dBFS  peak %6.1f dBFS\n", l.name.c_str(), l.rms_db, l.peak_db);
    loudest = std::max(loudest, l.rms_db);
    quietest = std::min(quietest, l.rms_db);
    EXPECT_LE(l.peak_db, kPeakCeilingDb) << l.name;
    EXPECT_GT(l.rms_db, -40.0) << l.name << " is nearly silent";
  }
  EXPECT_LE(loudest - quietest, kLoudnessWindowDb);
}

}  // namespace
