// Fuzz target for the save file: the input is data/save.dat. After it is read over the start
// values, the title's ranking panel shows each table and the ranking entry places scores from
// the bottom to the top of the int32 range into a table and runs its name entry to the end.
#include <cstdint>
#include <cstring>

#include "frontend/frontend.h"
#include "frontend/title_internal.h"
#include "fuzz_support.h"
#include "kit/kit.h"
#include "shell/scenes.h"
#include "world/input.h"
#include "world/world.h"

namespace {

constexpr int kEntryFrames = 80;
constexpr int32_t kScores[] = {INT32_MIN, 300, INT32_MAX};

// Every button on every other frame, the direction keys now and then: decide presses, cancel
// presses and scrolling of the character ring.
constexpr char kReplay[] =
    "0 0x3FF0\n1 0x0\n2 0x3FF4\n3 0x0\n4 0x3FF0\n5 0x4\n40 0x3FF0\n41 0x0\n42 0x3FF2\n"
    "43 0x0\n44 0x3FF0\n45 0x0\n46 0x3FF0\n47 0x0\n48 0x3FF0\n49 0x0\n50 0x3FF0\n51 0x0\n"
    "52 0x3FF0\n53 0x0\n54 0x3FF0\n55 0x0\n56 0x3FF0\n57 0x0\n58 0x3FF0\n59 0x0\n60 0x3FF0\n"
    "61 0x0\n62 0x3FF0\n63 0x0\n64 0x3FF0\n65 0x0\n";

void StartValues() {
  for (auto& table : ranking) {
    for (RankingEntry& entry : table) {
      entry.score = 0;
      std::memset(entry.name, '_', sizeof entry.name);
      std::memset(entry.terminator, 0, sizeof entry.terminator);
    }
  }
}

void RunEntry(int32_t table, int32_t new_score) {
  difficulty = table;
  score = new_score;
  RestartInput();
  scene = 61;
  RankingEntrySetup();
  for (int frame = 0; frame < kEntryFrames && scene == 62; ++frame) {
    AdvanceInputFrame();
    RankingEntryFrame();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = false;
  if (!ready) {
    FuzzSetUp();
    InitKeyMasks();
    FuzzWriteText("replay.txt", kReplay);
    kit_options.input_file = "replay.txt";
    ready = true;
  }
  FuzzWriteFile(kSaveFilePath, data, size);
  StartValues();
  LoadSaveFile();
  for (int32_t shown = 0; shown < kRankingTables; ++shown) {
    ranking_shown = shown;
    ranking_offset = 0;
    DrawRankingPanel();
  }
  int32_t table = 0;
  for (int32_t s : kScores) RunEntry(table++ % kRankingTables, s);
  return 0;
}
