// The world snapshot: the whole game state (every global of snapshot_list.h) copied out to a
// buffer and back, so that a run can be saved at one frame and resumed there any number of
// times. Tools use it to search for inputs; tests use it to prove runs repeat. The state the
// program started with is kept the same way, so that tests and the fuzz harness can go back to it.
#pragma once

#include <cstdint>

// Bytes a snapshot can take at most (the map layers count only their used rows).
int64_t SnapshotMaxSize();
// Writes the current state into `out` (at most `capacity` bytes). Returns the bytes written,
// or -1 when they do not fit (nothing useful is written then).
int64_t SaveSnapshot(uint8_t* out, int64_t capacity);
// Puts a state written by SaveSnapshot back. False, with nothing changed, when `size` does not
// match what the snapshot's own layout says (a cut or foreign buffer).
bool RestoreSnapshot(const uint8_t* in, int64_t size);
// A 64-bit digest of the current state, as SaveSnapshot would write it.
uint64_t SnapshotDigest();

// Writes the start-up defaults the game writes before its first scene (SetStartDefaults), seeds
// the random numbers from kit_options.seed as starting the kit does, and keeps the result as the
// start state that ResetGameState puts back. "Start-up" is that moment: after the one-time
// set-up, before any scene has run (no stage, no title, no save file read, every static initial
// value as the program was loaded). A test program or a fuzz target calls it once before its
// first case; calling it again keeps the state of that moment instead.
void StartGameState();
// Puts every global of the game state back as StartGameState kept it, map layers cleared in
// full. Only the game state is touched: the vocabulary, the compiled scripts, the file lists,
// loaded images and sounds, the scene table and the log stay as they are, so a test that
// compiled its scripts once keeps them. Ends the program with a message when no start state
// was kept (a test program that forgot StartGameState).
void ResetGameState();
