// Character table: creation order and the allocation cursor, a full table, unlinking at both
// ends of the live list, clearing at the end of a stage, and the guarded write of `state`.
#include <gtest/gtest.h>

#include <vector>

#include "script/script.h"
#include "state/snapshot.h"
#include "world/world.h"

namespace {

class CharacterTable : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }

  // The live list from char_head, checking the back links on the way.
  static std::vector<int> LiveList() {
    std::vector<int> out;
    int prev = -1;
    for (int c = char_head; c != -1 && out.size() <= kMaxCharacters; c = characters[c].next) {
      EXPECT_EQ(characters[c].prev, prev) << "back link of " << c;
      EXPECT_EQ(characters[c].state, 1) << "linked character " << c << " is not alive";
      out.push_back(c);
      prev = c;
    }
    EXPECT_EQ(char_tail, prev);
    return out;
  }

  static void CreateMany(int n) {
    for (int i = 0; i < n; ++i) ASSERT_NE(CreateCharacter(), -1);
  }
};

TEST_F(CharacterTable, TemplateHoldsTheStartValues) {
  const Character& t = char_template;
  EXPECT_EQ(t.state, 1);
  EXPECT_EQ(t.self_index, -1);
  EXPECT_EQ(t.next, -1);
  EXPECT_EQ(t.prev, -1);
  EXPECT_FLOAT_EQ(t.draw_scale, 1.0f);
  EXPECT_EQ(t.blend_param, 255);
  EXPECT_EQ(t.blend_mode, 1);
  EXPECT_EQ(t.max_hp, -1);
  EXPECT_EQ(t.input_slot, -1);
  EXPECT_EQ(t.target, -1);
  EXPECT_EQ(t.parent, -1);
  EXPECT_EQ(t.child, -1);
  EXPECT_EQ(t.layer, 2);
  EXPECT_EQ(t.attributes, 0u);
  EXPECT_EQ(t.hp, 0);
  EXPECT_EQ(t.task_block, 0);
  EXPECT_EQ(t.direction, 0);
}

TEST_F(CharacterTable, FirstCharacterIsHeadAndTail) {
  const int c = CreateCharacter();
  ASSERT_EQ(c, 0);
  EXPECT_EQ(char_head, 0);
  EXPECT_EQ(char_tail, 0);
  EXPECT_EQ(characters[0].prev, -1);
  EXPECT_EQ(characters[0].next, -1);
  EXPECT_EQ(characters[0].self_index, 0);
}

TEST_F(CharacterTable, CreationCopiesTheTemplate) {
  char_template.hp = 77;
  char_template.layer = 5;
  const int c = CreateCharacter();
  EXPECT_EQ(characters[c].hp, 77);
  EXPECT_EQ(characters[c].layer, 5);
}

TEST_F(CharacterTable, LiveListKeepsCreationOrder) {
  CreateMany(5);
  EXPECT_EQ(LiveList(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(CharacterTable, CursorDoesNotGoBackToAFreedSlot) {
  CreateMany(10);
  UnlinkCharacter(3);
  EXPECT_EQ(CreateCharacter(), 10);
  EXPECT_EQ(LiveList(), (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(CharacterTable, CursorWrapsToAFreedSlotAtTheStart) {
  CreateMany(kMaxCharacters);
  UnlinkCharacter(5);
  EXPECT_EQ(CreateCharacter(), 5);
  // The newest character is at the end of the list, whatever its slot.
  EXPECT_EQ(char_tail, 5);
  EXPECT_EQ(characters[5].prev, 999);
}

TEST_F(CharacterTable, FullTableRefusesAndLeavesTheListAlone) {
  for (int i = 0; i < kMaxCharacters; ++i) ASSERT_EQ(CreateCharacter(), i);
  const int cursor = alloc_cursor;
  EXPECT_EQ(CreateCharacter(), -1);
  EXPECT_EQ(char_head, 0);
  EXPECT_EQ(char_tail, kMaxCharacters - 1);
  EXPECT_EQ(characters[kMaxCharacters - 1].next, -1);
  EXPECT_EQ(alloc_cursor, cursor);
  EXPECT_EQ(LiveList().size(), static_cast<size_t>(kMaxCharacters));
}

TEST_F(CharacterTable, CursorOutsideTheTableStartsAgainAtZero) {
  alloc_cursor = 5000;
  EXPECT_EQ(CreateCharacter(), 0);
  alloc_cursor = -3;
  EXPECT_EQ(CreateCharacter(), 1);
}

TEST_F(CharacterTable, UnlinkingTheHead) {
  CreateMany(3);
  UnlinkCharacter(0);
  EXPECT_EQ(char_head, 1);
  EXPECT_EQ(characters[1].prev, -1);
  EXPECT_EQ(characters[0].state, 0);
  EXPECT_EQ(LiveList(), (std::vector<int>{1, 2}));
}

TEST_F(CharacterTable, UnlinkingTheTail) {
  CreateMany(3);
  UnlinkCharacter(2);
  EXPECT_EQ(char_tail, 1);
  EXPECT_EQ(characters[1].next, -1);
  EXPECT_EQ(LiveList(), (std::vector<int>{0, 1}));
  // The cursor still stands on the slot it gave out last, so that slot is taken again and
  // linked behind the new tail.
  EXPECT_EQ(CreateCharacter(), 2);
  EXPECT_EQ(characters[2].prev, 1);
  EXPECT_EQ(LiveList(), (std::vector<int>{0, 1, 2}));
}

TEST_F(CharacterTable, UnlinkingTheOnlyCharacterEmptiesTheList) {
  CreateMany(1);
  UnlinkCharacter(0);
  EXPECT_EQ(char_head, -1);
  EXPECT_EQ(char_tail, -1);
  EXPECT_EQ(CreateCharacter(), 0);
  EXPECT_EQ(char_head, 0);
  EXPECT_EQ(char_tail, 0);
  EXPECT_EQ(characters[0].prev, -1);
}

TEST_F(CharacterTable, UnlinkedCharacterKeepsItsNextForAWalkStandingOnIt) {
  CreateMany(4);
  characters[1].attributes = Draw | HitBlocks;
  UnlinkCharacter(1);
  EXPECT_EQ(characters[1].next, 2);
  EXPECT_EQ(characters[1].attributes, 0u);
  EXPECT_EQ(LiveList(), (std::vector<int>{0, 2, 3}));
}

TEST_F(CharacterTable, UnlinkingAFreeOrInvalidSlotChangesNothing) {
  CreateMany(3);
  UnlinkCharacter(1);
  UnlinkCharacter(1);
  UnlinkCharacter(-1);
  UnlinkCharacter(kMaxCharacters);
  UnlinkCharacter(500);
  EXPECT_EQ(LiveList(), (std::vector<int>{0, 2}));
}

TEST_F(CharacterTable, ClearFreesEverySlotAndItsTaskBlock) {
  CreateMany(3);
  int32_t blocks[3];
  for (int i = 0; i < 3; ++i) {
    blocks[i] = AllocTaskBlock();
    ASSERT_GE(blocks[i], 0);
    characters[i].task_block = blocks[i];
  }
  ClearAllCharacters();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(characters[i].state, 0);
    EXPECT_EQ(task_blocks[blocks[i]].used, 0) << "task block of character " << i;
  }
  // The stage loader resets the list ends; creation then starts a new list.
  char_head = char_tail = -1;
  const int c = CreateCharacter();
  EXPECT_EQ(char_head, c);
  EXPECT_EQ(characters[c].prev, -1);
}

TEST_F(CharacterTable, WritingStateZeroRemovesALinkedCharacter) {
  CreateMany(4);
  const int32_t block = AllocTaskBlock();
  ASSERT_GE(block, 0);
  characters[2].task_block = block;
  WriteCharacterState(2, 0);
  EXPECT_EQ(characters[2].state, 0);
  EXPECT_EQ(task_blocks[block].used, 0);
  EXPECT_EQ(LiveList(), (std::vector<int>{0, 1, 3}));
}

TEST_F(CharacterTable, WritingStateCannotBreakTheLiveList) {
  CreateMany(3);
  UnlinkCharacter(1);
  struct Case {
    int32_t slot;
    int32_t value;
  };
  const Case cases[] = {
      {1, 1},               // a free slot is not brought back to life outside the list
      {500, 1},             // nor one that was never used
      {0, 7},               // values other than 0 and 1 are refused
      {2, -1},              //
      {0, 1},               // already alive: nothing to do
      {1, 0},               // already free: nothing to do
      {-1, 0},              // no such character
      {kMaxCharacters, 1},  //
  };
  for (const Case& c : cases) {
    WriteCharacterState(c.slot, c.value);
    EXPECT_EQ(LiveList(), (std::vector<int>{0, 2})) << "slot " << c.slot << " value " << c.value;
  }
  EXPECT_EQ(characters[1].state, 0);
  EXPECT_EQ(characters[500].state, 0);
  EXPECT_EQ(characters[0].state, 1);
  EXPECT_EQ(characters[2].state, 1);
}

TEST(WorldCells, StartValues) {
  EXPECT_EQ(debug_level, 3);
  EXPECT_EQ(saved_hp, -1);
  for (int32_t c : camera_slots) EXPECT_EQ(c, -1);
  for (int32_t c : player_slots) EXPECT_EQ(c, -1);
  for (int32_t c : boss_slots) EXPECT_EQ(c, -1);
}

}  // namespace
