// The sounds and music of the built data folder: the 26 effect names and their format,
// level and balance around zero, and for every MIDI file its format, length and loop point (control
// change 111).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "built_data.h"

namespace {

// Sound IDs 0..25 in order (UTF-8 file names).
const char* const kSoundNames[26] = {
    "ショット.wav",  "ショット2.wav",  "ショット3.wav", "銃.wav",   "銃2.wav",      "銃3.wav",
    "銃4.wav",       "銃5.wav",        "銃6.wav",       "銃7.wav",  "銃8.wav",      "アイテム.wav",
    "アイテム2.wav", "選択.wav",       "カーソル.wav",  "死亡.wav", "ダメージ.wav", "ノーダメ.wav",
    "チャージ.wav",  "超チャージ.wav", "超ビーム.wav",  "展開.wav", "爆発.wav",     "ガチャ.wav",
    "置く.wav",      "被弾.wav"};

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | b[at + k];
  return v;
}

TEST(BuiltSounds, TheEffectsArePcmMonoBelowClippingWithoutOffset) {
  std::vector<std::string> files = ListTree(BuiltData() + "/sound");
  std::vector<std::string> expected(std::begin(kSoundNames), std::end(kSoundNames));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files, expected);
  for (const char* name : kSoundNames) {
    std::vector<uint8_t> w = ReadBytes(BuiltData() + "/sound/" + name);
    ASSERT_GT(w.size(), 44u) << name;
    EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF") << name;
    EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 16), "WAVEfmt ") << name;
    EXPECT_EQ(Le(w, 20, 2), 1u) << name;      // PCM
    EXPECT_EQ(Le(w, 22, 2), 1u) << name;      // mono
    EXPECT_EQ(Le(w, 24, 4), 44100u) << name;  // sample rate
    EXPECT_EQ(Le(w, 34, 2), 16u) << name;     // bits
    ASSERT_EQ(Le(w, 40, 4), w.size() - 44) << name;
    int peak = 0;
    double sum = 0;
    for (size_t i = 44; i + 1 < w.size(); i += 2) {
      const int16_t s = static_cast<int16_t>(Le(w, i, 2));
      peak = std::max(peak, std::abs(s));
      sum += s;
    }
    EXPECT_LT(peak, 32000) << name;
    EXPECT_GT(peak, 6000) << name;  // and not nearly silent (the soft hit knock is the least)
    // No DC offset: a narrow pulse wave left uncentred averages far from zero.
    const double mean = sum / ((w.size() - 44) / 2) / 32768.0;
    EXPECT_LT(std::fabs(mean), 0.005) << name << " has a DC offset";
    // Starts and ends near silence, so no effect clicks when it begins or is cut off.
    EXPECT_LT(std::abs(static_cast<int16_t>(Le(w, 44, 2))), peak / 50) << name;
    for (size_t i = w.size() - 100; i + 1 < w.size(); i += 2)
      ASSERT_LT(std::abs(static_cast<int16_t>(Le(w, i, 2))), peak / 50) << name;
    double seconds = (w.size() - 44) / 2 / 44100.0;
    EXPECT_GT(seconds, 0.02) << name;
    EXPECT_LT(seconds, 2.0) << name;
  }
}

// Peak (of full scale) and length in seconds of a built effect.
std::pair<double, double> PeakAndSeconds(const char* name) {
  std::vector<uint8_t> w = ReadBytes(BuiltData() + "/sound/" + name);
  int peak = 0;
  for (size_t i = 44; i + 1 < w.size(); i += 2)
    peak = std::max(peak, std::abs(static_cast<int16_t>(Le(w, i, 2))));
  return {peak / 32768.0, w.size() < 44 ? 0.0 : (w.size() - 44) / 2 / 44100.0};
}

// The engine sounds ダメージ.wav on every hit that lands, several a second in a boss fight:
// a short soft knock. The heroine's own hurt sound stands out above it.
TEST(BuiltSounds, TheHitKnockIsShortAndSoftUnderTheHeroinesHurtSound) {
  const auto [knock_peak, knock_seconds] = PeakAndSeconds("ダメージ.wav");
  const auto [hurt_peak, hurt_seconds] = PeakAndSeconds("被弾.wav");
  EXPECT_LT(knock_seconds, 0.1);
  EXPECT_GT(hurt_seconds, 0.15);
  EXPECT_LT(20 * std::log10(knock_peak / hurt_peak), -6.0);
}

struct MidiFacts {
  int format = -1, division = 0, tracks = 0;
  long loop_tick = -1, end_tick = 0;
  double seconds = 0;
  bool drums = false;
  int channels_with_notes = 0;
  std::string fault;
};

uint32_t Be(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int k = 0; k < bytes; ++k) v = (v << 8) | b[at + k];
  return v;
}

// Walks every track of a format-0/1 file: the earliest control change 111, the last tick, the
// tempo (one per file is what the builder writes) and which channels play notes.
MidiFacts ReadMidi(const std::vector<uint8_t>& b) {
  MidiFacts m;
  if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd")
    return m.fault = "header", m;
  m.format = static_cast<int>(Be(b, 8, 2));
  m.tracks = static_cast<int>(Be(b, 10, 2));
  m.division = static_cast<int>(Be(b, 12, 2));
  double micros = 500000;
  bool channels[16] = {};
  size_t pos = 14;
  for (int t = 0; t < m.tracks; ++t) {
    if (pos + 8 > b.size() || std::string(b.begin() + pos, b.begin() + pos + 4) != "MTrk")
      return m.fault = "track", m;
    size_t end = pos + 8 + Be(b, pos + 4, 4), p = pos + 8;
    long tick = 0;
    uint8_t status = 0;
    while (p < end) {
      long delta = 0;
      do delta = (delta << 7) | (b[p] & 0x7F);
      while (b[p++] & 0x80);
      tick += delta;
      if (b[p] & 0x80) status = b[p++];
      if (status == 0xFF) {
        uint8_t type = b[p++];
        size_t len = b[p++];
        if (type == 0x51) micros = Be(b, p, 3);
        p += len;
      } else {
        uint8_t kind = status & 0xF0, d1 = b[p], d2 = b[p + 1];
        p += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        if (kind == 0xB0 && d1 == 111 && (m.loop_tick < 0 || tick < m.loop_tick))
          m.loop_tick = tick;
        if (kind == 0x90 && d2 > 0) {
          channels[status & 0x0F] = true;
          if ((status & 0x0F) == 9) m.drums = true;
        }
      }
    }
    m.end_tick = std::max(m.end_tick, tick);
    pos = end;
  }
  for (bool c : channels) m.channels_with_notes += c;
  if (m.division > 0) m.seconds = m.end_tick / static_cast<double>(m.division) * micros / 1e6;
  return m;
}

TEST(BuiltMusic, EveryTrackLoopsAndLastsOneToTwoAndAHalfMinutes) {
  std::vector<std::string> files = ListTree(BuiltData() + "/bgm");
  ASSERT_GE(files.size(), 7u);
  EXPECT_NE(std::find(files.begin(), files.end(), "AshenWardenTheme.mid"), files.end());
  for (const std::string& f : files) {
    if (f == "levels.txt") continue;  // the songs' gains per SoundFont, beside them
    ASSERT_EQ(f.substr(f.size() - 4), ".mid") << f;
    MidiFacts m = ReadMidi(ReadBytes(BuiltData() + "/bgm/" + f));
    EXPECT_EQ(m.fault, "") << f;
    EXPECT_EQ(m.format, 1) << f;
    EXPECT_EQ(m.division, 480) << f;
    EXPECT_GE(m.loop_tick, 0) << f << " has no loop point";
    EXPECT_LT(m.loop_tick, m.end_tick) << f;
    EXPECT_EQ(m.loop_tick % (480 * 4), 0) << f << " loops from a bar line";
    EXPECT_GE(m.seconds, 60.0) << f;
    EXPECT_LE(m.seconds, 150.0) << f;
    EXPECT_TRUE(m.drums) << f << " has drums on channel 10";
    EXPECT_GE(m.channels_with_notes, 4) << f;
  }
}

}  // namespace
