// The front-end test fixture: a private working folder per test program, scripted input and
// the log lines of the current test.
#include "frontend_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend/frontend.h"
#include "kit/kit.h"
#include "world/input.h"
#include "world/world.h"

namespace {
// Made once on the first call and kept for the whole test program, so every test shares one
// folder; mkdtemp fills in the XXXXXX part.
std::string& WorkFolder() {
  static std::string folder;
  if (folder.empty()) {
    char pattern[] = "/tmp/awdn-frontend-XXXXXX";
    folder = mkdtemp(pattern);
  }
  return folder;
}

long LogSize() {
  // Opened at its end so tellg gives the size; a missing log counts as 0.
  std::ifstream in("awdn.log", std::ios::binary | std::ios::ate);
  return in ? static_cast<long>(in.tellg()) : 0;
}
}  // namespace

void FrontendTest::SetUp() {
  // Changing into the folder first puts the log and data folder of every test there.
  ASSERT_EQ(chdir(WorkFolder().c_str()), 0);
  AppendErrorLog("---- test begins");
  std::filesystem::remove_all("data");
  std::filesystem::create_directory("data");
  ResetRanking();
  InitKeyMasks();
  for (auto& row : hold_counters)
    for (int32_t& c : row) c = 0;
  kit_options.input_file = nullptr;
  RestartInput();
  // Taken after the begin marker is written, so LogText starts after it.
  log_start_ = LogSize();
}

void FrontendTest::TearDown() {
  kit_options.input_file = nullptr;
  RestartInput();
}

void FrontendTest::ResetRanking() {
  for (auto& table : ranking) {
    for (RankingEntry& entry : table) {
      entry.score = 0;
      std::memset(entry.name, 0x5F, sizeof entry.name);
      std::memset(entry.terminator, 0, sizeof entry.terminator);
    }
  }
}

void FrontendTest::Script(const std::vector<HeldInput>& states) {
  // Static because kit_options keeps the C string pointer after this returns; a local string would
  // leave it pointing at freed memory.
  static std::string path;
  path = WorkFolder() + "/input.txt";
  std::ofstream out(path);
  for (const HeldInput& s : states)
    out << s.frame << " 0x" << std::hex << s.pad_bits << std::dec << "\n";
  out.close();
  kit_options.input_file = path.c_str();
  RestartInput();
}

void FrontendTest::NextFrame() {
  AdvanceInputFrame();
}

std::string FrontendTest::LogText() const {
  std::ifstream in("awdn.log", std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  // If the log is now shorter than at the start, the whole text is returned.
  return static_cast<size_t>(log_start_) <= text.size() ? text.substr(log_start_) : text;
}
