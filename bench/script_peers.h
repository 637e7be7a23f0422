// The enemy behaviour of the interpreter benchmark written twice more, as yardsticks for the
// interpreter: once in Lua 5.4 (one coroutine per task, resumed from a C host) and once in
// plain C++ (ten task slots per character, each a small state machine). Each peer runs n
// characters for a number of frames and returns a checksum of their state, which must equal
// the checksum of our interpreter after the same frames.
#pragma once

#include <cstdint>

// The state every peer keeps per character, folded into one number.
struct PeerCharacterState {
  int32_t status0, status1, status2;
  float pos_x;
  int32_t angle, speed;
};
uint64_t PeerChecksum(const PeerCharacterState* states, int count);

// Characters i with i % 4 == 3 are shots (script 3); the rest are enemies (script 0).
inline bool PeerIsShot(int i) {
  return i % 4 == 3;
}

// Lua 5.4: a fresh world of n characters, then runs of `frames` frames; the checksum at the
// end. Setup and teardown are separate so a benchmark can time the frames alone.
void LuaPeerSetup(int n);
void LuaPeerRunFrames(int frames);
uint64_t LuaPeerChecksum();
void LuaPeerTeardown();

// Native C++: the same three steps.
void NativePeerSetup(int n);
void NativePeerRunFrames(int frames);
uint64_t NativePeerChecksum();
