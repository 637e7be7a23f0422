// Music: each content/music/*.song becomes a Standard MIDI File (format 1, 480 ticks per
// quarter, General MIDI) in data/bgm, with a control change 111 at its loop point. A song names
// its parts (channel, instrument, mix), drum patterns, chord progressions and melody lines,
// then sections that say what every part plays, and the form (the order of the sections).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "builder.h"
#include "music_notes.h"

namespace {

// SmfBytes writes this controller as a control change on the first channel at loop_tick in the
// conductor track, so a player can find where the repeat starts.
constexpr int kLoopController = 111;

// channel and program are kept zero-based because ParsePart subtracts one from the written values.
// ApplyGain rescales volume before Arrange runs. notes gathers absolute ticks from every section
// that uses the part, one copy each time the section appears in the form.
struct Part {
  std::string name;
  int channel = 0, program = 0, volume = 100, pan = 64, reverb = 40, chorus = 0;
  std::vector<Note> notes;
};

// Each lane holds a drum key from DrumKey and a step string. PlayDrums checks that the string is
// meter * 4 characters long only when the pattern is played, not when it is read.
struct DrumPattern {
  std::vector<std::pair<int, std::string>> lanes;  // drum key, step string
};

// A line of a section: the part name and its style tokens, and "file:line" of it.
struct SongLine {
  std::vector<Token> tok;
  std::string where;
};

// chords names a progression that gives the section its length. lines are played in order at the
// section's start tick. where and chords_where place error messages.
struct Section {
  std::string chords;
  std::vector<SongLine> lines;
  std::string where, chords_where;
};

// A melody line: its notation and where that starts in the source.
struct Melody {
  std::string text;
  std::string where;
  // The source column where text begins, so a parser position p maps to column + p.
  int column = 1;
};

struct Song {
  std::string file, where;
  // tempo_where is also set by a meter line, so the tempo/meter range error points at whichever of
  // the two came last.
  std::string tempo_where, gain_where, form_where;  // "file:line:column" of those settings
  int tempo = 120, meter = 4;
  double gain_db = 0;  // the whole song's level, applied to every part's volume
  std::vector<Part> parts;
  std::map<std::string, DrumPattern> drums;
  std::map<std::string, std::vector<std::vector<std::string>>> progressions;
  std::map<std::string, Melody> melodies;
  std::map<std::string, Section> sections;
  std::vector<Token> form;
  // loop_tick stays -1 until Arrange meets the word loop in the form, and Arrange fails if it is
  // still negative. end_tick is the total length and the point where every track ends.
  int loop_tick = -1, end_tick = 0;
};

// Returns -1 for an unknown lane name, which ReadSongLine turns into an error.
int DrumKey(const std::string& lane) {
  static const std::map<std::string, int> kKeys = {
      {"kick", 36}, {"snare", 38}, {"rim", 37},   {"clap", 39},    {"hat", 42},
      {"open", 46}, {"pedal", 44}, {"crash", 49}, {"ride", 51},    {"tom1", 50},
      {"tom2", 47}, {"tom3", 43},  {"tamb", 54},  {"cowbell", 56}, {"shaker", 70}};
  auto it = kKeys.find(lane);
  return it == kKeys.end() ? -1 : it->second;
}

// A linear search that returns the first match, so with two parts of the same name the later one
// never receives notes.
Part* FindPart(Song& song, const std::string& name) {
  for (Part& p : song.parts)
    if (p.name == name) return &p;
  return nullptr;
}

void ParsePart(Song& song, const std::vector<Token>& t, const std::string& where) {
  // t[0] is the word part and always exists, since ReadSongLine only sees lines with tokens.
  if (t.size() < 2) Fail(At(where, t[0]), "part NAME ch=.. prog=.. [vol= pan= rev= cho=]");
  Part p;
  p.name = t[1];
  for (size_t k = 2; k < t.size(); ++k) {
    size_t eq = t[k].find('=');
    if (eq == std::string::npos) Fail(At(where, t[k]), "expected key=value: " + t[k]);
    std::string key = t[k].substr(0, eq);
    int v = ToInt(TokenTail(t[k], eq + 1), where);
    if (key == "ch")
      p.channel = v - 1;  // channels are written 1..16, drums on 10
    else if (key == "prog")
      p.program = v - 1;  // General MIDI numbers 1..128
    else if (key == "vol")
      p.volume = v;
    else if (key == "pan")
      p.pan = v;
    else if (key == "rev")
      p.reverb = v;
    else if (key == "cho")
      p.chorus = v;
    else
      Fail(At(where, t[k]),
           "unknown part setting " + key + " (the settings are ch, prog, vol, pan, rev, cho)");
  }
  // The checks use the zero-based values after all settings are read, so ch=10 becomes 9 and
  // passes, while ch=0 becomes -1 and fails.
  if (p.channel < 0 || p.channel > 15 || p.program < 0 || p.program > 127)
    Fail(At(where, t[1]), "channel 1..16 and program 1..128");
  song.parts.push_back(p);
}

// Splits every bar evenly among its chord symbols and sets *bars to the bar count. In 4/4 a bar is
// 1920 ticks, so a second bar "C G" gives C at start+1920 and G at start+2880, each 960 long.
std::vector<TimedChord> ChordsOf(const Song& song, const std::string& name, int start,
                                 const std::string& where, int* bars) {
  auto it = song.progressions.find(name);
  if (it == song.progressions.end()) Fail(where, "unknown chords " + name);
  int bar = kTicksPerQuarter * song.meter;
  std::vector<TimedChord> out;
  *bars = static_cast<int>(it->second.size());
  for (size_t b = 0; b < it->second.size(); ++b) {
    const std::vector<std::string>& symbols = it->second[b];
    // Integer division drops the remainder. In 3/4 (1440 ticks), seven symbols get 205 ticks each
    // and the bar's last 5 ticks carry no chord.
    int each = bar / static_cast<int>(symbols.size());
    for (size_t k = 0; k < symbols.size(); ++k) {
      TimedChord tc;
      if (!ParseChord(symbols[k], &tc.chord)) Fail(where, "bad chord " + symbols[k]);
      tc.tick = start + static_cast<int>(b) * bar + static_cast<int>(k) * each;
      tc.length = each;
      out.push_back(tc);
    }
  }
  return out;
}

void PlayDrums(Song& song, Part& part, const std::vector<Token>& t, int start, int bars,
               const std::string& where) {
  // A step is a sixteenth (120 ticks), and a bar has four steps per beat.
  int steps = song.meter * 4, step = kTicksPerQuarter / 4;
  for (int b = 0; b < bars; ++b) {
    // PATTERN for every bar, FILL for the last one, START (if given) for the first one.
    if (t.size() < 3) Fail(At(where, t[1]), "drums PATTERN [FILL [START]]");
    // With "drums beat fill intro" over four bars, bar 0 plays intro, bars 1 and 2 play beat, and
    // bar 3 plays fill. In a one-bar section the START pattern takes precedence over FILL.
    const Token& name = (b == 0 && t.size() > 4)          ? t[4]
                        : (b == bars - 1 && t.size() > 3) ? t[3]
                                                          : t[2];
    auto it = song.drums.find(name);
    if (it == song.drums.end()) Fail(At(where, name), "unknown drum pattern " + name);
    for (const auto& [key, lane] : it->second.lanes) {
      if (static_cast<int>(lane.size()) != steps)
        Fail(At(where, name), "drum lane length must be " + std::to_string(steps) + " (pattern " +
                                  name + ": four steps a beat)");
      for (int s = 0; s < steps; ++s) {
        char c = lane[s];
        if (c == '.') continue;
        // X gives 118, o gives 56, and any other non-dot sign gives 92. A lowercase x on a beat
        // (step divisible by 4) is raised to 100.
        int vel = c == 'X' ? 118 : c == 'o' ? 56 : 92;
        if (s % 4 == 0 && c == 'x') vel += 8;
        // In 4/4, step 5 of bar 1 lands at start + 1920 + 600. Every hit lasts 110 ticks.
        part.notes.push_back(Note{start + b * steps * step + s * step, step - 10, key, vel});
      }
    }
  }
}

// Every line recomputes the section's chords and sets *section_len to their length, even for rest,
// so any line of the section yields the same length. t[0] is the part and t[1] is rest, drums, mel
// or an accompaniment style.
void PlayLine(Song& song, const std::vector<Token>& t, int start, const std::string& chords,
              const std::string& where, int* section_len) {
  Part* part = FindPart(song, t[0]);
  if (!part) Fail(At(where, t[0]), "unknown part " + t[0] + " (name it first with a part line)");
  int bars = 0;
  std::vector<TimedChord> tc = ChordsOf(song, chords, start, where, &bars);
  *section_len = bars * song.meter * kTicksPerQuarter;
  if (t.size() < 2 || t[1] == "rest") return;
  if (t[1] == "drums") return PlayDrums(song, *part, t, start, bars, where);
  if (t[1] == "mel") {
    int at = start;
    // Melodies are chained: each starts where the previous one ended (at), and its notes are
    // shifted by that offset.
    for (size_t k = 2; k < t.size(); ++k) {
      auto it = song.melodies.find(t[k]);
      if (it == song.melodies.end()) Fail(At(where, t[k]), "unknown melody " + t[k]);
      std::vector<Note> notes;
      int len = 0;
      std::string err;
      size_t pos = 0;
      const Melody& m = it->second;
      if (!ParseMelody(m.text, &notes, &len, &err, &pos))
        Fail(m.where + ":" + std::to_string(m.column + static_cast<int>(pos)),
             "melody " + t[k] + ": " + err);
      for (Note n : notes) {
        // A light accent: stronger on the bar line, softer off the beat.
        int bar_pos = n.tick % (song.meter * kTicksPerQuarter);
        int vel = n.velocity + (bar_pos == 0 ? 10 : n.tick % kTicksPerQuarter ? -8 : 0);
        part->notes.push_back(Note{n.tick + at, n.length, n.key, std::clamp(vel, 1, 127)});
      }
      at += len;
    }
    // A four-bar 4/4 section needs melodies totalling exactly 7680 ticks, trailing rests included.
    if (at - start != *section_len)
      Fail(At(where, t[1]), "melodies must fill the section exactly (they last " +
                                std::to_string(at - start) + " ticks, the chords " +
                                std::to_string(*section_len) + "; a quarter is 480)");
    return;
  }
  // The optional third token is an octave shift. GenerateStyle adds shift * 12 to its bass and
  // voicing bases.
  int shift = t.size() > 2 ? ToInt(t[2], where) : 0;
  if (!GenerateStyle(t[1], shift, tc, &part->notes)) Fail(At(where, t[1]), "unknown style " + t[1]);
}

// Walks the form with a running tick. The word loop marks the current tick, and each named section
// is played there. Because notes are appended, a section named twice in the form is played twice.
// Sections may be defined after the form line, since lookup happens only here.
void Arrange(Song& song) {
  if (song.tempo < 20 || song.tempo > 300 || song.meter < 1 || song.meter > 12)
    Fail(song.tempo_where, "tempo must be 20..300 and meter 1..12");
  int tick = 0;
  for (const Token& name : song.form) {
    if (name == "loop") {
      song.loop_tick = tick;
      continue;
    }
    auto it = song.sections.find(name);
    if (it == song.sections.end())
      Fail(At(song.form_where, name), "unknown section in form: " + name);
    // This check comes before any line is played, so an unknown progression is reported at the
    // section's chords word rather than at one of its lines.
    if (song.progressions.count(it->second.chords) == 0)
      Fail(it->second.chords_where, "unknown chords " + it->second.chords);
    int len = 0;
    for (const SongLine& line : it->second.lines)
      PlayLine(song, line.tok, tick, it->second.chords, line.where, &len);
    // A section with no lines still lasts as long as its chords.
    if (len == 0) {
      int bars = 0;
      ChordsOf(song, it->second.chords, tick, it->second.where, &bars);
      len = bars * song.meter * kTicksPerQuarter;
    }
    tick += len;
  }
  song.end_tick = tick;
  if (song.loop_tick < 0)
    Fail(song.form_where, "the form has no loop mark (the word loop where the repeat starts)");
  // At 120 bpm in 4/4, 40 bars are 76800 ticks, which is 160 quarters or 80 s and inside the
  // 60..150 window.
  double seconds = static_cast<double>(tick) / kTicksPerQuarter * 60.0 / song.tempo;
  if (seconds < 60 || seconds > 150)
    Fail(song.form_where, "song lasts " + std::to_string(seconds) + " s; 60..150 wanted");
}

// The song's gain in dB scales every part's channel volume. General MIDI synths attenuate by
// 40 log10(volume / 127) dB, so a gain of g dB multiplies the volume by 10^(g / 40).
void ApplyGain(Song& song) {
  // BuildMusic calls this before Arrange, so a bad gain is reported before any note is generated.
  if (song.gain_db < -24 || song.gain_db > 12) Fail(song.gain_where, "gain must be -24..12 dB");
  const double factor = std::pow(10.0, song.gain_db / 40.0);
  for (Part& p : song.parts) {
    // With +6 dB the factor is about 1.413, so volume 100 becomes 141 and fails. With -12 dB it is
    // about 0.501, so 100 becomes 50. Results below 1 are raised to 1.
    const long volume = std::lround(p.volume * factor);
    if (volume > 127)
      Fail(song.gain_where,
           "gain lifts the volume of part " + p.name + " past 127; lower the parts");
    p.volume = static_cast<int>(std::max(1L, volume));
  }
}

// ---- Standard MIDI File writing

struct Event {
  // At equal ticks, note offs sort before controls and meta events, which sort before note ons. A
  // note ending where the same key starts again is therefore released before it is struck.
  int tick, order;  // order: 0 note off, 1 control/program/meta, 2 note on
  std::vector<uint8_t> bytes;
};

// Writes a MIDI variable-length number: seven bits per byte, most significant first, with the high
// bit set on every byte but the last. For example, 480 becomes 0x83 0x60.
void VarLen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t buf[5];
  int n = 0;
  buf[n++] = v & 0x7F;
  while (v >>= 7) buf[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
  while (n) out.push_back(buf[--n]);
}

std::vector<uint8_t> TrackChunk(std::vector<Event> events, int end_tick) {
  // stable_sort keeps the insertion order of events with the same tick and order, so setup
  // controls stay in the order PartEvents added them.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> data;
  int last = 0;
  for (const Event& e : events) {
    VarLen(data, static_cast<uint32_t>(e.tick - last));
    data.insert(data.end(), e.bytes.begin(), e.bytes.end());
    last = e.tick;
  }
  // The end-of-track delta is end_tick minus the last event's tick. Callers keep events at or
  // before end_tick, which PartEvents does by clipping note offs.
  VarLen(data, static_cast<uint32_t>(end_tick - last));
  data.insert(data.end(), {0xFF, 0x2F, 0x00});
  std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
  uint32_t n = static_cast<uint32_t>(data.size());
  // The chunk length is written big-endian in four bytes.
  for (int s = 24; s >= 0; s -= 8) chunk.push_back(static_cast<uint8_t>(n >> s));
  chunk.insert(chunk.end(), data.begin(), data.end());
  return chunk;
}

Event Meta(int tick, uint8_t type, const std::string& text) {
  // Meta event type 0x03 is the track name; these events sort with the controls.
  Event e{tick, 1, {0xFF, type}};
  VarLen(e.bytes, static_cast<uint32_t>(text.size()));
  e.bytes.insert(e.bytes.end(), text.begin(), text.end());
  return e;
}

// At tick 0 the track gets its name, CC 7 volume, CC 10 pan, CC 91 reverb, CC 93 chorus and then
// the program change.
std::vector<Event> PartEvents(const Part& p, int end_tick) {
  uint8_t ch = static_cast<uint8_t>(p.channel);
  std::vector<Event> ev = {Meta(0, 0x03, p.name)};
  ev.push_back(Event{0, 1, {static_cast<uint8_t>(0xB0 | ch), 7, static_cast<uint8_t>(p.volume)}});
  ev.push_back(Event{0, 1, {static_cast<uint8_t>(0xB0 | ch), 10, static_cast<uint8_t>(p.pan)}});
  ev.push_back(Event{0, 1, {static_cast<uint8_t>(0xB0 | ch), 91, static_cast<uint8_t>(p.reverb)}});
  ev.push_back(Event{0, 1, {static_cast<uint8_t>(0xB0 | ch), 93, static_cast<uint8_t>(p.chorus)}});
  ev.push_back(Event{0, 1, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(p.program)}});
  for (const Note& n : p.notes) {
    // A note sounds at least 10 ticks, so the zero or negative lengths some styles produce on
    // short chords still give an off after the on. The off is cut at end_tick, and notes starting
    // at or after end_tick are dropped.
    int off = std::min(n.tick + std::max(n.length, 10), end_tick);
    if (n.tick >= end_tick) continue;
    uint8_t key = static_cast<uint8_t>(n.key), vel = static_cast<uint8_t>(n.velocity);
    ev.push_back(Event{n.tick, 2, {static_cast<uint8_t>(0x90 | ch), key, vel}});
    ev.push_back(Event{off, 0, {static_cast<uint8_t>(0x80 | ch), key, 0}});
  }
  return ev;
}

std::vector<uint8_t> SmfBytes(const Song& song) {
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  // There is one track per part plus the conductor track, and the header declares format 1 with
  // 480 ticks per quarter.
  uint16_t tracks = static_cast<uint16_t>(song.parts.size() + 1);
  out.push_back(static_cast<uint8_t>(tracks >> 8));
  out.push_back(static_cast<uint8_t>(tracks));
  out.push_back(kTicksPerQuarter >> 8);
  out.push_back(kTicksPerQuarter & 0xFF);
  // This is microseconds per quarter for the tempo meta event: 120 bpm gives 500000.
  uint32_t micros = 60000000u / static_cast<uint32_t>(song.tempo);
  std::vector<Event> conductor = {Meta(0, 0x03, song.file)};
  conductor.push_back(Event{0,
                            1,
                            {0xFF, 0x51, 0x03, static_cast<uint8_t>(micros >> 16),
                             static_cast<uint8_t>(micros >> 8), static_cast<uint8_t>(micros)}});
  // The time signature denominator is written as the power 2 (a quarter), with 24 MIDI clocks per
  // click and 8 thirty-seconds per quarter.
  conductor.push_back(Event{0, 1, {0xFF, 0x58, 0x04, static_cast<uint8_t>(song.meter), 2, 24, 8}});
  // The loop marker: a control change 111 on the first channel; playback repeats from here.
  conductor.push_back(Event{song.loop_tick, 1, {0xB0, kLoopController, 0}});
  std::vector<uint8_t> t0 = TrackChunk(conductor, song.end_tick);
  out.insert(out.end(), t0.begin(), t0.end());
  for (const Part& p : song.parts) {
    std::vector<uint8_t> t = TrackChunk(PartEvents(p, song.end_tick), song.end_tick);
    out.insert(out.end(), t.begin(), t.end());
  }
  return out;
}

// ---- the .song reader

std::string RestAfter(const std::string& line, int words) {
  // Skips `words` whitespace-separated words and returns the rest up to the first ';'. Leading
  // blanks are kept, so "mel A  o4 c" with words 2 gives "  o4 c". A line with too few words gives
  // "".
  size_t i = 0;
  for (int w = 0; w < words; ++w) {
    i = line.find_first_not_of(" \t", i);
    i = line.find_first_of(" \t", i);
    if (i == std::string::npos) return "";
  }
  size_t semi = line.find(';', i);
  return line.substr(i, semi == std::string::npos ? std::string::npos : semi - i);
}

void ReadSongLine(Song& song, Section** open, const std::string& line, const std::vector<Token>& t,
                  const std::string& where) {
  const std::string& k = t[0];
  // While a section is open, every line except end is stored as a section line and not interpreted
  // here, so a word like tempo inside a section is taken as a part name when played.
  if (*open) {
    if (k == "end")
      *open = nullptr;
    else
      (*open)->lines.push_back({t, where});
    return;
  }
  if (k == "song" && t.size() == 2) {
    song.file = t[1];
  } else if (k == "tempo" && t.size() == 2) {
    song.tempo = ToInt(t[1], where);
    song.tempo_where = At(where, t[1]);
  } else if (k == "meter" && t.size() == 2) {
    song.meter = ToInt(t[1], where);
    song.tempo_where = At(where, t[1]);
  } else if (k == "gain" && t.size() == 2) {
    song.gain_db = ToReal(t[1], where);
    song.gain_where = At(where, t[1]);
  } else if (k == "part") {
    ParsePart(song, t, where);
  } else if (k == "drumpat" && t.size() >= 3) {
    // operator[] reuses an existing pattern, so a second drumpat line with the same name appends
    // its lanes to the first.
    DrumPattern& d = song.drums[t[1]];
    for (size_t i = 2; i < t.size(); ++i) {
      size_t eq = t[i].find('=');
      int key = eq == std::string::npos ? -1 : DrumKey(t[i].substr(0, eq));
      if (key < 0) Fail(At(where, t[i]), "unknown drum lane " + t[i]);
      d.lanes.push_back({key, t[i].substr(eq + 1)});
    }
  } else if (k == "chords" && t.size() >= 3) {
    // Bars start with one empty bar, and each "|" opens a new one. "chords A C G | Am F" gives
    // {C,G},{Am,F}, while a leading, trailing or doubled "|" leaves an empty bar and fails. A
    // later chords line with the same name replaces the earlier one.
    std::vector<std::vector<std::string>> bars(1);
    for (size_t i = 2; i < t.size(); ++i) {
      Chord chord;
      if (t[i] == "|")
        bars.emplace_back();
      else if (!ParseChord(t[i], &chord))
        Fail(At(where, t[i]), "bad chord " + t[i] + " (such as C, Am, F#m7, Bb, Gsus4, G/B)");
      else
        bars.back().push_back(t[i]);
    }
    for (const auto& b : bars)
      if (b.empty()) Fail(At(where, t[1]), "empty bar in chords");
    song.progressions[t[1]] = bars;
  } else if (k == "mel" && t.size() >= 3) {
    std::string text = RestAfter(line, 2);
    const int blanks = static_cast<int>(text.find_first_not_of(" \t"));
    // Subtracting the leading blanks from the first melody token's column gives the column where
    // text starts. For example, with two blanks and the token at column 12, text starts at 10 and
    // a parser position 2 reports column 12.
    song.melodies[t[1]] = Melody{text, where, t[2].column - blanks};
  } else if (k == "section" && t.size() == 3) {
    // Reusing a section name keeps the earlier lines and appends new ones, while the chords and
    // positions are replaced. The section stays open until an end line.
    Section& s = song.sections[t[1]];
    s.chords = t[2];
    s.where = where;
    s.chords_where = At(where, t[2]);
    *open = &s;
  } else if (k == "form") {
    // A later form line replaces the whole form.
    song.form.assign(t.begin() + 1, t.end());
    song.form_where = At(where, t[0]);
  } else {
    Fail(At(where, t[0]),
         "unknown line (a song has song, tempo, meter, gain, part, drumpat, chords, mel, "
         "section ... end and form lines)");
  }
}

}  // namespace

// Each .song file is read completely, given file-level fallbacks for the positions of unset
// settings, checked for gain, arranged and then written to bgm under the name from its song line.
void BuildMusic(BuildContext& ctx) {
  std::string folder = ctx.content + "/music";
  for (const std::string& name : ListFiles(folder, ".song")) {
    std::string path = folder + "/" + name;
    std::vector<std::string> lines = SplitLines(ReadText(path));
    Song song;
    song.where = path;
    Section* open = nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
      std::vector<Token> t = Tokens(lines[i]);
      if (!t.empty()) ReadSongLine(song, &open, lines[i], t, path + ":" + std::to_string(i + 1));
    }
    if (song.file.empty()) Fail(path, "no song line (song NAME.mid names the file it makes)");
    if (song.tempo_where.empty()) song.tempo_where = path;
    if (song.gain_where.empty()) song.gain_where = path;
    if (song.form_where.empty()) song.form_where = path;
    ApplyGain(song);
    Arrange(song);
    WriteOrFail(ctx.out + "/bgm/" + song.file, SmfBytes(song));
  }
  // The songs' measured gains per SoundFont go beside them, as the music engine reads them.
  std::string levels = ReadText(folder + "/levels.txt");
  // levels.txt is copied byte for byte, without parsing.
  std::string out = ctx.out + "/bgm/levels.txt";
  if (!WriteBytes(out, std::vector<uint8_t>(levels.begin(), levels.end())))
    Fail(out, "cannot write");
}
