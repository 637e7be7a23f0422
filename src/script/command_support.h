// Small helpers shared by the command families and the value getters: checked access to
// characters and status cells, wrap-around integer arithmetic, float-to-integer truncation
// that cannot overflow; the log lines for refused indices are in script_log.h.
#pragma once

#include <cstdint>

#include "kit/kit.h"
#include "script/script_log.h"
#include "world/world.h"

// The character at slot c, or nullptr when c is not a slot of the table.
inline Character* CharacterAt(int32_t c) {
  return (c >= 0 && c < kMaxCharacters) ? &characters[c] : nullptr;
}
inline Character* CurCharacter() {
  return CharacterAt(cur_char);
}
// The character at slot c when it is alive (state 1), else nullptr.
inline Character* LiveCharacterAt(int32_t c) {
  Character* ch = CharacterAt(c);
  return (ch != nullptr && ch->state == 1) ? ch : nullptr;
}

// Status cell s of a character, or nullptr when s is not 0..9.
inline int32_t* StatusCell(Character* ch, int32_t s) {
  return (ch != nullptr && s >= 0 && s < kStatusCells) ? &ch->status[s] : nullptr;
}

// 32-bit two's-complement arithmetic without undefined overflow.
inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Truncation toward zero; false (and *out untouched) when v is NaN or outside int32.
inline bool TruncFits(double v, int32_t* out) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
  *out = static_cast<int32_t>(v);
  return true;
}
// Truncation toward zero for values that only leave int32 on broken data; those read as 0.
inline int32_t TruncOrZero(double v) {
  int32_t r = 0;
  return TruncFits(v, &r) ? r : 0;
}
