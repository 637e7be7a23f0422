// Input state: per-key hold counters driven once per frame from the merged keyboard and
// pad state, and the key bindings the key configuration screen edits.
#pragma once

#include <cstdint>

constexpr int kKeySlots = 9;
constexpr int kKeySets = 4;
enum KeySlot { kKeyLeft = 0, kKeyRight, kKeyUp, kKeyDown, kKeyShot, kKeyWeaponR, kKeyWeaponL,
               kKeyJump, kKeySpare };

extern int32_t key_masks[kKeySlots];
extern int32_t default_key_masks[kKeySlots];
extern int32_t hold_counters[kKeySets][kKeySlots];
extern int32_t key_flag;
extern int32_t input_active;

// Writes key_masks and default_key_masks with the default bindings.
void InitKeyMasks();
// One update of the counters of key set 0 from ReadPadState.
void UpdateInput();
// Applies the counter rule to one counter: held adds 1; a release makes a positive counter -1,
// then 0.
int32_t NextHoldCount(int32_t counter, bool held);
// Binding capture for key slot `slot` with the raw pad state: stores the state as the slot's
// mask unless it is 0 or holds a direction bit.
void CaptureBinding(int slot, int32_t raw_state);
// Copies default_key_masks into key_masks.
void ResetKeyBindings();
