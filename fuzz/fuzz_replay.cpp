// Fuzz target for replay input files (the --input option): the input is one replay file,
// played back frame by frame through the kit's input snapshot and the game's hold counters.
#include <cstdint>

#include "fuzz_support.h"
#include "kit/kit.h"
#include "world/input.h"

namespace {

constexpr int kFrames = 200;

int32_t Sum() {
  int32_t sum = ReadPadState(kPadKeyAndPad1);
  for (int code = -1; code <= 257; ++code) sum += IsKeyDown(code);
  for (int32_t counter : hold_counters[0]) sum += counter;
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
  volatile int32_t sink = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    AdvanceInputFrame();
    UpdateInput();
    sink = sink + Sum();
  }
  RestartInput();
  return 0;
}
