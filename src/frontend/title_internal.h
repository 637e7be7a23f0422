// Pieces of the title machine shared by its files.
#pragma once

#include <cstdint>

// A press (hold counter equal to 1) of a key slot of key set 0.
bool Pressed(int slot);
void PlayCursorSound();
// -1 for a press of `back_slot`, +1 for a press of `forward_slot` (both: 0), with the cursor
// sound for each press.
int CursorStep(int back_slot, int forward_slot);
void PlayDecideSound();
// The black sub-menu panel at the given opacity.
void DrawMenuPanel(int opacity);
// Lines of `menu_items` in the library font at (96, top + 20 i), red on the cursor's line.
void DrawMenuLines(int count, int top);
// Plays data/bgm/<name> from the start.
void PlayBgmFile(const char* name);
// Main-menu ranking panel and its timing.
void DrawRankingPanel();
void AdvanceRankingPanel();
// The music rotation and the music room.
void RotateTitleMusic();
void MusicRoomFrame();
// Runs the work of the current title state.
void RunTitleState();
