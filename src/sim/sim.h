// One frame of play: the per-frame working lists, the frame update, movement and gravity,
// collision with characters, block characters and tiles, and character drawing.
#pragma once

#include <cstdint>

#include "world/world.h"

constexpr int kDrawLayers = 10;

// Working lists, rebuilt at the start of every frame update (the active list is in world.h).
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

// ---- Helpers shared by the frame update, collision and drawing ------------------------------
// Float to int truncating toward zero; NaN gives 0 and values beyond the int range saturate.
int32_t TruncToInt(double v);
// Map size in tiles, bounded to 0..kMapMax.
int32_t MapColumns();
int32_t MapRows();
// Map reads with the column and row clamped into the map; 0 when the map is empty.
int32_t MapBlockClamped(int32_t col, int32_t row);
int32_t MapBackClamped(int32_t col, int32_t row);
// True when c's box overlaps the box [left, right] x [top, bottom]; edges alone do not overlap.
bool OverlapsBox(const Character& c, float left, float top, float right, float bottom);
// True when c's box touches the screen area seen by the current camera.
bool IsInActiveArea(const Character& c);

// ---- The parts of CollideCharacter, in the order it runs them (act on cur_char) ------------
void CollideWithCharacters();
void PickUpItem();
void CollideWithBlockCharacters();
void CollideWithTiles();
void ApplyDeathRules();
void UpdateCharacterBookkeeping();

// ---- The parts of UpdateGameFrame ---------------------------------------------------------
void UpdateDebugKeys();
void BuildWorkingLists();
void RunSimulationSteps();
void UpdateCamera();
void DrawBackgrounds();
void DrawLayers(int32_t first, int32_t last);
void DrawTileMap();
void UpdateBlink();
