// Tests of the sequencer stepped offline: message times on the sample clock under tempo changes,
// the merge order it sends, repeats at the loop point or the start, and start and stop messages.
#include <gtest/gtest.h>
#include <math.h>

#include <vector>

#include "music/music.h"
#include "music/music_core.h"
#include "smf_writer.h"

namespace {

constexpr int kRate = 44100;

struct Sent {
  int64_t sample;
  uint8_t status;
  uint8_t data1;
  uint8_t data2;
};

void Collect(void* user, int64_t sample, uint8_t status, uint8_t data1, uint8_t data2) {
  static_cast<std::vector<Sent>*>(user)->push_back({sample, status, data1, data2});
}

std::vector<Sent> Notes(const std::vector<Sent>& sent) {
  std::vector<Sent> notes;
  for (const Sent& s : sent) {
    uint8_t kind = s.status & 0xF0;
    if (kind == 0x80 || kind == 0x90) notes.push_back(s);
  }
  return notes;
}

class SequencerTest : public ::testing::Test {
 protected:
  void Load(const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(MVParseSong(bytes.data(), bytes.size(), &song), MV_OK);
  }
  void Start() {
    MVSeqStart(&seq, &song, kRate, Collect, &sent);
    sent.clear();  // the reset messages are checked on their own
  }
  // Steps in uneven blocks, as an audio callback would.
  void Run(int64_t frames) {
    int block = 1;
    while (frames > 0) {
      int n = static_cast<int>(std::min<int64_t>(frames, block));
      int64_t end = seq.clock + n;
      while (seq.clock < end) MVSeqStep(&seq, static_cast<int>(end - seq.clock), Collect, &sent);
      frames -= n;
      block = block * 3 % 1031 + 1;
    }
  }

  static MVSong song;
  MVSequencer seq = {};
  std::vector<Sent> sent;
};

MVSong SequencerTest::song;

// Song time of a tick under a tempo list, summed exactly in long double.
struct TempoAt {
  int64_t tick;
  uint32_t micros;
};

long double ExactSeconds(const std::vector<TempoAt>& tempos, int division, int64_t tick) {
  long double seconds = 0;
  int64_t at = 0;
  uint32_t micros = 500000;
  for (const TempoAt& t : tempos) {
    if (t.tick >= tick) break;
    seconds += (long double)(t.tick - at) * micros / (1e6L * division);
    at = t.tick;
    micros = t.micros;
  }
  return seconds + (long double)(tick - at) * micros / (1e6L * division);
}

TEST_F(SequencerTest, NotesAreSentWithinOneSampleOfTheirTimeUnderTempoChanges) {
  const int division = 96;
  const std::vector<TempoAt> tempos = {{0, 333333}, {197, 1234567}, {530, 71111}, {901, 600001}};
  TrackWriter conductor, notes, other;
  conductor.Tempo(0, 333333).Tempo(197, 1234567).Tempo(333, 71111).End(0);
  other.Tempo(901, 600001).End(0);  // a tempo change outside the first track counts too
  std::vector<int64_t> ticks;
  int64_t tick = 0;
  for (int i = 0; i < 60; ++i) {
    uint32_t delta = static_cast<uint32_t>(7 + (i * 13) % 41);
    notes.NoteOn(delta, i % 16, 40 + i % 40, 100);
    tick += delta;
    ticks.push_back(tick);
  }
  notes.End(1);
  Load(BuildSmf(1, division, {conductor, notes, other}));
  Start();
  Run(MVSecondsToSamples(song.end_seconds, kRate) - 1);
  std::vector<Sent> got = Notes(sent);
  ASSERT_EQ(got.size(), ticks.size());
  for (size_t i = 0; i < ticks.size(); ++i) {
    SCOPED_TRACE(i);
    long double exact = ExactSeconds(tempos, division, ticks[i]) * kRate;
    EXPECT_LE(fabsl((long double)got[i].sample - exact), 1.0L);
    EXPECT_EQ(got[i].data1, 40 + i % 40);
  }
}

TEST_F(SequencerTest, Format0AndFormat1SongsAreSentInTimeOrder) {
  TrackWriter single;
  single.NoteOn(0, 0, 60, 1).NoteOn(0, 1, 61, 1).NoteOn(96, 2, 62, 1).NoteOff(96, 0, 60).End(0);
  TrackWriter a, b, c;
  a.NoteOn(0, 0, 60, 1).NoteOff(192, 0, 60).End(0);
  b.NoteOn(0, 1, 61, 1).End(0);
  c.NoteOn(96, 2, 62, 1).End(0);
  const std::vector<uint8_t> files[] = {BuildSmf(0, 96, {single}), BuildSmf(1, 96, {a, b, c})};
  for (const std::vector<uint8_t>& file : files) {
    Load(file);
    Start();
    Run(kRate + 1);  // 192 ticks at 120 beats per minute take exactly one second
    std::vector<Sent> got = Notes(sent);
    ASSERT_GE(got.size(), 4u);
    const Sent expected[] = {
        {0, 0x90, 60, 1}, {0, 0x91, 61, 1}, {22050, 0x92, 62, 1}, {44100, 0x80, 60, 0}};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(got[i].sample, expected[i].sample);
      EXPECT_EQ(got[i].status, expected[i].status);
      EXPECT_EQ(got[i].data1, expected[i].data1);
    }
  }
}

// A song with a loop point at tick 300 (0.3 s) that changes tempo, volume and program after it.
// Ticks are 1 ms until tick 400, then 0.5 ms; the song ends at tick 600 (0.5 s).
std::vector<uint8_t> LoopSong() {
  TrackWriter conductor, lead, marker;
  conductor.Tempo(0, 500000).Tempo(400, 250000).End(200);
  lead.Program(0, 0, 5).Cc(0, 0, 7, 80).NoteOn(100, 0, 60, 100).NoteOff(100, 0, 60);
  lead.NoteOn(100, 0, 62, 100).Cc(50, 0, 7, 50).Program(0, 0, 9).NoteOff(150, 0, 62).End(0);
  marker.Cc(300, 3, kMVLoopController, 0).End(0);
  return BuildSmf(1, 500, {conductor, lead, marker});
}

TEST_F(SequencerTest, SongRepeatsFromItsLoopPointWithTheTempoAndStateItHadThere) {
  Load(LoopSong());
  Start();
  Run(22050 + 8820 * 2 + 10);
  std::vector<Sent> notes = Notes(sent);
  // First pass (60 on and off, 62 on and off), then the loop's passes of 0.2 s = 8820 samples.
  const int64_t expected[] = {4410,
                              8820,
                              13230,
                              19845,
                              22050,
                              22050 + 6615,
                              22050 + 8820,
                              22050 + 8820 + 6615,
                              22050 + 2 * 8820};
  ASSERT_EQ(notes.size(), 9u);
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(notes[i].sample, expected[i]) << i;
  EXPECT_EQ(notes[4].data1, 62);  // the note at the loop point, not the song's first note
  EXPECT_EQ(seq.loops, 3);
  // At each repeat: notes off everywhere, then volume and program back to the loop point's.
  std::vector<Sent> at_loop;
  for (const Sent& s : sent) {
    if (s.sample == 22050 && (s.status & 0xF0) != 0x90) at_loop.push_back(s);
  }
  int notes_off = 0;
  for (const Sent& s : at_loop) notes_off += s.status >= 0xB0 && s.status <= 0xBF && s.data1 == 123;
  EXPECT_EQ(notes_off, 16);
  bool volume = false, program = false;
  for (const Sent& s : at_loop) {
    volume |= s.status == 0xB0 && s.data1 == 7 && s.data2 == 80;
    program |= s.status == 0xC0 && s.data1 == 5;
  }
  EXPECT_TRUE(volume);
  EXPECT_TRUE(program);
  // Within each pass the song changes them again, and each repeat brings them back.
  int changed_in_second_pass = 0;
  for (const Sent& s : sent) {
    changed_in_second_pass += s.sample == 22050 + 2205 && s.status == 0xB0 && s.data2 == 50;
  }
  EXPECT_EQ(changed_in_second_pass, 1);
  EXPECT_EQ(seq.channels[0].cc[7], 80);
  EXPECT_EQ(seq.channels[0].program, 5);
}

TEST_F(SequencerTest, SongWithoutLoopPointRepeatsFromTheStartWithTheResetState) {
  TrackWriter t;
  t.Program(0, 2, 33).NoteOn(0, 2, 60, 100).NoteOff(480, 2, 60).End(480);  // 1 s long
  Load(BuildSmf(0, 480, {t}));
  Start();
  Run(3 * kRate + 1);
  std::vector<Sent> notes = Notes(sent);
  const int64_t expected[] = {0, 22050, 44100, 66150, 88200, 110250, 132300};
  ASSERT_EQ(notes.size(), 7u);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(notes[i].sample, expected[i]) << i;
  // At the repeat the program goes back to 0, then the song's first event sets it again.
  std::vector<uint8_t> programs;
  for (const Sent& s : sent) {
    if (s.sample == 44100 && s.status == 0xC2) programs.push_back(s.data1);
  }
  EXPECT_EQ(programs, (std::vector<uint8_t>{0, 33}));
}

TEST_F(SequencerTest, LoopThatTakesNoTimePlaysOnceAndStops) {
  TrackWriter t;
  t.NoteOn(0, 0, 60, 100).NoteOff(96, 0, 60).Cc(0, 0, kMVLoopController, 0).End(0);
  Load(BuildSmf(0, 96, {t}));
  Start();
  Run(5 * kRate);
  EXPECT_EQ(Notes(sent).size(), 2u);
  EXPECT_TRUE(seq.finished);
}

TEST_F(SequencerTest, SongEndingFarPastAnyClockDoesNotWrapAround) {
  TrackWriter t;
  t.Tempo(0, 0xFFFFFF).NoteOn(0, 0, 60, 100);
  for (int i = 0; i < 50000; ++i) t.Meta(0x0FFFFFFF, 0x01, {});
  t.End(0x0FFFFFFF);
  Load(BuildSmf(0, 1, {t}));
  Start();
  Run(10 * kRate);
  EXPECT_EQ(Notes(sent).size(), 1u);
  EXPECT_FALSE(seq.finished);
}

TEST_F(SequencerTest, EmptySongNeverHangs) {
  TrackWriter t;
  t.End(0);
  Load(BuildSmf(0, 96, {t}));
  Start();
  Run(kRate);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(seq.clock, kRate);
}

TEST_F(SequencerTest, StartResetsEveryChannelAndStopSilencesEveryChannel) {
  TrackWriter t;
  t.Cc(0, 4, 64, 127).Program(0, 4, 50).NoteOn(0, 4, 60, 100).End(960);
  Load(BuildSmf(0, 96, {t}));
  std::vector<Sent> reset;
  MVSeqStart(&seq, &song, kRate, Collect, &reset);
  for (int ch = 0; ch < kMVChannels; ++ch) {
    SCOPED_TRACE(ch);
    bool controllers = false, program = false, sound_off = false;
    for (const Sent& s : reset) {
      if (s.status == (0xB0 | ch)) controllers |= s.data1 == 121;
      if (s.status == (0xB0 | ch)) sound_off |= s.data1 == 120;
      if (s.status == (0xC0 | ch)) program |= s.data1 == 0;
    }
    EXPECT_TRUE(controllers && program && sound_off);
  }
  Run(1000);
  EXPECT_EQ(seq.channels[4].cc[64], 127);
  sent.clear();
  MVSeqStop(&seq, Collect, &sent);
  EXPECT_FALSE(seq.active);
  for (int ch = 0; ch < kMVChannels; ++ch) {
    SCOPED_TRACE(ch);
    int found = 0;
    for (const Sent& s : sent) {
      if (s.status != (0xB0 | ch)) continue;
      found |= (s.data1 == 64 && s.data2 == 0) ? 1 : s.data1 == 123 ? 2 : s.data1 == 120 ? 4 : 0;
    }
    EXPECT_EQ(found, 7);
  }
  EXPECT_EQ(seq.channels[4].cc[64], 0);
  sent.clear();
  Run(kRate);
  EXPECT_TRUE(sent.empty());
}

TEST_F(SequencerTest, ResetStateMatchesWhatTheResetMessagesLeave) {
  MVChannelState state[kMVChannels];
  MVResetState(state);
  for (int ch = 0; ch < kMVChannels; ++ch) {
    EXPECT_EQ(state[ch].cc[7], 100);
    EXPECT_EQ(state[ch].cc[10], 64);
    EXPECT_EQ(state[ch].cc[11], 127);
    EXPECT_EQ(state[ch].cc[64], 0);
    EXPECT_EQ(state[ch].program, 0);
    EXPECT_EQ(state[ch].bend, 8192);
  }
}

}  // namespace
