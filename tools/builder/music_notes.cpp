// Chord symbols, MML melody lines and generated accompaniment for the music builder.
#include "music_notes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

int PitchClass(char letter) {
  // The table covers only a..g. ParseChord checks the letter first, and MelodyParser calls this
  // only for a..g.
  static const int kClasses[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  return kClasses[std::tolower(letter) - 'a'];
}

// Chord tones from octave base up: a close voicing between base and base + 14.
std::vector<int> Voicing(const Chord& c, int base) {
  // Each tone takes the first key at or above base with its pitch class, so all keys fall in
  // base..base+11. For Am at base 60 this gives {60,64,69}. A ninth (interval 14) folds into the
  // same octave as a second.
  std::vector<int> keys;
  for (int iv : c.intervals) {
    int k = base + ((c.root + iv) % 12 - base % 12 + 12) % 12;
    keys.push_back(k);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

int BassKey(const Chord& c, int shift) {
  // Bass pitch classes 8..11 drop an octave, so before the shift the key is 32..43. For example, A
  // gives 45, which becomes 33.
  int k = 36 + c.bass;  // C2..B2
  if (k > 43) k -= 12;  // keep it between G1 and G2
  return k + shift * 12;
}

void Add(std::vector<Note>* notes, int tick, int len, int key, int vel) {
  // Key and velocity are clamped to MIDI ranges, but the length is passed through as given.
  notes->push_back(Note{tick, len, std::clamp(key, 0, 127), std::clamp(vel, 1, 127)});
}

void Arpeggio(const TimedChord& tc, int step, int shift, bool updown, std::vector<Note>* notes) {
  std::vector<int> keys = Voicing(tc.chord, 60 + shift * 12);
  std::vector<int> seq = keys;
  // The cycle is the voicing and then the same tones an octave up. Up-down appends the inner tones
  // in reverse, so the top and bottom are not repeated. A C triad at 60 gives 60 64 67 72 76 79 76
  // 72 67 64.
  for (int k : keys) seq.push_back(k + 12);
  if (updown)
    for (int i = static_cast<int>(seq.size()) - 2; i > 0; --i) seq.push_back(seq[i]);
  int i = 0;
  for (int t = 0; t < tc.length; t += step, ++i) {
    // Every fourth step from the chord's start gets the accent of 84.
    int vel = (t % (step * 4) == 0) ? 84 : 66;
    Add(notes, tc.tick + t, step - 10, seq[i % seq.size()], vel);
  }
}

}  // namespace

bool ParseChord(const std::string& s, Chord* out) {
  // The letter may be upper or lower case. A 'b' right after it is read as a flat, so "Bb" is B
  // flat.
  if (s.empty() || std::toupper(s[0]) < 'A' || std::toupper(s[0]) > 'G') return false;
  size_t i = 1;
  int root = PitchClass(s[0]);
  if (i < s.size() && (s[i] == '#' || s[i] == 'b')) root += s[i++] == '#' ? 1 : -1;
  std::string rest = s.substr(i), slash;
  size_t sl = rest.find('/');
  if (sl != std::string::npos) slash = rest.substr(sl + 1), rest = rest.substr(0, sl);
  Chord c;
  // Roots wrap around, so Cb becomes 11.
  c.root = (root + 12) % 12;
  if (rest == "")
    c.intervals = {0, 4, 7};
  else if (rest == "m")
    c.intervals = {0, 3, 7};
  else if (rest == "7")
    c.intervals = {0, 4, 7, 10};
  else if (rest == "m7")
    c.intervals = {0, 3, 7, 10};
  else if (rest == "maj7")
    c.intervals = {0, 4, 7, 11};
  else if (rest == "sus4")
    c.intervals = {0, 5, 7};
  else if (rest == "sus2")
    c.intervals = {0, 2, 7};
  else if (rest == "dim")
    c.intervals = {0, 3, 6};
  else if (rest == "add9")
    c.intervals = {0, 4, 7, 14};
  else if (rest == "m9")
    c.intervals = {0, 3, 7, 14};
  else if (rest == "5")
    c.intervals = {0, 7};
  else
    return false;
  c.bass = c.root;
  if (!slash.empty()) {
    Chord b;
    // The part after '/' is parsed as a full chord and only its root is used, so "G/B" sets bass
    // 11. If that part fails to parse, the whole symbol fails.
    if (!ParseChord(slash, &b)) return false;
    c.bass = b.root;
  }
  *out = c;
  return true;
}

namespace {

// It reads o (octave), > and <, v (velocity), l (default length), r (rest), notes a..g with +, #
// or - accidentals, and [ ... ]N repeats. Spaces, tabs and '|' are skipped. Octave, velocity and
// default length carry on through repeats, and tick counts the total length.
struct MelodyParser {
  const std::string& s;
  size_t i = 0;
  int octave = 4, deflen = kTicksPerQuarter / 2, velocity = 96, tick = 0;
  std::vector<Note>* notes = nullptr;
  std::string* error = nullptr;

  // Reads an unsigned decimal number at i, or returns fallback when no digit is there.
  int Number(int fallback) {
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return fallback;
    int v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
      v = v * 10 + (s[i++] - '0');
    return v;
  }
  // A note length: a divisor of the whole note, an optional dot; none = the default length.
  bool Length(int* ticks) {
    int div = Number(0);
    int t = deflen;
    if (div > 0) {
      // The divisor must divide a whole note of 1920 ticks: 4 gives 480 and 3 gives 640, while 7
      // fails. A divisor of 0 falls back to the default.
      if (kTicksPerQuarter * 4 % div != 0) return Err("bad length");
      t = kTicksPerQuarter * 4 / div;
    }
    // A dot adds half the length, so "8." is 360. Each '^' ties on another length, so "4^8" is
    // 720.
    if (i < s.size() && s[i] == '.') ++i, t += t / 2;
    while (i < s.size() && s[i] == '^') {
      ++i;
      int more = 0;
      if (!Length(&more)) return false;
      t += more;
    }
    *ticks = t;
    return true;
  }
  bool Err(const std::string& m) {
    *error = m + " at position " + std::to_string(i);
    return false;
  }
  bool Run(size_t end) {
    while (i < end) {
      char c = static_cast<char>(std::tolower(s[i]));
      if (c == ' ' || c == '|' || c == '\t') {
        ++i;
        continue;
      }
      if (c == '[') {
        // The body runs to the first ']' after the '['. The count after it defaults to 2, and 0
        // skips the body.
        size_t close = s.find(']', i);
        if (close == std::string::npos) return Err("[ without ]");
        size_t body = i + 1;
        i = close + 1;
        int times = Number(2);
        size_t after = i;
        for (int k = 0; k < times; ++k) {
          i = body;
          if (!Run(close)) return false;
        }
        i = after;
        continue;
      }
      ++i;
      if (c == 'o')
        octave = Number(octave);
      else if (c == '>')
        ++octave;
      else if (c == '<')
        --octave;
      else if (c == 'v')
        velocity = Number(velocity);
      else if (c == 'l') {
        int d = Number(8);
        if (d <= 0 || kTicksPerQuarter * 4 % d != 0) return Err("bad default length");
        deflen = kTicksPerQuarter * 4 / d;
      } else if (c == 'r') {
        int t = 0;
        if (!Length(&t)) return false;
        tick += t;
      } else if (c >= 'a' && c <= 'g') {
        // o4 c gives 60, and each '+' or '#' raises the key by one while each '-' lowers it.
        int key = (octave + 1) * 12 + PitchClass(c);
        while (i < s.size() && (s[i] == '+' || s[i] == '#' || s[i] == '-'))
          key += s[i++] == '-' ? -1 : 1;
        int t = 0;
        if (!Length(&t)) return false;
        // A note sounds for fifteen sixteenths of its length, so a quarter of 480 rings for 450
        // ticks.
        notes->push_back(Note{tick, t - t / 16, key, velocity});
        tick += t;
      } else {
        // Stepping back makes the reported position point at the unknown sign itself.
        --i;
        return Err(std::string("unknown sign '") + s[i] + "'");
      }
    }
    return true;
  }
};

}  // namespace

// Notes are appended to *notes with ticks counted from the melody's start. *length is the total
// time including rests and is set only on success, while *position is set only on failure.
bool ParseMelody(const std::string& text, std::vector<Note>* notes, int* length, std::string* error,
                 size_t* position) {
  MelodyParser p{text, 0, 4, kTicksPerQuarter / 2, 96, 0, notes, error};
  p.notes = notes;
  p.error = error;
  if (!p.Run(text.size())) {
    if (position) *position = std::min(p.i, text.size());
    return false;
  }
  *length = p.tick;
  return true;
}

bool GenerateStyle(const std::string& style, int shift, const std::vector<TimedChord>& chords,
                   std::vector<Note>* notes) {
  // One loop pass per chord; counters restart at each chord, and a louder velocity marks notes on
  // a quarter boundary.
  const int q = kTicksPerQuarter, e = q / 2, s16 = q / 4;
  for (const TimedChord& tc : chords) {
    int root = BassKey(tc.chord, shift);
    if (style == "hold") {
      // A length of tc.length - 20 can be negative for very short chords; PartEvents later raises
      // any length below 10 to 10.
      for (int k : Voicing(tc.chord, 55 + shift * 12)) Add(notes, tc.tick, tc.length - 20, k, 62);
    } else if (style == "bass-root") {
      Add(notes, tc.tick, tc.length - 30, root, 96);
    } else if (style == "bass-eighth") {
      for (int t = 0; t < tc.length; t += e) Add(notes, tc.tick + t, e - 40, root, t % q ? 76 : 98);
    } else if (style == "bass-drive") {
      for (int t = 0, n = 0; t < tc.length; t += e, ++n)
        Add(notes, tc.tick + t, e - 40, root + (n % 4 == 2 ? 12 : 0), t % q ? 80 : 100);
    } else if (style == "bass-walk") {
      // Root, fifth, octave and fifth, one per quarter.
      static const int kSteps[4] = {0, 7, 12, 7};
      for (int t = 0, n = 0; t < tc.length; t += q, ++n)
        Add(notes, tc.tick + t, q - 40, root + kSteps[n % 4], 92);
    } else if (style == "bass-pulse") {
      // A dotted quarter, an eighth and a half repeat. The eighth plays the fifth, and each note
      // is cut to the chord's end.
      int pattern[3] = {q + e, e, 2 * q};
      for (int t = 0, n = 0; t < tc.length; t += pattern[n % 3], ++n)
        Add(notes, tc.tick + t, std::min(pattern[n % 3], tc.length - t) - 40,
            root + (n % 3 == 1 ? 7 : 0), 94);
    } else if (style == "arp-up8") {
      Arpeggio(tc, e, shift, false, notes);
    } else if (style == "arp-up16") {
      Arpeggio(tc, s16, shift, false, notes);
    } else if (style == "arp-updown16") {
      Arpeggio(tc, s16, shift, true, notes);
    } else if (style == "stab") {
      // Chords fall on the off-beat eighths, each 180 ticks long.
      for (int t = e; t < tc.length; t += q)
        for (int k : Voicing(tc.chord, 60 + shift * 12)) Add(notes, tc.tick + t, e - 60, k, 70);
    } else if (style == "pluck") {
      std::vector<int> keys = Voicing(tc.chord, 60 + shift * 12);
      // Chord tones are cycled one per quarter, and every fourth one is an octave up.
      for (int t = 0, n = 0; t < tc.length; t += q, ++n)
        Add(notes, tc.tick + t, q - 60, keys[n % keys.size()] + (n % 4 == 3 ? 12 : 0), 72);
    } else {
      // The first chord already rejects an unknown style, so nothing is added for it.
      return false;
    }
  }
  return true;
}
