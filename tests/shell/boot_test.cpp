// The boot scene: difficulty names, blank ranking names and the move to scene 1.
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/frontend.h"
#include "shell/scenes.h"
#include "world/world.h"

namespace {

TEST(BootTest, WritesNamesAndMovesToLoading) {
  // The names are filled with 'x', and the ranking with 'Q' and a score of 77, so the test can
  // tell which bytes SceneBoot rewrites.
  std::memset(difficulty_names, 'x', sizeof difficulty_names);
  for (auto& table : ranking) {
    for (RankingEntry& entry : table) {
      entry.score = 77;
      std::memset(entry.name, 'Q', sizeof entry.name);
      std::memset(entry.terminator, 'Q', sizeof entry.terminator);
    }
  }
  scene = kSceneBoot;
  SceneBoot();
  EXPECT_EQ(scene, kSceneLoadAssets);
  const char* const expected[3] = {"NORMAL", "HARD", "GOD"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(difficulty_names[i], expected[i]);
    // Every byte after the name, up to the array's size, must be zero, not just the terminator.
    for (size_t j = std::strlen(expected[i]); j < sizeof difficulty_names[i]; ++j) {
      ASSERT_EQ(difficulty_names[i][j], 0);
    }
  }
  for (const auto& table : ranking) {
    for (const RankingEntry& entry : table) {
      EXPECT_EQ(std::memcmp(entry.name, "________", 8), 0);
      EXPECT_EQ(std::memcmp(entry.terminator, "\0\0\0\0", 4), 0);
      // The score stays 77, so the boot rewrites only the names and terminators of the ranking.
      EXPECT_EQ(entry.score, 77);
    }
  }
}

}  // namespace
