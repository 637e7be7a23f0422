// Input state: the per-key hold counters updated once per frame from the merged keyboard and
// pad state, and the key bindings with their capture and reset for the key configuration.
#include "world/input.h"

#include <cstdint>
#include <limits>

#include "kit/kit.h"

namespace {

// Pad bits of the four directions; they can never be part of a captured binding.
constexpr int32_t kDirectionBits = 0x1 | 0x2 | 0x4 | 0x8;

constexpr int32_t kDefaultMasks[kKeySlots] = {0x2, 0x4, 0x8, 0x1, 0x40, 0x200, 0x100, 0x10, 0x200};

bool IsRebindable(int slot) {
  return slot == kKeyShot || slot == kKeyWeaponR || slot == kKeyWeaponL || slot == kKeyJump;
}

}  // namespace

int32_t key_masks[kKeySlots] = {0x2, 0x4, 0x8, 0x1, 0x40, 0x200, 0x100, 0x10, 0x200};
int32_t default_key_masks[kKeySlots] = {0x2, 0x4, 0x8, 0x1, 0x40, 0x200, 0x100, 0x10, 0x200};
int32_t hold_counters[kKeySets][kKeySlots];
int32_t key_flag = 1;
int32_t input_active = 0;

void InitKeyMasks() {
  for (int i = 0; i < kKeySlots; ++i) {
    default_key_masks[i] = kDefaultMasks[i];
    key_masks[i] = kDefaultMasks[i];
  }
}

int32_t NextHoldCount(int32_t counter, bool held) {
  if (held) {
    // Saturates instead of overflowing on a key held for years.
    return counter < std::numeric_limits<int32_t>::max() ? counter + 1 : counter;
  }
  if (counter == -1) return 0;
  if (counter > 0) return -1;
  return counter;
}

void UpdateInput() {
  int32_t* row = hold_counters[0];
  if (key_flag != 1 || input_active != 1) {
    // A closed gate clears the counters outright, without a release frame.
    for (int i = 0; i < kKeySlots; ++i) row[i] = 0;
    return;
  }
  const int32_t state = ReadPadState(kPadKeyAndPad1);
  for (int i = 0; i < kKeySlots; ++i) {
    const bool held = (state & key_masks[i]) == key_masks[i];
    row[i] = NextHoldCount(row[i], held);
  }
}

void CaptureBinding(int slot, int32_t raw_state) {
  if (!IsRebindable(slot)) return;
  if (raw_state == 0 || (raw_state & kDirectionBits) != 0) return;
  key_masks[slot] = raw_state;
}

void ResetKeyBindings() {
  for (int i = 0; i < kKeySlots; ++i) key_masks[i] = default_key_masks[i];
}
