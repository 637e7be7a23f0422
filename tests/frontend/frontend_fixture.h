// A working folder with an empty data folder, start values for the ranking, scripted input
// through the replay format, and the lines the run has logged since the test began.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// One held state: from `frame` on (counted in input passes), these pad bits are down.
struct HeldInput {
  int frame;
  int pad_bits;
};

class FrontendTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Start values of the ranking: scores 0, names of eight underscores.
  static void ResetRanking();
  // Replays these pad states; each NextFrame takes the state of the next pass.
  void Script(const std::vector<HeldInput>& states);
  static void NextFrame();
  // What the log received since the test began (UTF-8).
  std::string LogText() const;

 private:
  long log_start_ = 0;
};
