// Tests of the engine's four calls: every result of the state table from the state where it
// applies, the file errors of loading, the SoundFont search, and the device's audible output.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "music/music.h"
#include "music/music_core.h"
#include "smf_writer.h"

namespace {

// A note held over the whole song, struck again at every repeat: something always sounds.
std::vector<uint8_t> HeldNoteSong() {
  TrackWriter t;
  // The note is held for 960 ticks, which at the 480-tick division given below is two beats.
  t.Program(0, 0, 48).NoteOn(0, 0, 60, 120).NoteOff(960, 0, 60).End(0);
  return BuildSmf(0, 480, {t});
}

double Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  // The average is taken over every float, both channels included; an empty vector would divide by
  // zero, and the callers always pass a full block.
  return sqrt(sum / samples.size());
}

class DeviceTest : public ::testing::Test {
 protected:
  // The SoundFont setting is saved and then cleared, so each test starts with the default search;
  // a device or path converter left by an earlier test is cleared too.
  void SetUp() override {
    const char* saved = getenv("AWDN_SOUNDFONT");
    had_setting = saved != nullptr;
    if (saved) saved_setting = saved;
    unsetenv("AWDN_SOUNDFONT");
    MVCloseDevice();
    MVSetPathConverter(nullptr);
    // The folder name carries the process id; an error from mkdir on a folder that already exists
    // is ignored.
    dir = ::testing::TempDir() + "music_device_" + std::to_string(getpid()) + "/";
    mkdir(dir.c_str(), 0755);
    good = Write("good.mid", HeldNoteSong());
  }
  void TearDown() override {
    MVCloseDevice();
    MVSetPathConverter(nullptr);
    // The setting is put back exactly as it was found, including being absent.
    if (had_setting) setenv("AWDN_SOUNDFONT", saved_setting.c_str(), 1);
    if (!had_setting) unsetenv("AWDN_SOUNDFONT");
  }
  // An empty byte list gives an empty file; if the file cannot be opened the path is still
  // returned, so the load under test reports the error.
  std::string Write(const char* name, const std::vector<uint8_t>& bytes) {
    std::string path = dir + name;
    FILE* file = fopen(path.c_str(), "wb");
    if (file) {
      if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), file);
      fclose(file);
    }
    return path;
  }
  // The state table needs an open device: a SoundFont in the usual places.
  bool NeedSoundFont() {
    char path[1024];
    // A nonzero result means a SoundFont was found; without one, the tests that need a device are
    // skipped.
    return MVFindSoundFont(path, sizeof path) != 0;
  }

  bool had_setting = false;
  std::string saved_setting;
  std::string dir;
  std::string good;
};

TEST_F(DeviceTest, WithoutDeviceEveryCallGives31) {
  EXPECT_EQ(MVLoadMusic(good.c_str()), MV_ERR_NOT_OPEN);
  EXPECT_EQ(MVPlayMusic(), MV_ERR_NOT_OPEN);
  EXPECT_EQ(MVStopMusic(), MV_ERR_NOT_OPEN);
}

// When the setting names a SoundFont, it is the only place looked at.
TEST_F(DeviceTest, MissingSoundFontGives32AndTheGameGoesOnSilent) {
  setenv("AWDN_SOUNDFONT", (dir + "missing.sf2").c_str(), 1);
  char path[1024];
  // The setting names a missing file, so the search finds nothing even if a SoundFont exists in
  // the usual places.
  EXPECT_EQ(MVFindSoundFont(path, sizeof path), 0);
  // With no SoundFont, opening is answered as no output and no device is left open, so every later
  // call gives MV_ERR_NOT_OPEN.
  EXPECT_EQ(MVOpenDevice(-1, nullptr), MV_ERR_NO_OUTPUT);
  EXPECT_EQ(MVLoadMusic(good.c_str()), MV_ERR_NOT_OPEN);
  EXPECT_EQ(MVPlayMusic(), MV_ERR_NOT_OPEN);
  EXPECT_EQ(MVStopMusic(), MV_ERR_NOT_OPEN);
  // With no device open, the sample rate is 0.
  EXPECT_EQ(MVDeviceSampleRate(), 0);
}

TEST_F(DeviceTest, NoAudioOutputGives32) {
  const char* saved = getenv("SDL_AUDIODRIVER");
  // The old value is copied first, because setenv below may overwrite the storage that getenv's
  // pointer refers to.
  std::string driver = saved ? saved : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(MVOpenDevice(-1, nullptr), MV_ERR_NO_OUTPUT);
  EXPECT_EQ(MVLoadMusic(good.c_str()), MV_ERR_NOT_OPEN);
  // Only EXPECT checks come before this, so the driver setting is always put back before the test
  // ends.
  if (saved) setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  if (!saved) unsetenv("SDL_AUDIODRIVER");
}

TEST_F(DeviceTest, SoundFontThatDoesNotLoadGives34) {
  std::string junk = Write("junk.sf2", {'R', 'I', 'F', 'F', 1, 2, 3});
  setenv("AWDN_SOUNDFONT", junk.c_str(), 1);
  char path[1024];
  // The search only looks for the file, so the broken SoundFont is still found and reported with
  // its own path.
  ASSERT_EQ(MVFindSoundFont(path, sizeof path), 1);
  EXPECT_STREQ(path, junk.c_str());
  // Loading the broken SoundFont fails when the device is opened, which gives a different result
  // from finding none at all.
  EXPECT_EQ(MVOpenDevice(-1, nullptr), MV_ERR_OPEN_FAILED);
  EXPECT_EQ(MVLoadMusic(good.c_str()), MV_ERR_NOT_OPEN);
}

TEST_F(DeviceTest, DeviceNumbersOutsideTheRangeGive33) {
  if (!NeedSoundFont()) GTEST_SKIP() << "no General MIDI SoundFont";
  // Only -1 and 0 open a device. Each refused number leaves no device open, as the play check
  // after it shows.
  for (int device : {-2, -100, 1, 7}) {
    SCOPED_TRACE(device);
    EXPECT_EQ(MVOpenDevice(device, nullptr), MV_ERR_BAD_DEVICE);
    EXPECT_EQ(MVPlayMusic(), MV_ERR_NOT_OPEN);  // still no device
  }
  for (int device : {-1, 0}) {
    SCOPED_TRACE(device);
    EXPECT_EQ(MVOpenDevice(device, nullptr), MV_OK);
    // The device is closed after each good open, so the next open in the loop does not get
    // MV_ERR_ALREADY_OPEN.
    MVCloseDevice();
  }
}

// A Call names one engine call, and a Step pairs it with the result expected from the state the
// earlier steps left.
enum Call { kOpen, kLoadGood, kLoadMissing, kLoadBroken, kPlay, kStop };

struct Step {
  Call call;
  int result;
};

TEST_F(DeviceTest, EveryResultFromTheStateWhereItApplies) {
  if (!NeedSoundFont()) GTEST_SKIP() << "no General MIDI SoundFont";
  std::string broken = Write("broken.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0});
  const Step steps[] = {
      {kOpen, MV_OK},                        // no device -> open
      {kOpen, MV_ERR_ALREADY_OPEN},          // open
      {kPlay, MV_ERR_NO_SONG},               // open, nothing loaded
      {kStop, MV_ERR_NOT_PLAYING},           //
      {kLoadMissing, MV_ERR_FILE_OPEN},      //
      {kPlay, MV_ERR_NO_SONG},               //
      {kLoadGood, MV_OK},                    // -> loaded
      {kStop, MV_ERR_NOT_PLAYING},           // loaded and stopped
      {kLoadGood, MV_OK},                    // loading again is fine while stopped
      {kPlay, MV_OK},                        // -> playing
      {kPlay, MV_ERR_PLAYING},               // playing
      {kLoadGood, MV_ERR_PLAYING},           //
      {kOpen, MV_ERR_ALREADY_OPEN},          //
      {kStop, MV_OK},                        // -> loaded
      {kStop, MV_ERR_NOT_PLAYING},           //
      {kPlay, MV_OK},                        // the loaded song plays again
      {kStop, MV_OK},                        //
      {kLoadBroken, MV_ERR_FILE_TRUNCATED},  // a failed load unloads the old song
      {kPlay, MV_ERR_NO_SONG},               //
      {kLoadGood, MV_OK},                    //
      {kPlay, MV_OK},                        //
  };
  // The steps run in order on one device, and each expected result depends on the state before it,
  // so moving a step changes the answers after it.
  for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
    SCOPED_TRACE(i);
    // The -1 is kept only if a call has no case in the switch, so such a step fails the check.
    int result = -1;
    switch (steps[i].call) {
      case kOpen:
        result = MVOpenDevice(-1, nullptr);
        break;
      case kLoadGood:
        result = MVLoadMusic(good.c_str());
        break;
      case kLoadMissing:
        result = MVLoadMusic((dir + "none.mid").c_str());
        break;
      case kLoadBroken:
        result = MVLoadMusic(broken.c_str());
        break;
      case kPlay:
        result = MVPlayMusic();
        break;
      case kStop:
        result = MVStopMusic();
        break;
    }
    EXPECT_EQ(result, steps[i].result);
  }
}

// Turns "bgm:<name>" into a path in the test folder and refuses anything else.
std::string converter_dir;
// The result is snprintf's count of characters, or -1 for any path not starting with "bgm:"; e.g.
// "bgm:good.mid" becomes the test folder followed by "good.mid".
int ConvertPath(const char* in, char* out, int out_size) {
  if (strncmp(in, "bgm:", 4) != 0) return -1;
  return snprintf(out, out_size, "%s%s", converter_dir.c_str(), in + 4);
}

TEST_F(DeviceTest, LoadRefusesUnreadableFilesWithTheirOwnNumbers) {
  if (!NeedSoundFont()) GTEST_SKIP() << "no General MIDI SoundFont";
  ASSERT_EQ(MVOpenDevice(-1, nullptr), MV_OK);
  TrackWriter t;
  t.End(0);
  struct {
    const char* name;
    std::string path;
    int result;
  } cases[] = {
      {"missing", dir + "nothing.mid", MV_ERR_FILE_OPEN},
      {"folder", dir, MV_ERR_FILE_OPEN},
      {"empty", Write("empty.mid", {}), MV_ERR_FILE_EMPTY},
      {"wave", Write("wave.mid", {'R', 'I', 'F', 'F', 0, 0, 0, 0}), MV_ERR_FILE_NOT_SMF},
      {"format 2", Write("f2.mid", BuildSmf(2, 96, {t})), MV_ERR_FILE_FORMAT},
      {"smpte", Write("smpte.mid", BuildSmf(1, 0xE728, {t})), MV_ERR_FILE_SMPTE},
      {"good", good, MV_OK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MVLoadMusic(c.path.c_str()), c.result);
  }
  // A null path is refused as a bad path before any file is touched.
  EXPECT_EQ(MVLoadMusic(nullptr), MV_ERR_FILE_BAD_PATH);
  converter_dir = dir;
  MVSetPathConverter(ConvertPath);
  EXPECT_EQ(MVLoadMusic("bgm:good.mid"), MV_OK);
  // The converter stays set, so a plain path without "bgm:" gets -1 from it, and the load reports
  // a bad path.
  EXPECT_EQ(MVLoadMusic(good.c_str()), MV_ERR_FILE_BAD_PATH);
}

// Without a device, files are still read and checked (nothing is loaded), so a run without
// sound can tell a broken file from a good one.
TEST_F(DeviceTest, CheckReadsFilesWithoutADevice) {
  TrackWriter t;
  t.End(0);
  std::vector<uint8_t> cut = HeldNoteSong();
  // Dropping the last six bytes cuts the song short, which the check reports as truncated.
  cut.resize(cut.size() - 6);
  const struct {
    const char* name;
    std::string path;
    int result;
  } cases[] = {
      {"good", good, MV_OK},
      {"missing", dir + "nothing.mid", MV_ERR_FILE_OPEN},
      {"empty", Write("empty.mid", {}), MV_ERR_FILE_EMPTY},
      {"wave", Write("wave.mid", {'R', 'I', 'F', 'F', 0, 0, 0, 0}), MV_ERR_FILE_NOT_SMF},
      {"cut short", Write("cut.mid", cut), MV_ERR_FILE_TRUNCATED},
      {"format 2", Write("f2.mid", BuildSmf(2, 96, {t})), MV_ERR_FILE_FORMAT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MVCheckMusic(c.path.c_str()), c.result);
    // 9999 is used as an unknown result, so each known result must have text of its own that
    // differs from the unknown one.
    EXPECT_STRNE(MVResultText(c.result), MVResultText(9999)) << "every result has its words";
  }
  // Without a device, loading still answers MV_ERR_NOT_OPEN after the checks, so checking opened
  // nothing.
  EXPECT_EQ(MVLoadMusic(good.c_str()), MV_ERR_NOT_OPEN) << "checking loads nothing";
  if (!NeedSoundFont()) return;
  ASSERT_EQ(MVOpenDevice(-1, nullptr), MV_OK);
  // Once a device is open, checking refuses with MV_ERR_ALREADY_OPEN.
  EXPECT_EQ(MVCheckMusic(good.c_str()), MV_ERR_ALREADY_OPEN) << "with a device, load instead";
}

// A failed open says why, in words a player can act on; a good open clears it.
TEST_F(DeviceTest, OpenSaysWhyNoDeviceWasOpened) {
  setenv("AWDN_SOUNDFONT", (dir + "missing.sf2").c_str(), 1);
  EXPECT_EQ(MVOpenDevice(-1, nullptr), MV_ERR_NO_OUTPUT);
  EXPECT_NE(strstr(MVOpenDeviceProblem(), "no SoundFont found"), nullptr) << MVOpenDeviceProblem();
  MVSetOutputAllowed(false);
  // The SoundFont is still missing, yet the problem text names the disallowed output, so that
  // reason is reported in its place.
  EXPECT_EQ(MVOpenDevice(-1, nullptr), MV_ERR_NO_OUTPUT);
  EXPECT_NE(strstr(MVOpenDeviceProblem(), "no sound output"), nullptr) << MVOpenDeviceProblem();
  // Output is allowed again before the next case, so the junk SoundFont's own failure is what gets
  // measured.
  MVSetOutputAllowed(true);
  const std::string junk = Write("junk.sf2", {'R', 'I', 'F', 'F', 1, 2, 3});
  setenv("AWDN_SOUNDFONT", junk.c_str(), 1);
  EXPECT_EQ(MVOpenDevice(-1, nullptr), MV_ERR_OPEN_FAILED);
  EXPECT_NE(strstr(MVOpenDeviceProblem(), "junk.sf2 could not be loaded"), nullptr)
      << MVOpenDeviceProblem();
  unsetenv("AWDN_SOUNDFONT");
  if (!NeedSoundFont()) return;
  ASSERT_EQ(MVOpenDevice(-1, nullptr), MV_OK);
  EXPECT_STREQ(MVOpenDeviceProblem(), "");
}

TEST_F(DeviceTest, PlayingSongIsHeardAndStopCutsIt) {
  if (!NeedSoundFont()) GTEST_SKIP() << "no General MIDI SoundFont";
  ASSERT_EQ(MVOpenDevice(-1, nullptr), MV_OK);
  int rate = MVDeviceSampleRate();
  ASSERT_GT(rate, 0);
  // The block holds interleaved stereo floats, two per frame, for rate/8 frames, an eighth of a
  // second; at 48000 Hz that is 6000 frames or 12000 floats.
  std::vector<float> block(2 * (rate / 8));
  ASSERT_EQ(MVLoadMusic(good.c_str()), MV_OK);
  MVRenderDevice(block.data(), rate / 8);
  // A loaded song that has not been started must render near-silence.
  EXPECT_LT(Rms(block), 1e-5);  // loaded, not yet playing
  ASSERT_EQ(MVPlayMusic(), MV_OK);
  MVRenderDevice(block.data(), rate / 8);
  double playing = Rms(block);
  EXPECT_GT(playing, 0.01);
  ASSERT_EQ(MVStopMusic(), MV_OK);
  // Two blocks are rendered after the stop so the note's release can fade; only the second block
  // is measured against a tenth of the playing level.
  MVRenderDevice(block.data(), rate / 8);
  MVRenderDevice(block.data(), rate / 8);
  EXPECT_LT(Rms(block), 0.1 * playing);
}

// Song changes while the audio thread renders: each load goes to the slot it is not reading.
TEST_F(DeviceTest, SongChangesWhileTheAudioThreadPlays) {
  if (!NeedSoundFont()) GTEST_SKIP() << "no General MIDI SoundFont";
  ASSERT_EQ(MVOpenDevice(-1, nullptr), MV_OK);
  TrackWriter t;
  t.NoteOn(0, 1, 40, 90).NoteOff(120, 1, 40).NoteOn(0, 1, 47, 90).NoteOff(120, 1, 47).End(0);
  std::string other = Write("other.mid", BuildSmf(0, 480, {t}));
  std::vector<float> block(2 * 64);
  int failures = 0;
  // Each round stops first, because loading while playing gives MV_ERR_PLAYING; rendering every
  // third round keeps loads going both between renders and right after them.
  for (int i = 0; i < 300; ++i) {
    MVStopMusic();
    // A failed call counts as 1 and a good one as 0, so any failure in the 300 rounds shows in the
    // total.
    failures += MVLoadMusic(i % 2 ? other.c_str() : good.c_str()) != MV_OK;
    failures += MVPlayMusic() != MV_OK;
    if (i % 3 == 0) MVRenderDevice(block.data(), 64);
  }
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(MVStopMusic(), MV_OK);
}

// The game opens the mixer itself; the engine then uses its rate and leaves it open.
TEST_F(DeviceTest, UsesTheMixerTheGameOpenedAndLeavesItOpen) {
  if (!NeedSoundFont()) GTEST_SKIP() << "no General MIDI SoundFont";
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
  // The test opens the mixer itself at 22050 Hz, mono, with float samples, before the engine opens
  // its device.
  ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_F32SYS, 1, 512), 0);
  EXPECT_EQ(MVOpenDevice(-1, nullptr), MV_OK);
  EXPECT_EQ(MVDeviceSampleRate(), 22050);
  MVCloseDevice();
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // A nonzero answer means the mixer is still open after the engine closed its device.
  EXPECT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  // The test opened the mixer and audio subsystem, so it closes them itself.
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

TEST(DeviceOutputAllowed, OpenAnswersNoOutputWhileOutputIsNotAllowed) {
  // This test has no fixture, so nothing resets the output switch; it turns output back on at the
  // end so later tests can open a device.
  MVSetOutputAllowed(false);
  EXPECT_EQ(MVOpenDevice(-1, nullptr), MV_ERR_NO_OUTPUT);
  EXPECT_EQ(MVPlayMusic(), MV_ERR_NOT_OPEN);
  MVSetOutputAllowed(true);
}
