// A small world for command tests: the real vocabulary, compiler and interpreter, a cleared
// character table and world cells, script files written as CP932 from UTF-8 text, and
// helpers to create characters running a compiled kind and to run their tasks.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "script/command_support.h"
#include "script/script.h"
#include "sim/sim.h"
#include "world/assets.h"
#include "world/input.h"
#include "state/snapshot.h"
#include "world/world.h"

class ScriptWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearVocabulary();
    RegisterCommandsAndValues();
    RegisterFixedConstants();
    ClearScriptStore();
    std::memset(CompiledScriptStore.script_start, 0, sizeof CompiledScriptStore.script_start);
    ResetWorld();
    std::filesystem::create_directories(Folder());
  }

  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  }

  // The game state from start-up; the working lists emptied as a new frame would.
  static void ResetWorld() {
    ResetGameState();
    active_count = 0;
  }

  static std::string Folder() {
    return std::string(AWDN_BINARY_DIR) + "/tests/commands_scripts_" + std::to_string(getpid());
  }

  // Writes the UTF-8 text as a CP932 .rsc file and compiles it; returns its kind.
  int Compile(const std::string& utf8) {
    std::vector<char> cp932(utf8.size() * 2 + 16);
    Utf8ToCp932(utf8.c_str(), cp932.data(), static_cast<int>(cp932.size()));
    const std::string path = Folder() + "/kind" + std::to_string(file_counter_++) + ".rsc";
    std::ofstream(path, std::ios::binary) << cp932.data();
    const int kind = CompileScriptFile(path.c_str());
    EXPECT_GE(kind, 0) << path;
    EXPECT_STREQ(compile_log, "") << "the test script should compile cleanly";
    return kind;
  }

  // Compiles "#script 0", the body lines and "#end" as one kind.
  int CompileBody(const std::string& body) { return Compile("#script 0\n" + body + "\n#end\n"); }

  // A character at (x, y) running script 0 of `kind` in slot 0 of its own block.
  static int32_t Spawn(int kind, float x = 0.0f, float y = 0.0f) {
    const int32_t c = CreateCharacter();
    EXPECT_GE(c, 0);
    if (c < 0) return c;
    const int32_t block = AllocTaskBlock();
    EXPECT_GE(block, 0);
    characters[c].task_block = block;
    StartTaskInSlot(block, 0, kind, 0);
    characters[c].pos_x = x;
    characters[c].pos_y = y;
    return c;
  }

  // A character with no running task (a target or bystander).
  static int32_t SpawnIdle(float x = 0.0f, float y = 0.0f) {
    const int32_t c = CreateCharacter();
    EXPECT_GE(c, 0);
    if (c < 0) return c;
    characters[c].task_block = AllocTaskBlock();
    characters[c].pos_x = x;
    characters[c].pos_y = y;
    return c;
  }

  // One frame of c's tasks.
  static void Run(int32_t c) {
    BeginScriptFrame();
    cur_char = c;
    RunTaskBlock(characters[c].task_block);
  }

  // Compiles the body, creates one character at (x, y) and runs it for one frame.
  int32_t RunOnce(const std::string& body, float x = 0.0f, float y = 0.0f) {
    const int32_t c = Spawn(CompileBody(body), x, y);
    Run(c);
    return c;
  }

 private:
  int file_counter_ = 0;
};
