// What a player hears, captured: the game runs in a (dummy) window with SDL's disk audio
// driver writing the final mix to a file while a content replay plays. The disk driver is left
// to pace itself in real time, as a sound card would: the game's frames are paced in real time
// too, so the effects of one frame start together and overlap with those of the frames around
// them exactly as they do in play. (Written without waiting, the driver would render whole
// seconds of audio between two frames, and effects that pile up in play would play one after
// another in the file.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../content/game_run.h"

namespace {

namespace fs = std::filesystem;

constexpr double kRate = 44100;

struct Capture {
  double seconds = 0;
  int full_scale = 0;  // samples at either end of the 16-bit range
  double peak_db = -200, rms_db = -200;
};

double Db(double x) {
  return 20.0 * std::log10(std::max(x, 1e-9));
}

Capture Read(const fs::path& raw) {
  std::ifstream in(raw, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  Capture c;
  const size_t n = bytes.size() / 2;
  double squares = 0;
  int peak = 0;
  for (size_t i = 0; i < n; ++i) {
    const int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                           static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    c.full_scale += s >= 32767 || s <= -32767;
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    squares += static_cast<double>(s) * s;
  }
  c.seconds = n / 2 / kRate;
  c.peak_db = Db(peak / 32768.0);
  c.rms_db = Db(std::sqrt(squares / std::max<size_t>(n, 1)) / 32768.0);
  return c;
}

std::string Replay(const char* name) {
  return (fs::path(AWDN_SOURCE_DIR) / "tests/content/replays" / name).string();
}

class MixCapture : public game_run::GameFolderTest<> {
 protected:
  // Plays `frames` passes of the replay from stage `first` in real time and reads the
  // capture. `music` false leaves the music engine without a SoundFont, so only the effects
  // are heard.
  Capture Play(const char* replay, const char* first, int frames, bool music) {
    dir_ = game_run::MakeGameFolder(first);
    const std::string command =
        "cd '" + dir_.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk " +
        "SDL_DISKAUDIOFILE=capture.raw " + (music ? "" : "AWDN_SOUNDFONT=/nonexistent ") +
        "timeout 600 '" + game_run::GameBinary().string() + "' --windowed --seed 1 --frames " +
        std::to_string(frames) + " --input '" + Replay(replay) +
        "' --trace trace.txt > out.txt 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    trace_ = game_run::ReadTrace(dir_ / "trace.txt");
    return Read(dir_ / "capture.raw");
  }
  int LastScore() const { return trace_.empty() ? 0 : trace_.back().score; }

  std::vector<game_run::TraceLine> trace_;
};

// Stage 0_0 with Mina up to her sixth kill: every kill used to sound its blast twice, the two
// copies summing past full scale.
TEST_F(MixCapture, KillsOverTheMusicNeverReachFullScale) {
  const Capture c = Play("0_0_mina.txt", "", 1250, true);
  ASSERT_GE(LastScore(), 600) << "the replay no longer reaches the kills it is meant to";
  ASSERT_GT(c.seconds, 15.0) << "too little audio was captured";
  EXPECT_GT(c.rms_db, -40.0) << "the capture is nearly silent";
  EXPECT_EQ(c.full_scale, 0) << "peak " << c.peak_db << " dBFS";
  EXPECT_LE(c.peak_db, -0.9);
  RecordProperty("peak_dbfs", std::to_string(c.peak_db));
}

// The Foundry Colossus fought to the end with only the effects heard: shots, hits, the
// boss's attacks and its end stay 6 dB under full scale, leaving the music room.
TEST_F(MixCapture, ABossFightsEffectsStaySixDbUnderFullScale) {
  const Capture c = Play("1_2_boss_mina.txt", "1_2", 2700, false);
  ASSERT_GE(LastScore(), 20000) << "the replay no longer beats the boss";
  ASSERT_GT(c.seconds, 30.0) << "too little audio was captured";
  EXPECT_GT(c.peak_db, -30.0) << "no effects were heard";
  EXPECT_LE(c.peak_db, -6.0);
  RecordProperty("peak_dbfs", std::to_string(c.peak_db));
}

}  // namespace
