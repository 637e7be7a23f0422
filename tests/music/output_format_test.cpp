// Tests of the conversion from the synth's stereo float frames to the audio output's format.
#include <SDL.h>
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "music/music_core.h"

namespace {

// A frame's size is the sample size times the channel count. Unsigned 16-bit, a format the
// converter does not write, gives 0, and so do zero channels. For example, 32-bit with 6 channels
// gives 4 × 6 = 24.
TEST(OutputFormat, FrameBytesForWrittenFormatsOnly) {
  struct {
    uint16_t format;
    int channels;
    int bytes;
  } cases[] = {
      {AUDIO_S16SYS, 2, 4}, {AUDIO_F32SYS, 1, 4}, {AUDIO_S32SYS, 6, 24}, {AUDIO_U8, 2, 2},
      {AUDIO_S8, 1, 1},     {AUDIO_U16SYS, 2, 0}, {AUDIO_S16SYS, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(MVFrameBytes(c.format, c.channels), c.bytes);
  }
}

// Stores the frames into a buffer followed by 8 guard bytes of 0xAB. The guard check proves that
// MVStoreFrames writes exactly frames × frame size bytes and no more.
template <typename T>
std::vector<T> Convert(const std::vector<float>& stereo, uint16_t format, int channels) {
  int frames = static_cast<int>(stereo.size() / 2);
  std::vector<uint8_t> bytes(frames * MVFrameBytes(format, channels) + 8, 0xAB);
  MVStoreFrames(bytes.data(), stereo.data(), frames, format, channels);
  for (size_t i = bytes.size() - 8; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0xAB) << i;
  std::vector<T> out(frames * channels);
  // Copying the bytes, rather than casting the pointer, means T need not match the byte buffer's
  // alignment.
  memcpy(out.data(), bytes.data(), out.size() * sizeof(T));
  return out;
}

// Samples scale by 32767 and truncate: 0.5 gives 16383.5, which becomes 16383. Values outside ±1
// clip to ±32767, so -3.0 gives -32767, not -32768.
TEST(OutputFormat, SixteenBitStereoIsScaledAndClipped) {
  std::vector<Sint16> out = Convert<Sint16>({0.5f, -0.5f, 2.0f, -3.0f}, AUDIO_S16SYS, 2);
  EXPECT_EQ(out, (std::vector<Sint16>{16383, -16383, 32767, -32767}));
}

// Each mono sample is the mean of both sides: (0.2 + 0.4) / 2 = 0.3 and (-1 + 0) / 2 = -0.5.
TEST(OutputFormat, MonoTakesTheMeanOfBothSides) {
  std::vector<float> out = Convert<float>({0.2f, 0.4f, -1.0f, 0.0f}, AUDIO_F32SYS, 1);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_FLOAT_EQ(out[0], 0.3f);
  EXPECT_FLOAT_EQ(out[1], -0.5f);
}

TEST(OutputFormat, ChannelsPastTheSecondAreSilent) {
  std::vector<Sint32> out = Convert<Sint32>({1.0f, -1.0f}, AUDIO_S32SYS, 4);
  EXPECT_EQ(out, (std::vector<Sint32>{2147483647, -2147483647, 0, 0}));
}

// Unsigned 8-bit adds 128 to the signed value, so 1.0 becomes 128 + 127 = 255 and -1.0 becomes 1.
TEST(OutputFormat, EightBitFormatsCentreWhereTheyShould) {
  EXPECT_EQ(Convert<Uint8>({0.0f, 1.0f, -1.0f, 0.0f}, AUDIO_U8, 2),
            (std::vector<Uint8>{128, 255, 1, 128}));
  EXPECT_EQ(Convert<Sint8>({0.0f, 1.0f, -1.0f, 0.0f}, AUDIO_S8, 2),
            (std::vector<Sint8>{0, 127, -127, 0}));
}

}  // namespace
