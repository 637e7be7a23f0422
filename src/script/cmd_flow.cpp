// The task and flow commands: waiting, starting further tasks, jumping to another script,
// ending a task, conditional jumps, ending sibling tasks, and removing the character.
#include <cstdint>

#include "kit/kit.h"
#include "script/script.h"
#include "script/script_log.h"
#include "world/world.h"

namespace {

// "条件符号が間違っています" (the comparison code is wrong) in CP932.
constexpr char kBadOperatorMessage[] =
    "\x8f\xf0\x8c\x8f\x95\x84\x8d\x86\x82\xaa\x8a\xd4\x88\xe1\x82\xc1\x82\xc4\x82\xa2\x82\xdc"
    "\x82\xb7";

// The slot that runs the current command, or nullptr for indices outside the block table.
TaskSlot* SlotOf(int32_t block, int32_t slot) {
  if (block < 0 || block >= kTaskBlocks || slot < 0 || slot >= kTaskSlots) return nullptr;
  return &task_blocks[block].slots[slot];
}

}  // namespace

// "待機" (frames): a positive count ends the turn, 0 goes straight on, a negative one stalls.
int32_t PFSF_S_Wait(int32_t block, int32_t slot) {
  TaskSlot* t = SlotOf(block, slot);
  if (t != nullptr) t->wait = EvalArg(0);
  return 0;
}

// "タスク起動" (script): a script of the own kind in the lowest idle slot; dropped when none.
int32_t PFSF_S_StartTask(int32_t block, int32_t slot) {
  TaskSlot* t = SlotOf(block, slot);
  if (t != nullptr) StartTaskInFreeSlot(block, t->kind, EvalArg(0));
  return 0;
}

// "キャラ指定タスク起動" (script, kind): another kind's script, run on this character.
int32_t PFSF_S_StartCharTask(int32_t block, int32_t slot) {
  if (SlotOf(block, slot) == nullptr) return 0;
  int32_t script = EvalArg(0);
  int32_t kind = EvalArg(1);
  StartTaskInFreeSlot(block, kind, script);
  return 0;
}

// "タスク移動" (script): this slot restarts with the script, continuing at once.
int32_t PFSF_S_MoveTask(int32_t block, int32_t slot) {
  TaskSlot* t = SlotOf(block, slot);
  if (t != nullptr) StartTaskInSlot(block, slot, t->kind, EvalArg(0));
  return 0;
}

// "タスク終了" and every "#end": the slot goes idle.
int32_t PFSF_S_EndTask(int32_t block, int32_t slot) {
  TaskSlot* t = SlotOf(block, slot);
  if (t != nullptr) t->active = 0;
  return 0;
}

// "死亡": the character leaves the live list and its block becomes free. The running task and
// the block's later slots still finish this frame on the removed record. A second "死亡" of a
// character that is already gone changes nothing, so it cannot free a block that meanwhile
// belongs to a new character.
int32_t PFSF_S_Die(int32_t block, int32_t slot) {
  (void)slot;
  if (!IsLiveCharacter(cur_char)) return 0;
  UnlinkCharacter(cur_char);
  FreeTaskBlock(block);
  return 0;
}

// "条件タスク移動" (script, left, operator, right): restart with the script when the
// comparison holds; an unknown operator is logged (as a refusal) and nothing jumps.
int32_t PFSF_S_MoveTaskIf(int32_t block, int32_t slot) {
  TaskSlot* t = SlotOf(block, slot);
  if (t == nullptr) return 0;
  int32_t code = EvalArg(2);
  if (code < 1 || code > 6) {
    char text[96];
    PrintTo(text, sizeof text, "%s (code %d); ignored", kBadOperatorMessage,
            static_cast<int>(code));
    ReportRefusal(text);
    return 0;
  }
  if (CompareByCode(EvalArg(1), code, EvalArg(3))) {
    StartTaskInSlot(block, slot, t->kind, EvalArg(0));
  }
  return 0;
}

// "タスク排他処理": every other slot of the block goes idle; this one continues.
int32_t PFSF_S_ExclusiveTask(int32_t block, int32_t slot) {
  if (SlotOf(block, slot) == nullptr) return 0;
  for (int32_t s = 0; s < kTaskSlots; ++s) {
    if (s != slot) task_blocks[block].slots[s].active = 0;
  }
  return 0;
}
