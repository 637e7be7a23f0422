// One frame of play: the per-frame working lists, the frame update, movement and gravity,
// collision with characters, block characters and tiles, and character drawing.
#pragma once

#include <cstdint>

#include "world/world.h"

constexpr int kDrawLayers = 10;

// Working lists, rebuilt at the start of every frame update.
extern int32_t active_list[kMaxCharacters];
extern int32_t active_count;
extern int32_t group_lists[2][kMaxCharacters];
extern int32_t group_counts[2];
extern int32_t block_list[kMaxCharacters];
extern int32_t block_count;
extern int32_t draw_lists[kDrawLayers][kMaxCharacters];
extern int32_t draw_counts[kDrawLayers];
extern int32_t debug_keys[9];  // hold counters of the number-row keys 1..8 (index 0 unused)

// Advances the play world by one frame and draws it.
void UpdateGameFrame();
// Per-character steps; act on cur_char.
void MoveCharacter();
void CollideCharacter();
void DrawCharacter(int32_t c);
