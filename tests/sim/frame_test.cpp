// The frame update: working lists, frozen world and frozen characters, stop-off-screen,
// characters created by scripts, the camera (lead, clamps, smoothing, shake) and bad data.
#include <string>

#include "kit/kit.h"
#include "script/run_form.h"
#include "script/script.h"
#include "sim_fixture.h"
#include "world/assets.h"

namespace {

class FrameTest : public SimTest {
 protected:
  // A still character drawn red from shot.png cell 0.
  int32_t Red(float x, float y, uint32_t extra = 0) {
    shot_sheet[0] = SolidImage(kRed);
    const int32_t i = Spawn(x, y, Draw | extra);
    C(i).image_kind = 2;
    return i;
  }
};

// Checks the per-frame lists: b appears in both the group-1 list and the block list. a, whose
// layer is left at what Spawn gives it, is expected in draw list 2. odd has group -1 and layer 10
// and still counts as active, but the totals show it is in no draw list.
TEST_F(FrameTest, ListsFollowAttributesGroupAndLayer) {
  const int32_t a = Spawn(100, 100, HitCharacters | Draw);
  const int32_t b = Spawn(100, 100, HitCharacters | BlockCharacter | Draw);
  C(b).group = 1;
  C(b).layer = 0;
  const int32_t odd = Spawn(100, 100, HitCharacters | Draw);
  C(odd).group = -1;
  C(odd).layer = 10;
  Frames(1);
  EXPECT_EQ(active_count, 3);
  ASSERT_EQ(group_counts[0], 1);
  EXPECT_EQ(group_lists[0][0], a);
  ASSERT_EQ(group_counts[1], 1);
  EXPECT_EQ(group_lists[1][0], b);
  ASSERT_EQ(block_count, 1);
  EXPECT_EQ(block_list[0], b);
  EXPECT_EQ(draw_counts[0], 1);
  EXPECT_EQ(draw_counts[2], 1);
  int total = 0;
  for (int32_t n : draw_counts) total += n;
  EXPECT_EQ(total, 2) << "a layer outside 0..9 is in no draw list";
}

// Camera target is the character's position minus half the screen: (700 - 480, 400 - 270) = (220,
// 130), so one eased frame from 0 gives 11 and 6.5. Nothing about the character moves or counts
// down, and touch_floor is not cleared. Once play_frozen is back to 0, speed 250 moves it 2.5 and
// hit_cooldown drops from 2 to 1.
TEST_F(FrameTest, FrozenWorldStillEasesCameraDrawsAndBlinks) {
  map_width = map_height = 100;
  const int32_t p = Red(700, 400, ResetMovement | HitCharacters);
  C(p).speed = 250;
  C(p).hit_cooldown = 2;
  C(p).touch_floor = 1;
  camera_slots[0] = p;
  play_frozen = 1;
  Frames(1);
  EXPECT_FLOAT_EQ(C(p).pos_x, 700.0f);
  EXPECT_EQ(C(p).hit_cooldown, 2);
  EXPECT_EQ(C(p).touch_floor, 1);
  EXPECT_FLOAT_EQ(camera_x, 11.0f);  // 0 + (220 - 0) x 0.05
  EXPECT_FLOAT_EQ(camera_y, 6.5f);
  EXPECT_EQ(frame_counter, 1);
  // The character is drawn where the camera now puts it.
  EXPECT_EQ(Pixel(700 - 11, 400 - 7), kRed);
  EXPECT_EQ(Pixel(700 - 11 - 20, 400 - 7), kBlack);
  Frames(3);
  EXPECT_EQ(blink_phase, 1) << "blink timing goes on while frozen";
  EXPECT_FLOAT_EQ(C(p).pos_x, 700.0f);
  play_frozen = 0;
  Frames(1);
  EXPECT_FLOAT_EQ(C(p).pos_x, 702.5f);
  EXPECT_EQ(C(p).hit_cooldown, 1);
}

// A frozen character is still active and drawn. It neither moves nor has its contact flag cleared,
// yet hit_cooldown goes from 2 to 1 in one frame.
TEST_F(FrameTest, FrozenCharacterIsDrawnButStillOnlyCountsDown) {
  const int32_t i = Red(100, 100, ResetMovement | HitBlocks);
  C(i).speed = 250;
  C(i).frozen = 1;
  C(i).hit_cooldown = 2;
  C(i).touch_left = 1;
  Frames(1);
  EXPECT_FLOAT_EQ(C(i).pos_x, 100.0f);
  EXPECT_EQ(C(i).touch_left, 1);
  EXPECT_EQ(C(i).hit_cooldown, 1);
  EXPECT_EQ(active_count, 1);
  EXPECT_EQ(Pixel(100, 100), kRed);
}

// While its box is wholly left of the screen the StopOffScreen character is not in the active
// list: active_count counts only the shot. It does not move, its cooldown stays 2 and the
// overlapping shot's 5 damage never reaches its hp.
TEST_F(FrameTest, StopOffScreenCharacterSkippedUntilItTouchesTheScreen) {
  const int32_t far = Red(-200, 100, StopOffScreen | ResetMovement | HitCharacters);
  C(far).speed = 250;
  C(far).group = 1;
  C(far).hp = 10;
  C(far).hit_cooldown = 2;
  const int32_t shot = Spawn(-200, 100, HitCharacters | Shot);
  C(shot).damage = 5;
  Frames(1);
  EXPECT_EQ(active_count, 1);
  EXPECT_FLOAT_EQ(C(far).pos_x, -200.0f);
  EXPECT_EQ(C(far).hit_cooldown, 2);
  EXPECT_EQ(C(far).hp, 10);
  // Its box reaches x > 0 again: it resumes.
  C(far).pos_x = -15;
  C(far).hit_cooldown = 0;
  Frames(1);
  EXPECT_EQ(active_count, 2);
  // -15 + 2.5 from speed 250 on the frame it resumes.
  EXPECT_FLOAT_EQ(C(far).pos_x, -12.5f);
}

// A script command that creates a moving, drawn character and ends its task.
int32_t spawned = -1;
// Handler for the test's script command: it creates and sets up a character with its own task
// block, then ends the running task by clearing its own slot's active flag.
int32_t SpawnCommand(int32_t block, int32_t slot) {
  spawned = CreateCharacter();
  if (spawned >= 0) {
    Character& c = characters[spawned];
    c.pos_x = 200;
    c.pos_y = 200;
    c.attributes = Draw | ResetMovement;
    c.speed = 250;
    c.image_kind = 2;
    c.task_block = AllocTaskBlock();
  }
  task_blocks[block].slots[slot].active = 0;
  return 0;
}

// The character is created while scripts run, after the frame's lists were built. So on that frame
// only the maker is active, and the new one neither moves nor is drawn. On the next frame it moves
// 2.5 and appears at x 202.
TEST_F(FrameTest, CharacterCreatedByScriptTakesPartNextFrame) {
  shot_sheet[0] = SolidImage(kRed);
  // Uses the last command index and the last script kind so no other command or kind is
  // overwritten.
  constexpr int32_t kCommand = kMaxCommands - 1, kKind = kMaxKinds - 1;
  CompiledScriptStore.commands[kCommand].handler = SpawnCommand;
  DecodeRunOp(kCommand);
  CompiledScriptStore.script_start[kKind][0] = kCommand;
  const int32_t maker = Spawn(500, 300, 0);
  StartTaskInFreeSlot(C(maker).task_block, kKind, 0);
  spawned = -1;
  Frames(1);
  ASSERT_GE(spawned, 0);
  EXPECT_EQ(active_count, 1);
  EXPECT_FLOAT_EQ(C(spawned).pos_x, 200.0f);
  EXPECT_EQ(Pixel(200, 200), kBlack);
  Frames(1);
  EXPECT_FLOAT_EQ(C(spawned).pos_x, 202.5f);
  EXPECT_EQ(Pixel(202, 200), kRed);
  // Puts the handler and script start back to empty and decodes the command again, so the global
  // script store does not carry this command into later tests.
  CompiledScriptStore.commands[kCommand].handler = nullptr;
  DecodeRunOp(kCommand);
  CompiledScriptStore.script_start[kKind][0] = 0;
}

// Script commands for the removal test: one removes the character after its creator, the
// other counts the frames on which it runs.
int32_t victim = -1;
int32_t victim_runs = 0;
// Reads the victim's task block before unlinking it, then frees that block and ends the killer's
// own task.
int32_t RemoveVictimCommand(int32_t block, int32_t slot) {
  const int32_t b = characters[victim].task_block;
  UnlinkCharacter(victim);
  FreeTaskBlock(b);
  task_blocks[block].slots[slot].active = 0;
  return 0;
}
// Keeps its task going: pc is rewound to 0 and wait set to 1, so each run adds one to victim_runs.
int32_t CountRunCommand(int32_t block, int32_t slot) {
  ++victim_runs;
  task_blocks[block].slots[slot].wait = 1;
  task_blocks[block].slots[slot].pc = 0;
  return 0;
}

// The killer was spawned first and removes the victim during the second frame's scripts. The
// victim's freed block then runs no more, and it keeps its place in that frame's active list. With
// attributes 0 it is neither reset nor drawn. Its 2.5 carried velocity plus another 2.5 from speed
// takes it from 202.5 to 207.5.
TEST_F(FrameTest, CharacterRemovedDuringScriptsRunsNoScriptAndIsNotDrawn) {
  shot_sheet[0] = SolidImage(kRed);
  constexpr int32_t kKill = kMaxCommands - 1, kCount = kMaxCommands - 2, kKind = kMaxKinds - 1;
  CompiledScriptStore.commands[kKill].handler = RemoveVictimCommand;
  CompiledScriptStore.commands[kCount].handler = CountRunCommand;
  DecodeRunForms(kCount, kKill + 1);
  CompiledScriptStore.script_start[kKind][0] = kKill;
  CompiledScriptStore.script_start[kKind][1] = kCount;
  const int32_t killer = Spawn(500, 300, 0);
  victim = Red(200, 200, ResetMovement);
  C(victim).speed = 250;
  StartTaskInFreeSlot(C(victim).task_block, kKind, 1);
  victim_runs = 0;
  UpdateGameFrame();  // the victim's task runs once on its own
  ASSERT_EQ(victim_runs, 1);
  StartTaskInFreeSlot(C(killer).task_block, kKind, 0);
  UpdateGameFrame();
  EXPECT_EQ(victim_runs, 1) << "its freed task block is not run";
  EXPECT_EQ(C(victim).state, 0);
  EXPECT_EQ(active_count, 2) << "it stays in this frame's lists";
  EXPECT_FLOAT_EQ(C(victim).pos_x, 207.5f) << "attributes 0: no reset, speed adds to the vector";
  EXPECT_EQ(Pixel(207, 200), kBlack);
  CompiledScriptStore.commands[kKill].handler = nullptr;
  CompiledScriptStore.commands[kCount].handler = nullptr;
  DecodeRunForms(kCount, kKill + 1);
  CompiledScriptStore.script_start[kKind][0] = 0;
  CompiledScriptStore.script_start[kKind][1] = 0;
}

// A still character in camera slot 3 alone is followed: target (1000 - 480, 600 - 270) = (520,
// 330).
TEST_F(FrameTest, CameraConvergesOnStillCharacter) {
  map_width = map_height = 100;
  const int32_t p = Spawn(1000, 600, 0);
  camera_slots[3] = p;
  Frames(400);
  EXPECT_NEAR(camera_x, 520.0f, 0.01f);
  EXPECT_NEAR(camera_y, 330.0f, 0.01f);
}

// Speed 200 moves 2 per frame; the camera leads by five frames of that motion. The vertical target
// 600 - 270 = 330 equals the start, so y stays put.
TEST_F(FrameTest, CameraLeadsMotionByFiveFrames) {
  map_width = map_height = 100;
  const int32_t p = Spawn(1000, 600, ResetMovement);
  C(p).speed = 200;
  camera_slots[0] = p;
  camera_x = 550;  // (1002 - 1000) x 5 + 1002 - 480 = 532 on the first frame
  camera_y = 330;
  Frames(1);
  EXPECT_FLOAT_EQ(camera_x, 550.0f + (532.0f - 550.0f) * 0.05f);
  EXPECT_FLOAT_EQ(camera_y, 330.0f);
}

// With no character in any slot the target is (0, 0): 300 x 0.95 = 285 and 200 x 0.95 = 190. After
// 200 more frames both are under 1 and x has not gone below 0.
TEST_F(FrameTest, CameraDriftsToOriginWithoutCharacters) {
  map_width = map_height = 100;
  camera_x = 300;
  camera_y = 200;
  Frames(1);
  EXPECT_FLOAT_EQ(camera_x, 285.0f);
  EXPECT_FLOAT_EQ(camera_y, 190.0f);
  Frames(200);
  EXPECT_LT(camera_x, 1.0f);
  EXPECT_LT(camera_y, 1.0f);
  EXPECT_GE(camera_x, 0.0f);
}

struct ClampCase {
  const char* name;
  int32_t slot_a, slot_b;
  float want_x;
};
const ClampCase kClampCases[] = {
    // Targets 520 and 2520 average to 1520; the first character keeps it at 1000 - 64.
    {"ClampedToFirstCharacter", 0, 1, 936.0f},
    {"NoClampWithSlotZeroEmpty", 1, 2, 1520.0f},
};
class CameraClampTest : public FrameTest, public ::testing::WithParamInterface<ClampCase> {};

// A 200-tile map is 6400 pixels wide, so the map's upper bound of 5440 does not cut into either
// target.
TEST_P(CameraClampTest, MultiCharacterTarget) {
  map_width = map_height = 200;
  const int32_t a = Spawn(1000, 600, 0);
  const int32_t b = Spawn(3000, 600, 0);
  camera_slots[GetParam().slot_a] = a;
  camera_slots[GetParam().slot_b] = b;
  camera_x = GetParam().want_x;  // already on target: it stays
  camera_y = 330;
  Frames(3);
  EXPECT_FLOAT_EQ(camera_x, GetParam().want_x);
  EXPECT_FLOAT_EQ(camera_y, 330.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraClampTest, ::testing::ValuesIn(kClampCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Upper bounds are map size minus screen size: 20 x 32 - 960 = -320 and 10 x 32 - 540 = -220. The
// camera lands on them on the first frame even though the eased target is 0, so they win over the
// lower bound of 0.
TEST_F(FrameTest, SmallMapLeavesCameraNegative) {
  map_width = 20;  // 640 pixels: upper bound (20 - 30) x 32 = -320
  map_height = 10;
  Frames(1);
  EXPECT_FLOAT_EQ(camera_x, -320.0f);
  EXPECT_FLOAT_EQ(camera_y, -220.0f);
}

// Each frame the eased value toward target 0 is computed from the camera as it was. shake_x 10 may
// then move x by at most 5 either way, and does so on at least one of 20 frames. shake_y 0 leaves
// y exactly eased.
TEST_F(FrameTest, ShakeOffsetStaysInTheCamera) {
  map_width = map_height = 100;
  camera_x = camera_y = 500;
  shake_x = 10;
  shake_y = 0;
  bool moved = false;
  for (int f = 0; f < 20; ++f) {
    const float eased_x = camera_x + (0 - camera_x) * 0.05f;
    const float eased_y = camera_y + (0 - camera_y) * 0.05f;
    Frames(1);
    const float offset = camera_x - eased_x;
    EXPECT_GE(offset, -5.01f);
    EXPECT_LE(offset, 5.01f);
    if (offset < -0.5f || offset > 0.5f) moved = true;
    EXPECT_FLOAT_EQ(camera_y, eased_y);
  }
  EXPECT_TRUE(moved);
}

// With no key down, a counter of 5 becomes -1, -1 becomes 0 and -7 is left as it is.
TEST_F(FrameTest, DebugKeyCountersIdle) {
  debug_keys[3] = 5;
  debug_keys[4] = -1;
  debug_keys[5] = -7;
  UpdateDebugKeys();  // no key is down in the headless kit
  EXPECT_EQ(debug_keys[3], -1);
  EXPECT_EQ(debug_keys[4], 0);
  EXPECT_EQ(debug_keys[5], -7);
}

// A task block of 5000 is replaced by -1 and camera slot value 7000 is ignored. The character
// still moves 1 per frame at speed 100 (102 after two frames), and the camera stays at 0.
TEST_F(FrameTest, BadIndicesAreSkippedSafely) {
  const int32_t i = Spawn(100, 100, ResetMovement);
  C(i).speed = 100;
  C(i).task_block = 5000;
  camera_slots[0] = 7000;
  Frames(2);
  EXPECT_EQ(C(i).task_block, -1) << "an out-of-range task block is dropped";
  EXPECT_FLOAT_EQ(C(i).pos_x, 102.0f) << "the character still moves";
  EXPECT_FLOAT_EQ(camera_x, 0.0f);
}

// A cycle in the next links makes the walk stop at kMaxCharacters entries. A head index of 4000
// gives an empty active list.
TEST_F(FrameTest, BrokenListLinksEndTheWalk) {
  const int32_t a = Spawn(100, 100, 0);
  const int32_t b = Spawn(100, 100, 0);
  C(b).next = a;  // a cycle
  Frames(1);
  EXPECT_EQ(active_count, kMaxCharacters);
  C(b).next = -1;
  char_head = 4000;
  Frames(1);
  EXPECT_EQ(active_count, 0);
}

}  // namespace
