// A world that plays the shipped character scripts: a scratch data folder whose data/chr holds
// every content/chr script converted to CP932 (plus test-only kinds), compiled the way a game
// start compiles them, a stage written from a picture of text, and a frame step that runs the
// simulation with keys held by the test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "script/check_scripts.h"
#include "script/script.h"
#include "shell/scenes.h"
#include "sim/sim.h"
#include "stage/stage.h"
#include "world/assets.h"
#include "world/input.h"
#include "state/snapshot.h"
#include "world/world.h"

namespace content_test {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// CP932 bytes of a UTF-8 text of any length.
inline std::string ToCp932(const std::string& utf8) {
  std::vector<char> out(utf8.size() * 2 + 16);
  Utf8ToCp932(utf8.c_str(), out.data(), static_cast<int>(out.size()));
  return std::string(out.data());
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A 24-bit bottom-up BMP from rows of text: '#' is block cell 1 (red 1), a digit d an empty
// tile whose blue value (what a character placed there receives) is d, anything else empty.
inline void WriteMapBmp(const fs::path& path, const std::vector<std::string>& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows[0].size());
  const int row_bytes = (w * 3 + 3) & ~3;
  std::string out(54 + static_cast<size_t>(row_bytes) * h, '\0');
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, static_cast<uint32_t>(out.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  out[26] = 1;
  out[28] = 24;
  for (int y = 0; y < h; ++y) {
    const size_t base = 54 + static_cast<size_t>(h - 1 - y) * row_bytes;
    for (int x = 0; x < w; ++x) {
      const char c = rows[y][x];
      out[base + x * 3 + 2] = c == '#' ? 1 : 0;
      out[base + x * 3] = (c >= '0' && c <= '9') ? static_cast<char>(c - '0') : 0;
    }
  }
  WriteFile(path, out);
}

// The fixture: one scratch folder per test program, the shipped scripts compiled once per test.
class ContentWorld : public ::testing::Test {
 protected:
  // Test-only kinds (file name -> UTF-8 script text) added beside the shipped ones.
  virtual std::map<std::string, std::string> ExtraKinds() const { return {}; }

  void SetUp() override {
    static std::string scratch;
    if (scratch.empty()) {
      char pattern[] = "/tmp/awdn-content-XXXXXX";
      ASSERT_NE(mkdtemp(pattern), nullptr);
      scratch = pattern;
    }
    ASSERT_EQ(chdir(scratch.c_str()), 0);
    fs::remove_all("data");
    for (const char* dir : {"data/chr", "data/bgm", "data/stage", "data/back"})
      fs::create_directories(dir);
    const fs::path source = fs::path(AWDN_SOURCE_DIR) / "content/chr";
    for (const auto& entry : fs::directory_iterator(source)) {
      if (entry.path().extension() != ".rsc") continue;
      WriteFile(fs::path("data/chr") / entry.path().filename(), ToCp932(ReadText(entry.path())));
    }
    for (const auto& [name, text] : ExtraKinds()) WriteFile("data/chr/" + name, ToCp932(text));
    // The music files are only listed (their names are script constants), never played here.
    for (const auto& entry : fs::directory_iterator(fs::path(AWDN_SOURCE_DIR) / "content/music"))
      if (entry.path().extension() == ".song")
        WriteFile(fs::path("data/bgm") / (entry.path().stem().string() + ".mid"), "");
    ResetWorld();
    testing::internal::CaptureStdout();
    check_result_ = CheckScripts(0);
    check_output_ = testing::internal::GetCapturedStdout();
  }
  void TearDown() override { ResetGameState(); }

  // The game state from start-up, keeping the level the scripts were compiled for; a game
  // with three lives, the debug overlay off.
  static void ResetWorld() {
    const int32_t level = difficulty;
    ResetGameState();
    difficulty = level;
    lives = 3;
    debug_level = 0;
  }

  // Writes stage 0_0 from map rows and placement lines ("kind:column:row") and loads it; the
  // play screen's intro is skipped so that the keys count at once.
  void LoadTestStage(const std::vector<std::string>& rows, const std::string& placements) {
    WriteMapBmp("data/stage/0_0.bmp", rows);
    WriteFile("data/stage/0_0.myc", ToCp932(placements));
    WriteFile("data/stage/0_0.mys", "BGC_R 0\n");
    scene = kSceneLoadStage;
    LoadStage();
    ASSERT_EQ(scene, kScenePlay);
    play_state = kPlayRunning;
    play_frozen = 0;
    input_active = 1;
    key_flag = 1;
  }

  // Holds exactly the given key slots this frame (counter rule of the input update).
  void SetKeys(std::initializer_list<int> held) {
    int32_t* row = hold_counters[0];
    for (int slot = 0; slot < kKeySlots; ++slot) {
      bool on = false;
      for (int h : held) on = on || h == slot;
      row[slot] = NextHoldCount(row[slot], on);
    }
  }
  // One frame of the world: working lists, scripts, movement, collision, camera.
  void Step(std::initializer_list<int> held = {}) {
    SetKeys(held);
    BuildWorkingLists();
    if (play_frozen == 0) RunSimulationSteps();
    UpdateCamera();
  }
  void Run(int frames, std::initializer_list<int> held = {}) {
    for (int i = 0; i < frames; ++i) Step(held);
  }

  static int32_t Kind(const char* name) { return FindCharacterKind(name); }
  // Live characters whose task slot 0 or 1 runs a script of `kind` (the kind they were made
  // as), in list order.
  static std::vector<int32_t> LiveOfKind(const char* name) {
    std::vector<int32_t> found;
    const int32_t kind = Kind(name);
    for (int32_t c = char_head; c != -1; c = characters[c].next) {
      const TaskBlock& block = task_blocks[characters[c].task_block];
      for (const TaskSlot& slot : block.slots) {
        if (slot.active && slot.kind == kind) {
          found.push_back(c);
          break;
        }
      }
    }
    return found;
  }
  static Character& Heroine() { return characters[player_slots[0]]; }

  // What the script checker said about the folder: 0 and its summary when all is clean.
  int check_result_ = -1;
  std::string check_output_;
};

}  // namespace content_test
