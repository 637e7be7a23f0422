// The ranking entry: placement, insertion, name entry on the character ring, saving and the
// fade back to the title.
#include <cstring>

#include "frontend/frontend.h"
#include "frontend_fixture.h"
#include "shell/scenes.h"
#include "world/input.h"
#include "world/world.h"

namespace {
// Pad bits as the scripted states carry them; one state may hold several at once.
constexpr int kLeft = 0x2, kRight = 0x4, kJump = 0x10, kShot = 0x40;

class RankingEntryTest : public FrontendTest {
 protected:
  // Sets the score and difficulty that RankingEntrySetup reads, then checks that setup switched to
  // the ranking scene.
  void Start(int32_t new_score, int32_t level = 0) {
    score = new_score;
    difficulty = level;
    RankingEntrySetup();
    ASSERT_EQ(scene, kSceneRanking);
  }
  // Each pass takes the next scripted state before the ranking frame runs, and the loop stops once
  // the scene changes, so passes asked for after the fade do nothing.
  void Run(int passes) {
    for (int i = 0; i < passes && scene == kSceneRanking; ++i) {
      NextFrame();
      RankingEntryFrame();
    }
  }
  // One press per entry, three passes apart (a key released for a single pass and held again
  // reads 0, not a new press), starting at input frame 2.
  static std::vector<HeldInput> Presses(std::vector<int> bits) {
    std::vector<HeldInput> states;
    // Example: {kShot, kRight} gives {2, kShot}, {3, 0}, {5, kRight}, {6, 0}.
    int frame = 2;
    for (int b : bits) {
      states.push_back({frame, b});
      states.push_back({frame + 1, 0});
      frame += 3;
    }
    return states;
  }
  // The name is eight bytes with no terminator, so exactly eight are copied.
  static std::string Name(const RankingEntry& e) { return std::string(e.name, 8); }
};

// Indices 0 to 94 hold 32 to 126, 95 to 157 hold 160 to 222, and 158 holds 0, so 95 + 63 + 1 = 159
// entries.
TEST_F(RankingEntryTest, CharacterRing) {
  Start(0);
  EXPECT_EQ(entry_char_count, 159);
  EXPECT_EQ(entry_chars[0], 32);
  EXPECT_EQ(entry_chars[33], 'A');
  EXPECT_EQ(entry_chars[63], '_');
  EXPECT_EQ(entry_chars[94], 126);
  EXPECT_EQ(entry_chars[95], 160);
  EXPECT_EQ(entry_chars[157], 222);
  EXPECT_EQ(entry_chars[158], 0);
}

// The new 300 goes after both existing 300s, at index 3; the old index 3 (100, OLDTHREE) moves to
// 4, 50 moves to index 9 and 40 falls off.
TEST_F(RankingEntryTest, EqualScoresKeepTheirPlaceAndTheLastEntryIsDropped) {
  const int32_t scores[10] = {500, 300, 300, 100, 90, 80, 70, 60, 50, 40};
  for (int k = 0; k < 10; ++k) ranking[0][k].score = scores[k];
  std::memcpy(ranking[0][3].name, "OLDTHREE", 8);
  Script({{0, 0}});
  Start(300);
  Run(2);
  EXPECT_EQ(entry_place, 3);
  EXPECT_EQ(entry_phase, 2);
  EXPECT_EQ(ranking[0][3].score, 300);
  EXPECT_EQ(ranking[0][4].score, 100);
  EXPECT_EQ(Name(ranking[0][4]), "OLDTHREE");
  EXPECT_EQ(ranking[0][9].score, 50) << "the old last entry (40) is lost";
}

TEST_F(RankingEntryTest, ZeroScoreAsksNoName) {
  Script({{0, 0}});
  Start(0);
  Run(2);
  EXPECT_EQ(entry_phase, 11) << "the table is shown at once";
}

// 39 presses, the last at input frame 2 + 38 × 3 = 116, well within 130 passes. B is index 34, so
// the 34th left reaches the space at 0 and the 35th wraps to 158.
TEST_F(RankingEntryTest, EnterABThenTheEndMarkSavesTheName) {
  // Decide A, right to B, decide B, then left 35 times from B past the space (index 0) to the
  // end mark at the other end of the ring, and decide.
  std::vector<int> presses = {kShot, kRight, kShot};
  presses.insert(presses.end(), 35, kLeft);
  presses.push_back(kShot);
  Script(Presses(presses));
  Start(1000);
  Run(130);
  EXPECT_EQ(Name(ranking[0][0]), "AB______");
  EXPECT_EQ(ranking[0][0].score, 1000);
  EXPECT_EQ(entry_phase, 11);
  FILE* saved = std::fopen("data/save.dat", "rb");
  ASSERT_NE(saved, nullptr);
  RankingEntry first;
  ASSERT_EQ(std::fread(&first, sizeof first, 1, saved), 1u);
  std::fclose(saved);
  EXPECT_EQ(std::string(first.name, 8), "AB______");
}

TEST_F(RankingEntryTest, EightCharactersFreezeTheRing) {
  // Each decide enters the character at index 33; the ninth press, at frame 26, falls inside the
  // 27 passes.
  std::vector<int> presses(8, kShot);
  presses.push_back(kRight);  // does not move any more
  Script(Presses(presses));
  Start(10);
  Run(27);
  EXPECT_EQ(entry_length, 8);
  EXPECT_EQ(entry_select, 33);
  EXPECT_EQ(entry_phase, 2);
  Script({{0, kShot}});
  Run(1);
  EXPECT_EQ(entry_phase, 3) << "the next decide finishes";
  Run(1);
  EXPECT_EQ(Name(ranking[0][0]), "AAAAAAAA");
}

TEST_F(RankingEntryTest, CancelRemovesTheLastCharacterOnly) {
  // Presses land at frames 2, 5, 8 and 11: the first 3 passes reach the cancel at frame 2, the
  // next 9 the two decides and the last cancel. 33 and 63 are the indices of 'A' and '_' in the
  // ring.
  Script(Presses({kJump, kShot, kShot, kJump}));
  Start(10);
  Run(3);
  EXPECT_EQ(entry_length, 0) << "cancel with nothing entered does nothing";
  Run(9);
  EXPECT_EQ(entry_length, 1);
  EXPECT_EQ(entry_name[0], 33);
  EXPECT_EQ(entry_name[1], 63);
}

TEST_F(RankingEntryTest, HoldingRightRepeatsAt33_36_39) {
  // The last state stays held, so right is down for all 40 passes: one move on the press, a repeat
  // at a count of 33, then one every 3 passes.
  Script({{2, kRight}});
  Start(10);
  Run(2);  // placement and insertion
  int moves_seen = 0;
  int last = entry_select;
  std::vector<int> counters_at_moves;
  for (int pass = 0; pass < 40; ++pass) {
    Run(1);
    if (entry_select != last) {
      ++moves_seen;
      counters_at_moves.push_back(hold_counters[0][kKeyRight]);
      last = entry_select;
    }
  }
  EXPECT_EQ(counters_at_moves, (std::vector<int>{1, 33, 36, 39}));
}

TEST_F(RankingEntryTest, TableFadesBackToTheTitle) {
  // A zero score shows the table at once; the decide at frame 3 starts the fade (phase 12), which
  // lasts 51 passes before the title setup.
  Script({{0, 0}, {3, kShot}, {4, 0}});
  Start(0);
  Run(4);
  EXPECT_EQ(entry_phase, 12);
  Run(50);
  EXPECT_EQ(scene, kSceneRanking);
  Run(1);
  EXPECT_EQ(scene, kSceneTitleSetup) << "51 frames of fade";
}

TEST_F(RankingEntryTest, UsesTheTableOfTheDifficulty) {
  Script({{0, 0}});
  Start(50, 2);
  Run(2);
  EXPECT_EQ(ranking[2][0].score, 50);
  EXPECT_EQ(ranking[0][0].score, 0);
}
}  // namespace
