// Status and parameter commands: the ten status cells, the game parameter cells, fields of
// any character addressed by parameter number 1..57, the block map under a point and the
// box hit test between two characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "script/command_support.h"
#include "script/script.h"
#include "world/world.h"

namespace {

struct ParamField {
  uint16_t offset;  // byte offset in Character
  ParamAccess access;
};

using Access = ParamAccess;

// Row p - 1 describes parameter number p.
#define AWDN_PARAM_FIELD(number, field, access, meaning) \
  {static_cast<uint16_t>(offsetof(Character, field)), ParamAccess::access},
constexpr ParamField kParams[kParamCount] = {AWDN_PARAM_LIST(AWDN_PARAM_FIELD)};
#undef AWDN_PARAM_FIELD

constexpr int kParamState = 1;
constexpr int kParamTaskBlock = 48;

const ParamField* FindParam(int32_t number) {
  return (number >= 1 && number <= kParamCount) ? &kParams[number - 1] : nullptr;
}

// Reads a field as a script integer: floats truncate toward zero, flags read 0 or 1.
int32_t ReadParam(const Character& ch, const ParamField& f) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(&ch) + f.offset;
  switch (f.access) {
    case Access::kFloat: {
      float v;
      std::memcpy(&v, p, sizeof v);
      return TruncOrZero(v);
    }
    case Access::kByteFlag:
      return *p != 0 ? 1 : 0;
    case Access::kInt32:
      break;
  }
  int32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Writes an already converted script integer into a field.
void StoreParam(Character& ch, const ParamField& f, int32_t value) {
  unsigned char* p = reinterpret_cast<unsigned char*>(&ch) + f.offset;
  switch (f.access) {
    case Access::kFloat: {
      const float v = static_cast<float>(value);
      std::memcpy(p, &v, sizeof v);
      return;
    }
    case Access::kByteFlag:
      *p = value != 0 ? 1 : 0;
      return;
    case Access::kInt32:
      std::memcpy(p, &value, sizeof value);
      return;
  }
}

// Adds to a field in its own type: float + float(v), flag + v tested against 0, int wraps.
void AddToParam(Character& ch, const ParamField& f, int32_t amount) {
  unsigned char* p = reinterpret_cast<unsigned char*>(&ch) + f.offset;
  if (f.access == Access::kFloat) {
    float v;
    std::memcpy(&v, p, sizeof v);
    v += static_cast<float>(amount);
    std::memcpy(p, &v, sizeof v);
  } else if (f.access == Access::kByteFlag) {
    *p = (static_cast<int64_t>(*p) + amount) != 0 ? 1 : 0;
  } else {
    StoreParam(ch, f, WrapAdd(ReadParam(ch, f), amount));
  }
}

// Resolves (parameter number, character index) of a parameter command; logs a bad index.
bool ParamTarget(int32_t number, int32_t c, const ParamField** f, Character** ch) {
  *f = FindParam(number);
  if (*f == nullptr) return false;  // numbers outside 1..57 are ignored by design
  *ch = CharacterAt(c);
  if (*ch == nullptr) {
    ReportRejected("character index", c);
    return false;
  }
  return true;
}

// A task block number stored by a script must still name a block.
bool TaskBlockWriteAllowed(int32_t value) {
  if (value >= 0 && value < kTaskBlocks) return true;
  ReportRejected("task block", value);
  return false;
}

// A state write may only remove a live character (0) or leave the state as it is.
bool StateWriteAllowed(const Character& ch, int32_t value) {
  if (value == 0 || value == ch.state) return true;
  char text[128];
  PrintTo(text, sizeof text,
          "state %d cannot be written to character %d of state %d (only 0 removes it); ignored",
          static_cast<int>(value), static_cast<int>(&ch - characters), static_cast<int>(ch.state));
  ReportRefusal(text);
  return false;
}

// The status cell of cur_char named by argument `arg`, or nullptr (logged).
int32_t* CurStatusArg(int arg) {
  const int32_t s = EvalArg(arg);
  int32_t* cell = StatusCell(CurCharacter(), s);
  if (cell == nullptr && CurCharacter() != nullptr) ReportRejected("status cell", s);
  return cell;
}

}  // namespace

int32_t PFSF_S_SetStatus(int32_t, int32_t) {
  int32_t* cell = CurStatusArg(0);
  if (cell != nullptr) *cell = EvalArg(1);
  return 0;
}

int32_t PFSF_S_AddStatus(int32_t, int32_t) {
  int32_t* cell = CurStatusArg(0);
  if (cell != nullptr) *cell = WrapAdd(*cell, EvalArg(1));
  return 0;
}

// a + a uniform draw from 0..|a - b|: [a, b] for a <= b, but [a, 2a - b] for a > b.
int32_t PFSF_S_SetStatusRandom(int32_t, int32_t) {
  int32_t* cell = CurStatusArg(0);
  if (cell == nullptr) return 0;
  const int32_t a = EvalArg(1);
  const int32_t b = EvalArg(2);
  int64_t span = std::llabs(static_cast<int64_t>(a) - b);
  if (span > INT32_MAX) span = INT32_MAX;
  *cell = WrapAdd(a, RandomInt(static_cast<int>(span)));
  return 0;
}

int32_t PFSF_S_SetStatusFromParam(int32_t, int32_t) {
  int32_t* cell = CurStatusArg(0);
  if (cell == nullptr) return 0;
  const int32_t number = EvalArg(1);
  const int32_t c = EvalArg(2);
  const ParamField* f;
  Character* ch;
  if (!ParamTarget(number, c, &f, &ch)) return 0;
  *cell = ReadParam(*ch, *f);
  return 0;
}

int32_t PFSF_S_SetParam(int32_t, int32_t) {
  const int32_t value = EvalArg(0);
  const int32_t number = EvalArg(1);
  const ParamField* f;
  Character* ch;
  const int32_t c = EvalArg(2);
  if (!ParamTarget(number, c, &f, &ch)) return 0;
  if (number == kParamState) {
    if (StateWriteAllowed(*ch, value)) WriteCharacterState(c, value);
  } else if (number != kParamTaskBlock || TaskBlockWriteAllowed(value)) {
    StoreParam(*ch, *f, value);
  }
  return 0;
}

int32_t PFSF_S_AddParam(int32_t, int32_t) {
  const int32_t amount = EvalArg(0);
  const int32_t number = EvalArg(1);
  const ParamField* f;
  Character* ch;
  const int32_t c = EvalArg(2);
  if (!ParamTarget(number, c, &f, &ch)) return 0;
  if (number == kParamState) {
    const int32_t value = WrapAdd(ch->state, amount);
    if (StateWriteAllowed(*ch, value)) WriteCharacterState(c, value);
  } else if (number != kParamTaskBlock || TaskBlockWriteAllowed(WrapAdd(ch->task_block, amount))) {
    AddToParam(*ch, *f, amount);
  }
  return 0;
}

int32_t PFSF_S_SetStatusFromGameParam(int32_t, int32_t) {
  int32_t* cell = CurStatusArg(0);
  if (cell == nullptr) return 0;
  const int32_t index = EvalArg(1);
  if (index < 0 || index >= kGameParams) {
    ReportRejected("game parameter", index);
    return 0;
  }
  *cell = game_params[index];
  return 0;
}

int32_t PFSF_S_SetGameParam(int32_t, int32_t) {
  const int32_t value = EvalArg(0);
  const int32_t index = EvalArg(1);
  if (index < 0 || index >= kGameParams) {
    ReportRejected("game parameter", index);
    return 0;
  }
  game_params[index] = value;
  return 0;
}

namespace {

// The map cell under the point (pos_x + dx, pos_y + dy) of cur_char; nullptr (logged) when
// the point lies outside the block layer.
int32_t* BlockCellAt(int32_t dx, int32_t dy) {
  const Character* self = CurCharacter();
  if (self == nullptr) return nullptr;
  int32_t px = 0;
  int32_t py = 0;
  const bool fits = TruncFits(self->pos_x + static_cast<float>(dx), &px) &&
                    TruncFits(self->pos_y + static_cast<float>(dy), &py);
  const int32_t col = px / kTileSize;  // truncates toward zero: -31..31 give 0
  const int32_t row = py / kTileSize;
  if (!fits || col < 0 || col >= kMapMax) {
    ReportRejected("map column", col);
    return nullptr;
  }
  if (row < 0 || row >= kMapMax) {
    ReportRejected("map row", row);
    return nullptr;
  }
  return &map_block[row][col];
}

}  // namespace

int32_t PFSF_S_SetStatusFromBlock(int32_t, int32_t) {
  int32_t* cell = CurStatusArg(0);
  if (cell == nullptr) return 0;
  const int32_t dx = EvalArg(1);
  const int32_t dy = EvalArg(2);
  const int32_t* block = BlockCellAt(dx, dy);
  if (block != nullptr) *cell = *block;
  return 0;
}

int32_t PFSF_S_SetBlock(int32_t, int32_t) {
  const int32_t value = EvalArg(0);
  const int32_t dx = EvalArg(1);
  const int32_t dy = EvalArg(2);
  int32_t* block = BlockCellAt(dx, dy);
  if (block != nullptr) *block = value;
  return 0;
}

namespace {

// Strict overlap of the two hit boxes; boxes that only touch do not overlap.
bool BoxesOverlap(const Character& a, const Character& b) {
  const float aw = static_cast<float>(a.half_width), ah = static_cast<float>(a.half_height);
  const float bw = static_cast<float>(b.half_width), bh = static_cast<float>(b.half_height);
  return a.pos_x + aw > b.pos_x - bw && b.pos_x + bw > a.pos_x - aw &&
         a.pos_y + ah > b.pos_y - bh && b.pos_y + bh > a.pos_y - ah;
}

}  // namespace

// The cell is zeroed before the two character indices are read, so an index taken from
// that same cell reads 0.
int32_t PFSF_S_SetStatusFromHit(int32_t, int32_t) {
  int32_t* cell = CurStatusArg(0);
  if (cell == nullptr) return 0;
  *cell = 0;
  const int32_t ia = EvalArg(1);
  const int32_t ib = EvalArg(2);
  const Character* a = CharacterAt(ia);
  const Character* b = CharacterAt(ib);
  if (a == nullptr || b == nullptr) {
    ReportRejected("character index", a == nullptr ? ia : ib);
    return 0;
  }
  *cell = BoxesOverlap(*a, *b) ? 1 : 0;
  return 0;
}
