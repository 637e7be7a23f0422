// The music notation of content/music/*.song turned into timed notes: chord symbols, melody
// lines in an MML-like notation, and the accompaniment styles generated from chords.
#pragma once

#include <string>
#include <vector>

constexpr int kTicksPerQuarter = 480;

struct Note {
  int tick, length, key, velocity;
};

struct Chord {
  int root = 0;                // pitch class 0..11
  int bass = 0;                // pitch class of the bass (slash chords), else the root
  std::vector<int> intervals;  // semitones above the root
};

// A chord of the progression, placed in time.
struct TimedChord {
  Chord chord;
  int tick, length;
};

// Parses a chord symbol such as "Am", "F#m7", "Bb", "Csus4", "G/B", "Cmaj7", "Bdim", "Cadd9".
bool ParseChord(const std::string& symbol, Chord* out);
// Parses an MML line starting at tick 0: o (octave), < >, l (default length), v (velocity),
// notes a..g with + # - accidentals, length and dot, ^ (extend), r (rest), [ ... ]n repeats;
// "|" and blanks are ignored. Returns false with a message on a fault, and the byte of the text
// where it was found in `position` when given.
bool ParseMelody(const std::string& text, std::vector<Note>* notes, int* length, std::string* error,
                 size_t* position = nullptr);
// Accompaniment from the chords of a section: style is one of hold, bass-root, bass-eighth,
// bass-walk, bass-drive, bass-pulse, arp-up8, arp-up16, arp-updown16, stab, pluck.
bool GenerateStyle(const std::string& style, int octave_shift,
                   const std::vector<TimedChord>& chords, std::vector<Note>* notes);
