// Spawning commands: a shot placed and aimed relative to its creator, a bare character of a
// given kind, and the break that turns the other side's shots back against their owners.
#include <cmath>
#include <cstdint>

#include "script/command_support.h"
#include "script/script.h"
#include "world/world.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A kind must have been compiled, or its scripts would start in another kind's commands.
bool KindIsCompiled(int32_t kind) {
  if (kind >= 0 && kind < CompiledScriptStore.kind_count && kind < kMaxKinds) return true;
  ReportRejected("character kind", kind);
  return false;
}

// A new character with its own task block running script 0 of `kind` in slot 0; -1 (and
// nothing left behind) when the character table or the task blocks are full. The slots and
// blocks looked at count against the budgets: refusals on a full table are not free.
int32_t SpawnCharacter(int32_t kind) {
  int32_t visited = 0;
  const int32_t n = CreateCharacter(&visited);
  ChargeTableWalk(visited);
  if (n < 0) return -1;
  const int32_t block = AllocTaskBlock();
  ChargeTableWalk(block < 0 ? kTaskBlocks : block + 1);
  if (block < 0) {
    UnlinkCharacter(n);
    ReportRefusal("no free task block for a new character; nothing created");
    return -1;
  }
  characters[n].task_block = block;
  StartTaskInSlot(block, 0, kind, 0);
  return n;
}

// Records the family link once the new character is dressed.
void LinkToCreator(int32_t n) {
  characters[n].parent = cur_char;
  characters[cur_char].child = n;
}

}  // namespace

// Creates a shot mirrored by the creator's facing: the x offset and the angle flip when the
// creator faces left; the shot itself always faces right.
int32_t PFSF_S_CreateShot(int32_t, int32_t) {
  const Character* creator = CurCharacter();
  if (creator == nullptr) return 0;
  const int32_t kind = EvalArg(12);
  if (!KindIsCompiled(kind)) return 0;
  const int32_t n = SpawnCharacter(kind);
  if (n < 0) return 0;
  Character& shot = characters[n];
  const float dx = static_cast<float>(EvalArg(2));
  const float facing = static_cast<float>(creator->direction);
  shot.hp = EvalArg(0);
  shot.damage = EvalArg(1);
  shot.pos_x = creator->pos_x + dx - facing * dx * 2.0f;
  shot.pos_y = creator->pos_y + static_cast<float>(EvalArg(3));
  shot.speed = EvalArg(4);
  const int32_t angle = EvalArg(5);
  shot.angle = creator->direction == 0 ? angle : WrapSub(1800, angle);
  shot.half_width = EvalArg(6);
  shot.half_height = EvalArg(7);
  shot.image_col = EvalArg(8);
  shot.image_row = EvalArg(9);
  shot.image_kind = EvalArg(10);
  shot.group = EvalArg(11);
  LinkToCreator(n);
  return 0;
}

// Creates a character with template values; its own script places and dresses it.
int32_t PFSF_S_CreateChar(int32_t, int32_t) {
  if (CurCharacter() == nullptr) return 0;
  const int32_t kind = EvalArg(0);
  if (!KindIsCompiled(kind)) return 0;
  const int32_t n = SpawnCharacter(kind);
  if (n >= 0) LinkToCreator(n);
  return 0;
}

namespace {

// The shot now belongs to the breaker's side and flies straight away from it, twice as fast.
void ReflectShot(const Character& breaker, Character& shot) {
  shot.group = breaker.group;
  const float a = static_cast<float>(std::atan2(static_cast<double>(breaker.pos_y - shot.pos_y),
                                                static_cast<double>(breaker.pos_x - shot.pos_x)));
  shot.angle = WrapAdd(1800, TruncOrZero(a / (2.0 * kPi) * 3600.0));
  shot.speed = WrapMul(shot.speed, 2);
}

}  // namespace

// Turns every live shot of the other group in this frame's active list.
int32_t PFSF_S_Break(int32_t, int32_t) {
  const Character* breaker = CurCharacter();
  if (breaker == nullptr) return 0;
  const int32_t count = active_count < kMaxCharacters ? active_count : kMaxCharacters;
  ChargeTableWalk(count);
  for (int32_t i = 0; i < count; ++i) {
    Character* s = LiveCharacterAt(active_list[i]);
    if (s == nullptr || s->group == breaker->group || (s->attributes & Shot) == 0) continue;
    ReflectShot(*breaker, *s);
  }
  return 0;
}
