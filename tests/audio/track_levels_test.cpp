// The seven tracks of the built data folder rendered through our music engine, as the game
// plays them: one pass of each from its start to its end at the gain the engine gives it. They
// share one loudness and keep their peaks 3 dB under full scale, so the effects have room over
// any of them, whichever General MIDI SoundFont is installed: each one the levels file names
// (by its gains there) and any other (by the engine's measure of each song at its first load).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// The SoundFonts a player may have: Debian's two General MIDI ones, and a modder's.
const char* const kSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2",
};

struct Level {
  std::string name;
  double rms_db, peak_db;
};

double Db(double x) {
  return 20.0 * std::log10(std::max(x, 1e-9));
}

MVSong song;  // large: kept out of the stack

bool ReadSong(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return MVParseSong(bytes.data(), bytes.size(), &song) == MV_OK;
}

// One pass of the song, from its start to its end, through the synth at the gain in dB.
Level Render(const fs::path& file, MVSynth* synth, double gain_db) {
  Level level{file.filename().string(), -200, -200};
  MVSynthSetGain(synth, std::pow(10.0, gain_db / 20.0));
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
  MVRenderSong(&seq, synth, block.data(), kBlock);  // lets the silenced voices go
  level.rms_db = Db(std::sqrt(squares / std::max<double>(1, 2.0 * total)));
  level.peak_db = Db(peak);
  return level;
}

std::vector<fs::path> Songs() {
  const fs::path bgm = fs::path(AWDN_BINARY_DIR) / "game" / "data" / "bgm";
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(bgm, error))
    if (entry.path().extension() == ".mid") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Every SoundFont of the list that is installed, the one AWDN_SOUNDFONT names, and the one the
// game would find; each once (default-GM.sf2 is a link to one of the others).
std::vector<std::string> InstalledSoundFonts() {
  std::vector<std::string> found;
  std::vector<std::string> names;
  auto add = [&](const std::string& path) {
    MVSoundFontId id;
    MVSoundFontIdentity(path.c_str(), &id);
    if (id.bytes == 0) return;
    std::string key = std::string(id.name) + " " + std::to_string(id.bytes);
    if (std::find(names.begin(), names.end(), key) != names.end()) return;
    names.push_back(key);
    found.push_back(path);
  };
  for (const char* path : kSoundFonts) add(path);
  char path[1024];
  if (MVFindSoundFont(path, sizeof path)) add(path);
  return found;
}

void ExpectOneLoudness(const std::vector<Level>& levels, const std::string& what) {
  double loudest = -200, quietest = 0;
  for (const Level& l : levels) {
    std::printf("%-40s %-24s RMS %6.1f dBFS  peak %6.1f dBFS\n", what.c_str(), l.name.c_str(),
                l.rms_db, l.peak_db);
    loudest = std::max(loudest, l.rms_db);
    quietest = std::min(quietest, l.rms_db);
    EXPECT_LE(l.peak_db, kPeakCeilingDb) << what << ": " << l.name;
    EXPECT_GT(l.rms_db, -40.0) << what << ": " << l.name << " is nearly silent";
  }
  EXPECT_LE(loudest - quietest, kLoudnessWindowDb) << what;
}

class TrackLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    soundfonts_ = InstalledSoundFonts();
    if (soundfonts_.empty()) GTEST_SKIP() << "no General MIDI SoundFont";
    songs_ = Songs();
    ASSERT_GE(songs_.size(), 7u) << "no built data folder (scripts/make-data.sh builds it)";
  }
  std::vector<std::string> soundfonts_;
  std::vector<fs::path> songs_;
};

// The gains the engine plays each song at: the levels file's for the SoundFonts it names.
// A SoundFont installed here that the file does not name fails: the file is out of date.
TEST_F(TrackLevels, EachInstalledSoundFontPlaysAllTracksAtOneLoudness) {
  for (const std::string& soundfont : soundfonts_) {
    MVSynth* synth = MVSynthCreate(soundfont.c_str(), kRate);
    ASSERT_NE(synth, nullptr) << soundfont;
    MVSoundFontId id;
    MVSoundFontIdentity(soundfont.c_str(), &id);
    std::vector<Level> levels;
    for (const fs::path& f : songs_) {
      ASSERT_TRUE(ReadSong(f)) << f;
      double gain_db = 0;
      EXPECT_TRUE(MVLevelsFileGain(f.c_str(), &id, &gain_db))
          << soundfont << " is not in data/bgm/" << kMVLevelsFile << " for " << f.filename()
          << " (tools/levels measures it)";
      levels.push_back(Render(f, synth, gain_db));
    }
    MVSynthDelete(synth);
    ExpectOneLoudness(levels, soundfont);
  }
}

// A SoundFont the levels file does not name (a modder's): the engine measures each song when it
// first loads it. Checked with each installed SoundFont taken as an unknown one.
TEST_F(TrackLevels, AnUnknownSoundFontIsMeasuredAtLoadToTheSameStandard) {
  for (const std::string& soundfont : soundfonts_) {
    MVSynth* synth = MVSynthCreate(soundfont.c_str(), kRate);
    MVSynth* measure = MVSynthCreate(soundfont.c_str(), kMVMeasureRate);
    ASSERT_NE(synth, nullptr) << soundfont;
    ASSERT_NE(measure, nullptr) << soundfont;
    std::vector<Level> levels;
    for (const fs::path& f : songs_) {
      ASSERT_TRUE(ReadSong(f)) << f;
      levels.push_back(Render(f, synth, MVMeasuredGainDb(&song, measure)));
    }
    MVSynthDelete(measure);
    MVSynthDelete(synth);
    ExpectOneLoudness(levels, soundfont + " (measured at load)");
  }
}

// The levels file: a line counts only for the same SoundFont name and size and song name;
// gains are held within the engine's bounds; comments, blank and broken lines are skipped.
TEST(LevelsFile, LooksUpOnlyTheMatchingLineAndSkipsBrokenOnes) {
  const fs::path folder = fs::temp_directory_path() / "awdn_levels_test";
  fs::create_directories(folder);
  {
    std::ofstream out(folder / kMVLevelsFile);
    out << "# comment\n\nFont.sf2 100 Song.mid\n"
        << "Font.sf2 100 Song.mid nan\n"
        << "Font.sf2 999 Song.mid 5.5\n"
        << "Font.sf2 100 Other.mid 4\n"
        << "Font.sf2 100 Song.mid -2.25\n"
        << "Font.sf2 100 Loud.mid 80\n";
  }
  MVSoundFontId id{};
  std::snprintf(id.name, sizeof id.name, "Font.sf2");
  id.bytes = 100;
  struct Case {
    const char* song;
    int found;
    double gain_db;
  } cases[] = {{"Song.mid", 1, -2.25},
               {"Other.mid", 1, 4},
               {"Loud.mid", 1, kMVMaxGainDb},
               {"None.mid", 0, 0}};
  for (const Case& c : cases) {
    double gain = 0;
    const std::string path = (folder / c.song).string();
    EXPECT_EQ(MVLevelsFileGain(path.c_str(), &id, &gain), c.found) << c.song;
    if (c.found) {
      EXPECT_DOUBLE_EQ(gain, c.gain_db) << c.song;
    }
  }
  id.bytes = 101;
  double gain = 0;
  EXPECT_EQ(MVLevelsFileGain((folder / "Song.mid").c_str(), &id, &gain), 0);
  fs::remove_all(folder);
  EXPECT_EQ(MVLevelsFileGain((folder / "Song.mid").c_str(), &id, &gain), 0);
}

TEST(LevelsFile, GainKeepsPeaksUnderTheCeiling) {
  struct Case {
    MVLevel level;
    double gain_db;
  } cases[] = {
      {{-30, -20}, 6},                    // brought up to the target
      {{-18, -1}, -6},                    // brought down
      {{-30, -6}, kMVPeakCeilingDb + 6},  // held by its peak
      {{-250, -250}, 0},                  // silence is left alone
      {{-90, -80}, kMVMaxGainDb},         // held by the bounds
  };
  for (const Case& c : cases)
    EXPECT_NEAR(MVGainForLevel(c.level, -24, kMVPeakCeilingDb), c.gain_db, 1e-9)
        << c.level.rms_db << " " << c.level.peak_db;
}

}  // namespace
