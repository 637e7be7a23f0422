// The frame update: debug keys, input, the working lists, the simulation sub-steps, then the
// camera and the drawing of backgrounds, tile map and character layers, and the blink timing.
#include <cstdint>

#include "kit/kit.h"
#include "script/script.h"
#include "sim/sim.h"
#include "world/input.h"

int32_t group_lists[2][kMaxCharacters];
int32_t group_counts[2] = {0, 0};
int32_t block_list[kMaxCharacters];
int32_t block_count = 0;
int32_t draw_lists[kDrawLayers][kMaxCharacters];
int32_t draw_counts[kDrawLayers];
int32_t debug_keys[9];

void UpdateDebugKeys() {
  for (int k = 1; k <= 8; ++k) {
    int32_t& counter = debug_keys[k];
    // Scan codes 2..9 are the number-row keys 1..8.
    if (IsKeyDown(k + 1)) {
      if (counter < INT32_MAX) counter += 1;
    } else if (counter == -1) {
      counter = 0;
    } else if (counter > 0) {
      counter = -1;
    }
  }
}

// Files one character into the lists it belongs to. A group other than 0 or 1 keeps it out of
// the hit lists and a layer outside 0..9 out of the draw lists; it still takes part otherwise.
static void FileCharacter(int32_t c) {
  const Character& ch = characters[c];
  active_list[active_count++] = c;
  if ((ch.attributes & HitCharacters) && (ch.group == 0 || ch.group == 1)) {
    group_lists[ch.group][group_counts[ch.group]++] = c;
  }
  if (ch.attributes & BlockCharacter) block_list[block_count++] = c;
  if ((ch.attributes & Draw) && ch.layer >= 0 && ch.layer < kDrawLayers) {
    draw_lists[ch.layer][draw_counts[ch.layer]++] = c;
  }
}

void BuildWorkingLists() {
  active_count = 0;
  group_counts[0] = group_counts[1] = 0;
  block_count = 0;
  for (int32_t& n : draw_counts) n = 0;
  // A broken link (index out of range, or a cycle longer than the table) ends the walk.
  int32_t steps = 0;
  for (int32_t c = char_head; c >= 0 && c < kMaxCharacters; c = characters[c].next) {
    if (++steps > kMaxCharacters) {
      static bool reported = false;  // once per run: the same broken list is met every frame
      if (!reported) AppendErrorLog("character list is longer than the table; the walk stops");
      reported = true;
      break;
    }
    const Character& ch = characters[c];
    if ((ch.attributes & StopOffScreen) && !IsInActiveArea(ch)) continue;
    FileCharacter(c);
  }
}

// Runs the character's task block; an index outside the task-block table is logged once and
// replaced by -1 (no scripts).
static void RunCharacterScripts(int32_t c) {
  int32_t& block = characters[c].task_block;
  if (block >= 0 && block < kTaskBlocks) {
    RunTaskBlock(block);
    return;
  }
  if (block != -1) {
    char line[128];
    PrintTo(line, sizeof line, "character %d has task block %d out of range; it runs no script", c,
            block);
    AppendErrorLog(line);
    block = -1;
  }
}

void RunSimulationSteps() {
  for (int32_t i = 0; i < active_count; ++i) {
    Character& ch = characters[active_list[i]];
    if (ch.frozen) continue;
    ch.prev_x = ch.pos_x;
    ch.prev_y = ch.pos_y;
  }
  // A character removed earlier in this step has handed its task block back (possibly to a
  // newcomer already), so it runs no scripts; it still passes through the later sub-steps.
  BeginScriptFrame();
  for (int32_t i = 0; i < active_count; ++i) {
    const int32_t c = active_list[i];
    if (characters[c].frozen || characters[c].state != 1) continue;
    cur_char = c;
    RunCharacterScripts(c);
  }
  for (int32_t i = 0; i < active_count; ++i) {
    if (characters[active_list[i]].frozen) continue;
    cur_char = active_list[i];
    MoveCharacter();
  }
  for (int32_t i = 0; i < active_count; ++i) {
    if (characters[active_list[i]].frozen) continue;
    cur_char = active_list[i];
    CollideCharacter();
  }
  for (int32_t i = 0; i < active_count; ++i) {
    Character& ch = characters[active_list[i]];
    if (ch.hit_cooldown > 0) ch.hit_cooldown -= 1;
  }
}

void DrawLayers(int32_t first, int32_t last) {
  for (int32_t layer = first; layer <= last; ++layer) {
    for (int32_t i = 0; i < draw_counts[layer]; ++i) {
      const int32_t c = draw_lists[layer][i];
      if (characters[c].attributes & Draw) DrawCharacter(c);
    }
  }
}

void UpdateBlink() {
  blink_phase = (frame_counter % 6 >= 3) ? 1 : 0;
  frame_counter = (frame_counter == INT32_MAX) ? 0 : frame_counter + 1;
}

void UpdateGameFrame() {
  UpdateDebugKeys();
  UpdateInput();
  BuildWorkingLists();
  if (play_frozen == 0) RunSimulationSteps();
  UpdateCamera();
  DrawBackgrounds();
  DrawLayers(0, 1);
  DrawTileMap();
  DrawLayers(2, kDrawLayers - 1);
  UpdateBlink();
}
