// The benchmark's enemy and shot behaviour in plain C++: ten task slots per character, each
// slot a state machine resumed once a frame, with the same waits, loops and task starts as
// the compiled scripts of bench_script.cpp.
#include <cstddef>
#include <vector>

#include "script_peers.h"

namespace {

constexpr int kSlots = 10;

// Script numbers as in the compiled version; `step` is where a task resumes.
struct NativeSlot {
  int32_t active;
  int32_t script;
  int32_t step;
  int32_t wait;
  int32_t loop;
};
struct NativeCharacter {
  PeerCharacterState state;
  NativeSlot slots[kSlots];
};

std::vector<NativeCharacter> world;

void Start(NativeCharacter& c, int slot, int script) {
  c.slots[slot] = NativeSlot{1, script, 0, 0, 0};
}

void StartInFree(NativeCharacter& c, int script) {
  for (int s = 0; s < kSlots; ++s) {
    if (!c.slots[s].active) return Start(c, s, script);
  }
}

// Runs one task until it waits or ends.
void RunTask(NativeCharacter& c, int slot) {
  NativeSlot& t = c.slots[slot];
  PeerCharacterState& st = c.state;
  for (;;) {
    switch (t.script * 4 + t.step) {
      case 0 * 4 + 0:  // script 0: start script 1, become script 2
        StartInFree(c, 1);
        t = NativeSlot{1, 2, 0, 0, 0};
        continue;
      case 2 * 4 + 0:  // script 2: sixty walking steps
        t.loop = 60;
        [[fallthrough]];
      case 2 * 4 + 1:
        st.pos_x += 1.0f;
        if (st.status0 >= 30) {
          st.status0 = 0;
          st.angle = 1800;
        }
        ++st.status0;
        t.step = 2;
        t.wait = 1;
        return;
      case 2 * 4 + 2:
        if (--t.loop > 0) {
          t.step = 1;
          continue;
        }
        if (st.status1 < 1000000) {
          t.step = 0;
          continue;
        }
        t.active = 0;
        return;
      case 1 * 4 + 0:  // script 1: count four, wait two frames, again
        for (int k = 0; k < 4; ++k) ++st.status1;
        t.step = 1;
        t.wait = 2;
        return;
      case 1 * 4 + 1:
        t.step = 0;
        continue;
      case 3 * 4 + 0:  // script 3: a shot flying right
        st.speed = 400;
        t.loop = 1000000;
        [[fallthrough]];
      case 3 * 4 + 1:
        st.pos_x += 4.0f;
        ++st.status2;
        if (st.status2 > 1000000) {
          t.active = 0;
          return;
        }
        t.step = 2;
        t.wait = 1;
        return;
      case 3 * 4 + 2:
        if (--t.loop > 0) {
          t.step = 1;
          continue;
        }
        t.active = 0;
        return;
      default:
        t.active = 0;
        return;
    }
  }
}

}  // namespace

void NativePeerSetup(int n) {
  world.assign(static_cast<size_t>(n), NativeCharacter{});
  for (int i = 0; i < n; ++i) Start(world[i], 0, PeerIsShot(i) ? 3 : 0);
}

void NativePeerRunFrames(int frames) {
  for (int f = 0; f < frames; ++f) {
    for (NativeCharacter& c : world) {
      for (int s = 0; s < kSlots; ++s) {
        NativeSlot& t = c.slots[s];
        if (t.active && t.wait == 0) RunTask(c, s);
        if (t.wait > 0) --t.wait;
      }
    }
  }
}

uint64_t NativePeerChecksum() {
  std::vector<PeerCharacterState> states;
  for (const NativeCharacter& c : world) states.push_back(c.state);
  return PeerChecksum(states.data(), static_cast<int>(states.size()));
}
