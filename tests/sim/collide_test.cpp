// Collision, damage and death: character hits and cooldowns, item pickup, tiles with their
// neighbour and outer-row rules, block characters and riding, crushing, the death rules and
// the per-frame bookkeeping.
#include <cctype>
#include <string>
#include <vector>

#include "sim_fixture.h"

namespace {

// Tests for the per-character collision pass, run either directly through CollideCharacter on the
// character named by cur_char or through Frames, which runs whole simulated frames. Each test
// spawns characters with attribute flags, sets fields on them through C, then checks hp,
// cooldowns, contact flags, positions and the dead flag. Tests that call CollideCharacter directly
// and need other characters call BuildWorkingLists first. Tile cases assume 32-pixel tiles, so
// tile row 10 has its top at y = 320 and tile column 10 has its left face at x = 320.
constexpr uint32_t kShotAttrs = HitCharacters | Shot;

// ---- Character hits ---------------------------------------------------------------------------

TEST_F(SimTest, ShotHitsEnemyAndBothCooldownsAreSet) {
  // The shot's box is 8 by 8 at x = 100; the enemy at x = 104 uses Spawn's default size, so the
  // two overlap.
  const int32_t shot = Spawn(100, 100, kShotAttrs, 8, 8);
  C(shot).damage = 3;
  C(shot).hp = 1;
  const int32_t enemy = Spawn(104, 100, HitCharacters);
  C(enemy).group = 1;
  C(enemy).hp = 10;
  BuildWorkingLists();
  cur_char = shot;
  // Only the shot is processed, yet the expectations cover both characters: one call applies the
  // hit to both sides.
  CollideCharacter();
  EXPECT_EQ(C(shot).hp, 0);
  EXPECT_EQ(C(shot).hit_cooldown, 2);
  // 10 hp minus the shot's damage of 3.
  EXPECT_EQ(C(enemy).hp, 7);
  EXPECT_EQ(C(enemy).flash, 2);
  EXPECT_EQ(C(enemy).hit_cooldown, 2);
  EXPECT_EQ(C(shot).flash, 0) << "a shot is spent, not damaged";
}

TEST_F(SimTest, ShotAndEnemyCooldownsOverThreeFrames) {
  const int32_t shot = Spawn(100, 100, kShotAttrs, 8, 8);
  C(shot).damage = 3;
  C(shot).hp = 1;
  const int32_t enemy = Spawn(100, 100, HitCharacters);
  C(enemy).group = 1;
  C(enemy).hp = 10;
  Frames(1);
  EXPECT_EQ(C(enemy).hp, 7);
  EXPECT_EQ(C(shot).hp, 0);
  EXPECT_EQ(C(enemy).hit_cooldown, 1);  // 2, then counted down at the end of the frame
  EXPECT_EQ(C(shot).hit_cooldown, 1);
  // The shot is revived so the next frames test the cooldown alone.
  C(shot).hp = 1;
  Frames(1);
  // At the start of this frame both cooldowns are still 1, so no hit happens; they reach 0 at the
  // end of it.
  EXPECT_EQ(C(enemy).hp, 7) << "no second hit while the cooldowns run";
  EXPECT_EQ(C(shot).hp, 1);
  EXPECT_EQ(C(enemy).hit_cooldown, 0);
  EXPECT_EQ(C(shot).hit_cooldown, 0);
  Frames(1);
  EXPECT_EQ(C(enemy).hp, 4) << "hit again once the cooldowns are over";
  EXPECT_EQ(C(shot).hp, 0);
}

TEST_F(SimTest, SameGroupNeverHits) {
  const int32_t a = Spawn(100, 100, HitCharacters);
  const int32_t b = Spawn(100, 100, HitCharacters);
  for (int32_t i : {a, b}) {
    C(i).group = 1;
    C(i).hp = 10;
    C(i).damage = 5;
  }
  // Two frames, so any hit in the first frame would have been visible in the second.
  Frames(2);
  EXPECT_EQ(C(a).hp, 10);
  EXPECT_EQ(C(b).hp, 10);
}

TEST_F(SimTest, HarmlessPlayerLeavesEnemyOpenToShotSameFrame) {
  const int32_t player = Spawn(100, 100, HitCharacters);
  C(player).hp = 10;
  const int32_t enemy = Spawn(100, 100, HitCharacters);
  C(enemy).group = 1;
  C(enemy).hp = 10;
  C(enemy).damage = 2;
  // Three characters share one spot, so all touch one another in the same frame.
  const int32_t shot = Spawn(100, 100, kShotAttrs, 4, 4);
  C(shot).damage = 3;
  C(shot).hp = 1;
  Frames(1);
  // The player, group 0 by default, takes the enemy's damage of 2; its own damage is 0.
  EXPECT_EQ(C(player).hp, 8);
  EXPECT_EQ(C(enemy).hp, 7) << "the player's touch left the enemy's cooldown at 0";
  EXPECT_EQ(C(shot).hp, 0);
}

TEST_F(SimTest, CharactersOutsideGroupsZeroAndOneTakeNoHits) {
  const int32_t odd = Spawn(100, 100, HitCharacters | ResetMovement);
  C(odd).group = 5;
  C(odd).hp = 10;
  C(odd).damage = 4;
  C(odd).speed = 100;
  const int32_t enemy = Spawn(100, 100, HitCharacters);
  C(enemy).group = 1;
  C(enemy).hp = 10;
  C(enemy).damage = 4;
  Frames(1);
  // Only the enemy is counted; group 5 is in neither count.
  EXPECT_EQ(group_counts[0] + group_counts[1], 1);
  EXPECT_EQ(C(odd).hp, 10);
  EXPECT_EQ(C(enemy).hp, 10);
  // Speed 100 moves the character 1 pixel in one frame, the same scale as speed 300 giving 3
  // pixels in the riding test.
  EXPECT_FLOAT_EQ(C(odd).pos_x, 101.0f) << "it still moves";
}

TEST_F(SimTest, ItemPickedUpOnlyWhenTouchingPlayerOne) {
  const int32_t player = Spawn(100, 100, 0);
  const int32_t near_item = Spawn(120, 100, Item, 8, 8);
  const int32_t far_item = Spawn(300, 100, Item, 8, 8);
  C(near_item).hp = C(far_item).hp = 1;
  player_slots[0] = player;
  // Only the item at x = 120 overlaps player one's box; the item at x = 300 is out of reach.
  Frames(1);
  EXPECT_EQ(C(near_item).hp, 0);
  EXPECT_EQ(C(far_item).hp, 1);
  player_slots[0] = 4000;  // broken registration: the test is skipped
  C(near_item).hp = 1;
  Frames(1);
  EXPECT_EQ(C(near_item).hp, 1);
}

// ---- Map tiles --------------------------------------------------------------------------------

struct TileCase {
  // The case name, turned into the test's name by the instantiation below.
  const char* name;
  int32_t tile_col, tile_row;
  // Previous and current position give the direction of travel; fall_speed is checked again after
  // the push-out.
  float prev_x, prev_y, pos_x, pos_y, fall_speed;
  float want_x, want_y, want_fall;
  // Expected contact flags, each 0 or 1.
  int32_t left, right, floor, ceiling;
};

// Characters of half size 8 x 16; map 40 x 20.
const TileCase kTileCases[] = {
    {"lands on a tile top", 3, 10, 100, 300, 100, 306, 6, 100, 304, 0, 0, 0, 1, 0},
    {"passes into a row 1 tile", 3, 1, 100, 10, 100, 20, 6, 100, 20, 6, 0, 0, 0, 0},
    {"lands on a row 2 tile", 3, 2, 100, 42, 100, 52, 6, 100, 48, 0, 0, 0, 1, 0},
    {"strikes a left face", 10, 5, 310, 176, 316, 176, 0, 312, 176, 0, 0, 1, 0, 0},
    {"passes a column 1 left face", 1, 5, 22, 176, 28, 176, 0, 28, 176, 0, 0, 0, 0, 0},
    {"strikes a right face", 10, 5, 362, 176, 356, 176, 0, 360, 176, 0, 1, 0, 0, 0},
    {"strikes a bottom face", 10, 5, 336, 210, 336, 204, -3, 336, 208, 0, 0, 0, 0, 1},
    {"passes a bottom face above the last row", 10, 18, 336, 626, 336, 620, -3, 336, 620, -3, 0, 0,
     0, 0},
    {"moves too far to be stopped", 3, 10, 100, 280, 100, 360, 40, 100, 360, 40, 0, 0, 0, 0},
};

class TileTest : public SimTest, public ::testing::WithParamInterface<TileCase> {};

// The tile is placed at row tile_row and column tile_col. The character is a HitBlocks character
// of half size 8 by 16, so with tile top 320 a landing leaves pos_y at 320 - 16 = 304 and resets
// fall_speed to 0. A left face at 320 gives pos_x 312, a right face at 352 gives 360, and a bottom
// face at 192 gives 208. Tiles in row 1 and column 1, a bottom face in row 18, and a move of 80
// pixels in one frame all leave position and fall speed as they were.
TEST_P(TileTest, PushOutAndContactFlags) {
  const TileCase& tc = GetParam();
  map_block[tc.tile_row][tc.tile_col] = 1;
  const int32_t s = Spawn(tc.pos_x, tc.pos_y, HitBlocks, 8, 16);
  C(s).prev_x = tc.prev_x;
  C(s).prev_y = tc.prev_y;
  C(s).fall_speed = tc.fall_speed;
  cur_char = s;
  CollideCharacter();
  EXPECT_FLOAT_EQ(C(s).pos_x, tc.want_x);
  EXPECT_FLOAT_EQ(C(s).pos_y, tc.want_y);
  EXPECT_FLOAT_EQ(C(s).fall_speed, tc.want_fall);
  EXPECT_EQ(C(s).touch_left, tc.left);
  EXPECT_EQ(C(s).touch_right, tc.right);
  EXPECT_EQ(C(s).touch_floor, tc.floor);
  EXPECT_EQ(C(s).touch_ceiling, tc.ceiling);
  // Touching a tile alone never kills a character without a death attribute.
  EXPECT_EQ(C(s).dead, 0);
}

// Test names may hold only letters, digits and underscores, so every other character of the case
// name becomes '_'. The cast to unsigned char keeps isalnum defined for negative char values.
INSTANTIATE_TEST_SUITE_P(Cases, TileTest, ::testing::ValuesIn(kTileCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n) {
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return n;
});

TEST_F(SimTest, FaceNeedsAnEmptyNeighbour) {
  map_block[10][3] = 1;
  // The same landing as the first tile case, but the tile above is nonzero, so the character
  // passes into the tile untouched.
  map_block[9][3] = -1;  // not exactly 0: the top face is closed
  const int32_t s = Spawn(100, 306, HitBlocks, 8, 16);
  C(s).prev_y = 300;
  cur_char = s;
  CollideCharacter();
  EXPECT_FLOAT_EQ(C(s).pos_y, 306.0f);
  EXPECT_EQ(C(s).touch_floor, 0);
}

TEST_F(SimTest, TilesBeyondTheMapRepeatTheEdge) {
  map_width = 10;
  // At x = -100 the character lies four columns left of the map, where column 0 is used again, so
  // it still lands on row 10.
  map_block[10][0] = 1;  // the left edge column; the map continues left of it
  const int32_t s = Spawn(-100, 306, HitBlocks, 8, 16);
  C(s).prev_y = 300;
  cur_char = s;
  CollideCharacter();
  EXPECT_FLOAT_EQ(C(s).pos_y, 304.0f);
  EXPECT_EQ(C(s).touch_floor, 1);
}

TEST_F(SimTest, ShotTouchingAnyTileGetsAllFlags) {
  map_block[5][5] = 1;
  // All four neighbours are solid, so the centre tile has no open face at all.
  map_block[4][5] = map_block[6][5] = map_block[5][4] = map_block[5][6] = 1;  // no open faces
  const int32_t s = Spawn(176, 176, HitBlocks | Shot | DieOnBlockTouch, 4, 4);
  cur_char = s;
  CollideCharacter();
  // A shot overlapping any tile gets all four flags even with every face closed.
  EXPECT_EQ(C(s).touch_left + C(s).touch_right + C(s).touch_floor + C(s).touch_ceiling, 4);
  EXPECT_EQ(C(s).dead, 1);
}

// ---- Block characters ------------------------------------------------------------------------

TEST_F(SimTest, RidesABlockCharacterMovingRight) {
  const int32_t block = Spawn(200, 300, BlockCharacter | ResetMovement, 32, 16);
  C(block).speed = 300;
  // The rider's bottom, 268 + 16 = 284, sits exactly on the block's top, 300 - 16 = 284.
  const int32_t rider = Spawn(200, 268, HitBlocks | ResetMovement, 8, 16);
  C(rider).gravity = 50;
  Frames(1);
  // The rider is carried the block's 3 pixels, and its gravity does not pull it off the block.
  EXPECT_FLOAT_EQ(C(rider).pos_x, 203.0f);
  EXPECT_FLOAT_EQ(C(rider).pos_y, 268.0f);
  EXPECT_EQ(C(rider).touch_floor, 1);
  EXPECT_FLOAT_EQ(C(rider).fall_speed, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(C(rider).pos_x, 206.0f);
  EXPECT_FLOAT_EQ(C(block).pos_x, 206.0f);
}

TEST_F(SimTest, PushedOutOfBlockCharacterFaces) {
  // A block sliding left into a character standing still: the character's right side is hit.
  const int32_t block = Spawn(232, 200, BlockCharacter, 16, 16);
  // The block's left face moves from 224 to 216. The character's right face is at 218, so the
  // character is pushed back 2 pixels to 208.
  C(block).prev_x = 240;
  const int32_t s = Spawn(210, 200, HitBlocks | BlockCharacter, 8, 8);
  BuildWorkingLists();
  cur_char = s;
  CollideCharacter();
  EXPECT_EQ(C(s).touch_right, 1);
  EXPECT_FLOAT_EQ(C(s).pos_x, 208.0f);
  // Because the character is itself a BlockCharacter, the block is also flagged as touched.
  EXPECT_EQ(C(block).touch_left, 1) << "a block character passes the contact on";
}

struct CrushCase {
  const char* name;
  // Attributes added to HitBlocks for this case.
  uint32_t extra;
  int32_t want_dead;
};
const CrushCase kCrushCases[] = {{"crushed", 0, 1},
                                 {"block character survives", BlockCharacter, 0}};

class CrushTest : public SimTest, public ::testing::WithParamInterface<CrushCase> {};

TEST_P(CrushTest, BetweenFallingBlockAndFloor) {
  // The character's bottom, 304 + 16, rests on that top.
  map_block[10][6] = 1;  // floor top at y = 320 under x = 200
  const int32_t s = Spawn(200, 304, HitBlocks | GetParam().extra, 8, 16);
  const int32_t block = Spawn(200, 270, BlockCharacter | ResetMovement, 16, 16);
  // The block starts 2 pixels above the character and is expected to move down onto it during the
  // frame.
  C(block).angle = 900;
  C(block).speed = 400;
  Frames(1);
  EXPECT_EQ(C(s).touch_ceiling, 1);
  EXPECT_EQ(C(s).touch_floor, 1);
  // The floor holds the character in place, so it is squeezed between the block and the floor.
  EXPECT_FLOAT_EQ(C(s).pos_y, 304.0f);
  // A character pressed on both top and bottom dies, except when it is itself a BlockCharacter.
  EXPECT_EQ(C(s).dead, GetParam().want_dead);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrushTest, ::testing::ValuesIn(kCrushCases), [](const auto& info) {
  // Case names contain spaces, so each test is named from want_dead instead.
  return std::string(info.param.want_dead ? "Crushed" : "NotCrushed");
});

// ---- Death rules and bookkeeping ----------------------------------------------------------------

struct LiveAreaCase {
  float pos_x, pos_y;
  int32_t want_dead;
};
class LiveAreaTest : public SimTest, public ::testing::WithParamInterface<LiveAreaCase> {};

// Positions are relative to the camera. A character of half size 10 lives from x = -485 to 960 +
// 490 and from y = -280 to 540 + 280, and dies one step beyond each end.
TEST_P(LiveAreaTest, DiesOutsideTheWidenedScreen) {
  camera_x = 1000;
  camera_y = 500;
  const int32_t s =
      Spawn(1000 + GetParam().pos_x, 500 + GetParam().pos_y, DieOutsideLiveArea, 10, 10);
  cur_char = s;
  CollideCharacter();
  EXPECT_EQ(C(s).dead, GetParam().want_dead);
}

INSTANTIATE_TEST_SUITE_P(Cases, LiveAreaTest,
                         ::testing::Values(LiveAreaCase{-500, 100, 1}, LiveAreaCase{-485, 100, 0},
                                           LiveAreaCase{960 + 491, 100, 1},
                                           LiveAreaCase{960 + 490, 100, 0},
                                           LiveAreaCase{100, -281, 1}, LiveAreaCase{100, -280, 0},
                                           LiveAreaCase{100, 540 + 281, 1},
                                           LiveAreaCase{100, 540 + 280, 0}));

struct HpCase {
  int32_t max_hp, hp, want_hp, want_dead;
};
class HpBoundsTest : public SimTest, public ::testing::WithParamInterface<HpCase> {};

// hp is clamped to the range 0 to max_hp and then checked for zero. With max_hp 5, hp 9 becomes 5
// and hp -3 becomes 0 and dies. A max_hp of -1 turns off both bounds, so -4 stays and dies while
// 90 stays alive. A max_hp of 0 forces hp to 0 and dies.
TEST_P(HpBoundsTest, BoundsThenDeathAtZero) {
  const int32_t s = Spawn(100, 100, DieAtZeroHp);
  C(s).max_hp = GetParam().max_hp;
  C(s).hp = GetParam().hp;
  cur_char = s;
  CollideCharacter();
  EXPECT_EQ(C(s).hp, GetParam().want_hp);
  EXPECT_EQ(C(s).dead, GetParam().want_dead);
}

INSTANTIATE_TEST_SUITE_P(Cases, HpBoundsTest,
                         ::testing::Values(HpCase{5, 9, 5, 0}, HpCase{-1, -4, -4, 1},
                                           HpCase{5, -3, 0, 1}, HpCase{-1, 90, 90, 0},
                                           HpCase{0, 3, 0, 1}));

TEST_F(SimTest, AnimationStepsEveryWaitPlusOneFrames) {
  const int32_t s = Spawn(100, 100, 0);
  C(s).anim_mode = 1;
  C(s).anim_wait = 3;
  C(s).anim_frames = 4;
  cur_char = s;
  std::vector<int32_t> seen;
  // anim_frame is recorded before each call, so the first entry is the spawn value.
  for (int f = 0; f < 17; ++f) {
    seen.push_back(C(s).anim_frame);
    CollideCharacter();
  }
  // With anim_wait 3, each frame is shown for 4 calls, and after the last of 4 frames the loop
  // wraps to 0.
  const std::vector<int32_t> want = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0};
  EXPECT_EQ(seen, want);
}

TEST_F(SimTest, AnimationModesZeroAndOtherAndEmptyLoop) {
  const int32_t none = Spawn(100, 100, 0);
  C(none).anim_frame = 3;
  const int32_t other = Spawn(100, 100, 0);
  C(other).anim_mode = 2;
  C(other).anim_frame = 3;
  C(other).anim_timer = 7;
  const int32_t empty = Spawn(100, 100, 0);
  C(empty).anim_mode = 1;
  C(empty).anim_frames = 0;
  for (int f = 0; f < 3; ++f) {
    for (int32_t i : {none, other, empty}) {
      cur_char = i;
      CollideCharacter();
    }
  }
  // Mode 0 resets the frame to 0.
  EXPECT_EQ(C(none).anim_frame, 0);
  // Any mode other than 0 and 1 leaves frame and timer untouched.
  EXPECT_EQ(C(other).anim_frame, 3);
  EXPECT_EQ(C(other).anim_timer, 7);
  // With zero frames the loop behaves as if it had one, so the frame stays 0.
  EXPECT_EQ(C(empty).anim_frame, 0) << "a loop of no frames counts as one";
}

TEST_F(SimTest, ImageAngleFollowsAngle) {
  const int32_t s = Spawn(100, 100, ImageAngleFollowsAngle);
  C(s).angle = 450;
  const int32_t t = Spawn(100, 100, 0);
  C(t).angle = 450;
  for (int32_t i : {s, t}) {
    cur_char = i;
    CollideCharacter();
  }
  EXPECT_EQ(C(s).image_angle, 450);
  // Without the attribute, image_angle keeps its default of 0.
  EXPECT_EQ(C(t).image_angle, 0);
}

TEST_F(SimTest, DeadIsNeverCleared) {
  const int32_t s = Spawn(100, 100, DieAtZeroHp);
  C(s).hp = 0;
  cur_char = s;
  CollideCharacter();
  ASSERT_EQ(C(s).dead, 1);
  // Raising hp again after death does not clear the flag.
  C(s).hp = 5;
  CollideCharacter();
  EXPECT_EQ(C(s).dead, 1);
}

TEST_F(SimTest, AbsurdBoxAndPositionDoNotBreakTheTileScan) {
  map_block[5][5] = 1;
  // The huge box only has to let the tile scan finish; no result is checked for it.
  const int32_t wide = Spawn(100, 100, HitBlocks, INT32_MAX, INT32_MAX);
  const int32_t lost = Spawn(1e30f, -1e30f, HitBlocks | DieOutsideLiveArea, 8, 8);
  for (int32_t i : {wide, lost}) {
    cur_char = i;
    CollideCharacter();
  }
  // A position far outside the live area still ends in death.
  EXPECT_EQ(C(lost).dead, 1);
}

}  // namespace
