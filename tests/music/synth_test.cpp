// Tests of the built-in synth: a rendered excerpt of a song is heard (its level is measured),
// a song without notes is silent, and stopping cuts every voice at once.
#include <gtest/gtest.h>
#include <math.h>

#include <vector>

#include "music/music.h"
#include "music/music_core.h"
#include "smf_writer.h"

namespace {

constexpr int kRate = 44100;

double Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0.0 : sqrt(sum / samples.size());
}

class SynthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char path[1024];
    if (!MVFindSoundFont(path, sizeof path)) GTEST_SKIP() << "no General MIDI SoundFont";
    synth = MVSynthCreate(path, kRate);
    ASSERT_NE(synth, nullptr);
  }
  void TearDown() override { MVSynthDelete(synth); }

  void Play(const std::vector<uint8_t>& file) {
    ASSERT_EQ(MVParseSong(file.data(), file.size(), &song), MV_OK);
    MVSeqStart(&seq, &song, kRate, MVSynthSink, synth);
  }
  std::vector<float> Render(int frames) {
    std::vector<float> out(2 * frames);
    MVRenderSong(&seq, synth, out.data(), frames);
    return out;
  }

  static MVSong song;
  MVSynth* synth = nullptr;
  MVSequencer seq = {};
};

MVSong SynthTest::song;

std::vector<uint8_t> Chords() {
  TrackWriter piano, drums;
  piano.NoteOn(0, 0, 60, 110).NoteOn(0, 0, 64, 110).NoteOn(0, 0, 67, 110);
  piano.NoteOff(480, 0, 60).NoteOff(0, 0, 64).NoteOff(0, 0, 67).End(0);
  drums.NoteOn(0, 9, 36, 120).NoteOff(240, 9, 36).NoteOn(0, 9, 38, 120).NoteOff(240, 9, 38).End(0);
  return BuildSmf(1, 480, {piano, drums});
}

TEST_F(SynthTest, RenderedSongIsHeard) {
  Play(Chords());
  std::vector<float> excerpt = Render(kRate / 4);
  EXPECT_GT(Rms(excerpt), 0.01);
}

TEST_F(SynthTest, SongWithoutNotesIsSilent) {
  TrackWriter t;
  t.Program(0, 0, 40).Cc(0, 0, 7, 127).End(960);
  Play(BuildSmf(0, 480, {t}));
  EXPECT_LT(Rms(Render(kRate / 4)), 1e-5);
}

// Stopping cuts every voice; only the room's reverb dies away, far below the music's level.
TEST_F(SynthTest, StopSilencesAtOnce) {
  Play(Chords());
  double playing = Rms(Render(kRate / 8));
  MVSeqStop(&seq, MVSynthSink, synth);
  Render(kRate / 10);
  EXPECT_LT(Rms(Render(kRate / 10)), 0.1 * playing);
}

}  // namespace
