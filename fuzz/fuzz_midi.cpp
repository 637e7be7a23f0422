// Fuzz target for Standard MIDI Files: the input is one file, read by the music engine's
// parser from memory; a song it accepts is then sequenced for a bounded stretch of output
// samples (looping at its end), with every message checked and counted by the sink.
#include <cstdint>
#include <cstdlib>

#include "music/music.h"
#include "music/music_core.h"

namespace {

constexpr int kRate = 22050;
constexpr int kSteps = 4096;        // sequencer steps per input
constexpr int kStepFrames = 16384;  // output samples per step at most

MVSong song;  // large: kept out of the stack
MVSequencer sequencer;

struct SinkCount {
  int64_t messages;
  int64_t last_sample;
};

// Messages come in sample order with a status byte and 7-bit data.
void CheckingSink(void* user, int64_t sample, uint8_t status, uint8_t data1, uint8_t data2) {
  auto* count = static_cast<SinkCount*>(user);
  if (status < 0x80 || data1 > 0x7f || data2 > 0x7f || sample < count->last_sample) std::abort();
  count->last_sample = sample;
  ++count->messages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (MVParseSong(data, size, &song) != MV_OK) return 0;
  SinkCount count{0, 0};
  MVSeqStart(&sequencer, &song, kRate, CheckingSink, &count);
  for (int i = 0; i < kSteps && sequencer.active && !sequencer.finished; ++i) {
    MVSeqStep(&sequencer, kStepFrames, CheckingSink, &count);
  }
  count.last_sample = 0;
  MVSeqStop(&sequencer, CheckingSink, &count);
  return 0;
}
