// The music notation: chord symbols, MML melody lines and the accompaniment styles.
#include <gtest/gtest.h>

#include "music_notes.h"

namespace {

// One row per symbol: root and bass are pitch classes 0..11 counted from C, and intervals are
// semitones above the root. For example, "G/B" gives root 7 with bass 11, and every other row has
// bass equal to root. The intervals of rejected rows are never read.
struct ChordCase {
  const char* symbol;
  bool ok;
  int root, bass;
  std::vector<int> intervals;
};

TEST(MusicNotation, ChordSymbols) {
  // An accidental moves the root one semitone and wraps around the octave, so "Cb" goes from 0
  // down to 11. The last four symbols must be refused: an unknown letter, an unknown suffix, an
  // empty string and an unknown slash bass.
  const ChordCase cases[] = {
      {"C", true, 0, 0, {0, 4, 7}},
      {"Am", true, 9, 9, {0, 3, 7}},
      {"F#m7", true, 6, 6, {0, 3, 7, 10}},
      {"Bb", true, 10, 10, {0, 4, 7}},
      {"G/B", true, 7, 11, {0, 4, 7}},
      {"Cmaj7", true, 0, 0, {0, 4, 7, 11}},
      {"Esus4", true, 4, 4, {0, 5, 7}},
      {"Bdim", true, 11, 11, {0, 3, 6}},
      {"Cb", true, 11, 11, {0, 4, 7}},
      {"H", false, 0, 0, {}},
      {"Cx", false, 0, 0, {}},
      {"", false, 0, 0, {}},
      {"C/Q", false, 0, 0, {}},
  };
  for (const ChordCase& c : cases) {
    Chord chord;
    // ASSERT stops at the first wrong verdict, and the streamed symbol names the failing row.
    // After a refusal nothing is said about the chord's fields, so they are skipped.
    ASSERT_EQ(ParseChord(c.symbol, &chord), c.ok) << c.symbol;
    if (!c.ok) continue;
    EXPECT_EQ(chord.root, c.root) << c.symbol;
    EXPECT_EQ(chord.bass, c.bass) << c.symbol;
    EXPECT_EQ(chord.intervals, c.intervals) << c.symbol;
  }
}

TEST(MusicNotation, MelodyTimingPitchAndRepeats) {
  std::vector<Note> notes;
  int length = 0;
  std::string error;
  // o4 c = middle C (60); l8 eighths; "." dotted; "^" ties; "[ ]2" repeats; r rests.
  ASSERT_TRUE(ParseMelody("o4 l8 c d+ e-4. r | [g]2 >c^8 <b-16 v50 a1", &notes, &length, &error))
      << error;
  // e is an eighth note in ticks, the default length set by "l8".
  const int e = kTicksPerQuarter / 2;
  std::vector<std::pair<int, int>> got;  // (tick, key)
  for (const Note& n : notes) got.push_back({n.tick, n.key});
  // Traced: c at 0 is key 60, and d+ at e is 62+1. Then e- at 2e is 64-1, dotted to 3e, and the
  // rest takes e. The bar line adds nothing, so g lands at 6e and its repeat at 7e. The tied >c
  // one octave up (72) starts at 8e and lasts 2e. <b- is 70 at 10e, then a1 (69) at 10e+e/2.
  std::vector<std::pair<int, int>> want = {
      {0, 60},     {e, 63},     {2 * e, 63},         {2 * e + 3 * e + e, 67},
      {7 * e, 67}, {8 * e, 72}, {8 * e + 2 * e, 70}, {8 * e + 2 * e + e / 2, 69}};
  EXPECT_EQ(got, want);
  // The total length is the start of the last note plus its whole note of 8e.
  EXPECT_EQ(length, 8 * e + 2 * e + e / 2 + 8 * e);
  EXPECT_EQ(notes.back().velocity, 50);
  EXPECT_LT(notes[5].length, 2 * e);  // a tied note sounds almost its whole length, with a gap
  EXPECT_GT(notes[5].length, 2 * e - e / 4);
}

TEST(MusicNotation, MelodyFaultsAreReported) {
  // Each bad line must both return false and leave a message in error.
  for (const char* bad : {"c7", "l7 c", "x", "[c d"}) {
    std::vector<Note> notes;
    int length = 0;
    std::string error;
    EXPECT_FALSE(ParseMelody(bad, &notes, &length, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(MusicNotation, StylesFollowTheChords) {
  Chord c, g;
  ASSERT_TRUE(ParseChord("C", &c));
  ASSERT_TRUE(ParseChord("G/B", &g));
  const int bar = 4 * kTicksPerQuarter;
  std::vector<TimedChord> chords = {{c, 0, bar}, {g, bar, bar}};
  std::vector<Note> walk;
  ASSERT_TRUE(GenerateStyle("bass-walk", 0, chords, &walk));
  ASSERT_EQ(walk.size(), 8u);
  std::vector<int> keys;
  for (const Note& n : walk) keys.push_back(n.key);
  // Root, fifth, octave, fifth; the slash chord walks from its bass note B.
  EXPECT_EQ(keys, (std::vector<int>{36, 43, 48, 43, 35, 42, 47, 42}));
  std::vector<Note> hold;
  ASSERT_TRUE(GenerateStyle("hold", 0, {{c, 0, bar}}, &hold));
  std::vector<int> pcs;
  for (const Note& n : hold) pcs.push_back(n.key % 12);
  std::sort(pcs.begin(), pcs.end());
  EXPECT_EQ(pcs, (std::vector<int>{0, 4, 7}));
  for (const Note& n : hold) EXPECT_LT(n.tick + n.length, bar);  // released before the next chord
  std::vector<Note> none;
  EXPECT_FALSE(GenerateStyle("polka", 0, chords, &none));
}

}  // namespace
