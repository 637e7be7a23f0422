// Fuzz target for the save file: the input is data/save.dat. After it is read over the start
// values, the title's ranking panel shows each table and the ranking entry places scores from
// the bottom to the top of the int32 range into a table and runs its name entry up to the
// table on screen.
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

constexpr int kEntryFrames = 30;
constexpr int32_t kScores[] = {INT32_MIN, 300, INT32_MAX};

// Decide (shot) on every other frame, a cancel (jump) at frame 6 and the selection moved at
// frames 2 and 8: seven characters, the end of the name, the table and its closing press.
constexpr char kReplay[] =
    "0 0x40\n1 0x0\n2 0x44\n3 0x4\n4 0x40\n5 0x0\n6 0x10\n7 0x0\n8 0x42\n9 0x0\n"
    "10 0x40\n11 0x0\n12 0x40\n13 0x0\n14 0x40\n15 0x0\n16 0x40\n17 0x0\n18 0x40\n"
    "19 0x0\n20 0x40\n21 0x0\n22 0x40\n23 0x0\n24 0x40\n25 0x0\n26 0x40\n27 0x0\n"
    "28 0x40\n29 0x0\n30 0x40\n31 0x0\n32 0x40\n33 0x0\n34 0x40\n35 0x0\n36 0x40\n"
    "37 0x0\n38 0x40\n39 0x0\n40 0x40\n";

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
  scene = kSceneRankingSetup;
  RankingEntrySetup();
  // Up to the table on screen: the closing fade reads nothing of the file.
  for (int frame = 0; frame < kEntryFrames && scene == kSceneRanking && entry_phase != 12;
       ++frame) {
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
