// The world snapshot: the whole game state (every global of snapshot_list.h) copied out to a
// buffer and back, so that a run can be saved at one frame and resumed there any number of
// times. Tools use it to search for inputs; tests use it to prove runs repeat.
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
