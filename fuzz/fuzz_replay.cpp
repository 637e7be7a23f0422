// Fuzz target for replay input files (the --input option): the input is one replay file,
// played back frame by frame through the kit's input snapshot and the game's hold counters.
#include <cstdint>

#include "fuzz_support.h"
#include "kit/kit.h"
#include "world/input.h"

namespace {

constexpr int kFrames = 200;

uint32_t Sum() {
  uint32_t sum = static_cast<uint32_t>(ReadPadState(kPadKeyAndPad1));
  for (int code = -1; code <= 257; ++code) sum += static_cast<uint32_t>(IsKeyDown(code));
  for (int32_t counter : hold_counters[0]) sum += static_cast<uint32_t>(counter);
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = false;
  if (!ready) {
    FuzzSetUp();
    kit_options.input_file = "replay.txt";
    ready = true;
  }
  FuzzWriteFile("replay.txt", data, size);
  RestartInput();
  input_active = 1;
  key_flag = 1;
  for (auto& set : hold_counters) {
    for (int32_t& counter : set) counter = 0;
  }
  volatile uint32_t sink = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    AdvanceInputFrame();
    UpdateInput();
    sink = sink + Sum();
  }
  RestartInput();
  return 0;
}
