// Test support for the compiler and interpreter tests: a private working folder per test
// process (the game's ./data layout and its awdn.log live there), CP932 script files written
// from UTF-8 text, the real vocabulary, a cleared world, and reading what the log gained.
#pragma once

#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kit/kit.h"
#include "script/check_scripts.h"
#include "script/script.h"
#include "world/assets.h"
#include "state/snapshot.h"
#include "world/world.h"

// UTF-8 to CP932 through the C library, independent of the game's own conversion.
inline std::string Cp(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string out(utf8.size() * 2 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* o = out.data();
  size_t out_left = out.size();
  const size_t r = iconv(cd, &in, &in_left, &o, &out_left);
  iconv_close(cd);
  EXPECT_NE(r, static_cast<size_t>(-1)) << "not convertible: " << utf8;
  out.resize(out.size() - out_left);
  return out;
}

class ScriptFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(ProcessFolder());
    std::error_code ignored;
    std::filesystem::remove_all("data", ignored);
    std::filesystem::create_directories("data/chr");
    BeginScriptFrame();
    ClearVocabulary();
    RegisterCommandsAndValues();
    RegisterFixedConstants();
    ClearScriptStore();
    log_mark_ = LogSize();  // after the store's flush of lines an earlier test held back
    std::memset(CompiledScriptStore.script_start, 0, sizeof CompiledScriptStore.script_start);
    compile_log[0] = '\0';
    chr_file_count = 0;
    ResetWorld();
  }

  static void ResetWorld() { ResetGameState(); }

  // One folder per test process, kept until the process ends so that awdn.log stays readable.
  // Only the process that made it removes it (death-test children exit through here too).
  static std::string ProcessFolder() {
    static char folder[256] = "";
    static pid_t owner = 0;
    if (folder[0] == '\0') {
      owner = getpid();
      const std::string f = std::filesystem::temp_directory_path().string() + "/awdn_script_test_" +
                            std::to_string(owner);
      std::snprintf(folder, sizeof folder, "%s", f.c_str());
      std::filesystem::create_directories(folder);
      std::atexit([] {
        if (getpid() != owner) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
      });
    }
    return folder;
  }

  // Writes UTF-8 text as a CP932 file (relative to the working folder).
  static void WriteFile(const std::string& path, const std::string& utf8) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << Cp(utf8);
  }

  // Writes ./data/chr/<name> and compiles it; returns its kind.
  static int CompileText(const std::string& name, const std::string& utf8) {
    const std::string path = "./data/chr/" + name;
    WriteFile(path, utf8);
    return CompileScriptFile(path.c_str());
  }

  static void ListChrFile(const std::string& name) {
    PrintTo(chr_files[chr_file_count], kFileNameSize, "%s", Cp(name).c_str());
    ++chr_file_count;
  }

  static long LogSize() {
    std::error_code ec;
    const auto size = std::filesystem::file_size("awdn.log", ec);
    return ec ? 0 : static_cast<long>(size);
  }

  // What the log gained (UTF-8) since the test started.
  std::string NewLog() const {
    std::ifstream in("awdn.log", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string all = s.str();
    return static_cast<long>(all.size()) > log_mark_ ? all.substr(log_mark_) : std::string();
  }

  static const ScriptCommand& Cmd(int i) { return CompiledScriptStore.commands[i]; }
  static int32_t Start(int kind, int script) {
    return CompiledScriptStore.script_start[kind][script];
  }

  long log_mark_ = 0;
};

// Argument-cell shorthands for expectations.
inline bool IsLiteral(const ScriptArg& a, int32_t v) {
  return a.kind == 1 && a.value == v;
}
inline bool IsGetter(const ScriptArg& a, ValueGetter g) {
  return a.kind == 2 && a.getter == g;
}
inline bool IsAbsent(const ScriptArg& a) {
  return a.kind == 0;
}
