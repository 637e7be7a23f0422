// The task interpreter: the task blocks every character owns, starting tasks in their
// slots, the per-frame fetch-and-call loop over the compiled script store, argument
// evaluation, the comparison codes and the three structural commands (loops and #if).
#include <cstdint>

#include "kit/kit.h"
#include "script/script.h"
#include "script/script_log.h"

TaskBlock task_blocks[kTaskBlocks];
int32_t cur_task_block = 0;
int32_t cur_slot = 0;
int32_t cur_command = 0;

namespace {

// Per slot: which kinds of fault have already been written to the log since the block was
// last allocated, so that a broken script that is restarted every frame does not flood it.
constexpr uint8_t kReportedFault = 1;
constexpr uint8_t kReportedBudget = 2;
uint8_t slot_reported[kTaskBlocks][kTaskSlots];
// Counts the allocations of each block. A character that dies and then creates another in the
// same frame may hand its own block to the newcomer while the block is being run; the run
// notices the new generation and stops, so the newcomer's tasks never run as the dead one.
uint32_t block_generation[kTaskBlocks];

bool ValidBlock(int32_t block) {
  return block >= 0 && block < kTaskBlocks;
}
bool ValidSlot(int32_t slot) {
  return slot >= 0 && slot < kTaskSlots;
}

// Logs once per slot and block allocation, naming the command (or, without one, the task).
void ReportOnce(int32_t block, int32_t slot, uint8_t what, int32_t command, const char* text) {
  if (slot_reported[block][slot] & what) return;
  slot_reported[block][slot] |= what;
  const TaskSlot& t = task_blocks[block].slots[slot];
  ReportAtCommand(command, t.kind, t.script, text);
}

// Ends a task that reached a state well-formed scripts never produce, naming it in the log.
void EndFaultyTask(int32_t block, int32_t slot, int32_t command, const char* why) {
  char line[160];
  PrintTo(line, sizeof line, "task ended: %s", why);
  ReportOnce(block, slot, kReportedFault, command, line);
  task_blocks[block].slots[slot].active = 0;
}

void ReportRunaway(int32_t block, int32_t slot) {
  char line[160];
  PrintTo(line, sizeof line,
          "task ran %d commands in one frame without waiting; its turn ends for this frame",
          kTaskBudget);
  ReportOnce(block, slot, kReportedBudget, cur_command, line);
}

// Moves a program counter by a distance without overflowing; a counter pushed out of the
// int32 range stays at its bound, which the index check of the interpreter then rejects.
int32_t OffsetPc(int32_t pc, int64_t delta) {
  int64_t v = static_cast<int64_t>(pc) + delta;
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// The log names the command before the missing one when there is one.
int32_t CommandBefore(const TaskSlot& t, int64_t i) {
  return (t.pc > 0 && i >= 1 && i <= kMaxCommands) ? static_cast<int32_t>(i - 1) : kNoCommandSite;
}

// The index of the slot's next command, or -1 (after ending the task) when the slot's kind,
// script or program counter lead outside the store or to a command without a handler.
inline int32_t FetchCommand(int32_t block, int32_t slot) {
  const TaskSlot& t = task_blocks[block].slots[slot];
  if (static_cast<uint32_t>(t.kind) >= static_cast<uint32_t>(kMaxKinds) ||
      static_cast<uint32_t>(t.script) >= static_cast<uint32_t>(kMaxScripts)) [[unlikely]] {
    EndFaultyTask(block, slot, kNoCommandSite, "kind or script number outside 0..99");
    return -1;
  }
  int64_t i = static_cast<int64_t>(CompiledScriptStore.script_start[t.kind][t.script]) + t.pc;
  if (static_cast<uint64_t>(i) >= static_cast<uint64_t>(kMaxCommands)) [[unlikely]] {
    EndFaultyTask(block, slot, CommandBefore(t, i), "command index outside the script store");
    return -1;
  }
  if (CompiledScriptStore.commands[i].handler == nullptr) [[unlikely]] {
    EndFaultyTask(block, slot, CommandBefore(t, i),
                  "no command at this index (script without #end?)");
    return -1;
  }
  return static_cast<int32_t>(i);
}

// The structural commands on a slot that is known to exist. The interpreter runs them
// without a call through the handler; their handlers check the indices and come here.

// Argument 0: pass count; argument 1: distance to the matching loop end.
inline void LoopStartOn(int32_t block, int32_t slot) {
  TaskSlot& t = task_blocks[block].slots[slot];
  int32_t n = EvalArg(0);
  if (n <= 0) {
    t.pc = OffsetPc(t.pc, EvalArg(1));
    return;
  }
  if (t.loop_depth < 0 || t.loop_depth >= kMaxNesting) {
    EndFaultyTask(block, slot, cur_command, "loops nested deeper than 8");
    return;
  }
  t.loop_counts[t.loop_depth] = n;
  ++t.loop_depth;
}

// Argument 0: distance back to the matching loop start.
inline void LoopEndOn(int32_t block, int32_t slot) {
  TaskSlot& t = task_blocks[block].slots[slot];
  if (t.loop_depth <= 0 || t.loop_depth > kMaxNesting) {
    EndFaultyTask(block, slot, cur_command, "loop end without an open loop");
    return;
  }
  int32_t& count = t.loop_counts[t.loop_depth - 1];
  --count;
  if (count > 0) {
    t.pc = OffsetPc(t.pc, -static_cast<int64_t>(EvalArg(0)));
  } else {
    --t.loop_depth;
  }
}

// Arguments: left, operator code, right, distance to the first command after the block.
inline void IfOn(int32_t block, int32_t slot) {
  TaskSlot& t = task_blocks[block].slots[slot];
  int32_t left = EvalArg(0);
  int32_t code = EvalArg(1);
  int32_t right = EvalArg(2);
  if (code < 1 || code > 6 || CompareByCode(left, code, right)) return;
  int32_t distance = EvalArg(3);
  if (distance < 1) {
    // An #if whose #endif never came has no distance; jumping by it would run the #if again
    // forever.
    EndFaultyTask(block, slot, cur_command, "#if without its #endif");
    return;
  }
  t.pc = OffsetPc(t.pc, static_cast<int64_t>(distance) - 1);
}

// Runs command i for the slot. The commands that only move the slot's program counter, its
// loops or its wait run here directly, exactly as their handlers would; the rest are called.
// True when the command may have handed blocks to new owners (a call).
inline bool RunCommand(int32_t block, int32_t slot, TaskSlot& t, int32_t i) {
  const CommandHandler handler = CompiledScriptStore.commands[i].handler;
  if (handler == PFSF_S_LoopEnd) {
    LoopEndOn(block, slot);
  } else if (handler == PFSF_S_Wait) {
    t.wait = EvalArg(0);
  } else if (handler == PFSF_S_If) {
    IfOn(block, slot);
  } else if (handler == PFSF_S_LoopStart) {
    LoopStartOn(block, slot);
  } else if (handler == PFSF_S_EndTask) {
    t.active = 0;
  } else {
    handler(block, slot);
    return true;
  }
  return false;
}

int32_t frame_budget_left = kFrameScriptBudget;
bool frame_budget_reported = false;

void ReportFrameBudget() {
  if (frame_budget_reported) return;
  frame_budget_reported = true;
  char line[160];
  PrintTo(line, sizeof line,
          "all scripts together reached the frame budget of %d commands; the remaining tasks go on "
          "in the next frame",
          kFrameScriptBudget);
  AppendErrorLog(line);
}

// Runs one slot for a frame; false when the block was handed to another owner meanwhile.
// The slot's own budget and the frame's shared one are counted together: the slot may run
// the smaller of the two, and whichever it was is reported when the slot reaches it (its own
// first when they are equal).
bool RunSlot(int32_t block, int32_t slot) {
  TaskSlot& t = task_blocks[block].slots[slot];
  if (t.wait != 0 || t.active != 1) {
    if (t.wait > 0) --t.wait;
    return true;
  }
  const uint32_t generation = block_generation[block];
  const int32_t frame_left = frame_budget_left > 0 ? frame_budget_left : 0;
  const int32_t limit = frame_left < kTaskBudget ? frame_left : kTaskBudget;
  int32_t ran = 0;
  bool same_owner = true;
  // Only the interpreter sets these; they stay valid for every command of the slot.
  cur_task_block = block;
  cur_slot = slot;
  while (t.wait == 0 && t.active == 1) {
    if (ran == limit) [[unlikely]] {
      if (limit == kTaskBudget) {
        ReportRunaway(block, slot);
      } else {
        ReportFrameBudget();
      }
      break;
    }
    ++ran;
    const int32_t i = FetchCommand(block, slot);
    if (i < 0) break;
    t.pc = t.pc == INT32_MAX ? INT32_MAX : t.pc + 1;
    cur_command = i;
    if (RunCommand(block, slot, t, i) && block_generation[block] != generation) [[unlikely]] {
      same_owner = false;
      break;
    }
  }
  frame_budget_left -= ran;
  if (!same_owner) return false;
  if (t.wait > 0) --t.wait;
  return true;
}

}  // namespace

void BeginScriptFrame() {
  frame_budget_left = kFrameScriptBudget;
  frame_budget_reported = false;
}

int32_t AllocTaskBlock() {
  for (int32_t i = 0; i < kTaskBlocks; ++i) {
    TaskBlock& b = task_blocks[i];
    if (b.used != 0) continue;
    b.used = 1;
    ++block_generation[i];
    for (int s = 0; s < kTaskSlots; ++s) {
      b.slots[s].active = 0;
      slot_reported[i][s] = 0;
    }
    return i;
  }
  return -1;
}

void FreeTaskBlock(int32_t block) {
  if (ValidBlock(block)) task_blocks[block].used = 0;
}

void StartTaskInSlot(int32_t block, int32_t slot, int32_t kind, int32_t script) {
  if (!ValidBlock(block) || !ValidSlot(slot)) return;
  TaskSlot& t = task_blocks[block].slots[slot];
  t.kind = kind;
  t.script = script;
  t.active = 1;
  t.pc = 0;
  t.wait = 0;
  t.loop_depth = 0;
  for (int32_t& c : t.loop_counts) c = 0;
}

int32_t StartTaskInFreeSlot(int32_t block, int32_t kind, int32_t script) {
  if (!ValidBlock(block)) return -1;
  for (int32_t s = 0; s < kTaskSlots; ++s) {
    if (task_blocks[block].slots[s].active != 0) continue;
    StartTaskInSlot(block, s, kind, script);
    return 0;
  }
  return -1;
}

void RunTaskBlock(int32_t block) {
  if (!ValidBlock(block)) return;
  for (int32_t s = 0; s < kTaskSlots; ++s) {
    if (!RunSlot(block, s)) return;
  }
}

bool CompareByCode(int32_t left, int32_t code, int32_t right) {
  switch (code) {
    case 1:
      return left == right;
    case 2:
      return left >= right;
    case 3:
      return left <= right;
    case 4:
      return left != right;
    case 5:
      return left > right;
    case 6:
      return left < right;
    default:
      return false;
  }
}

int32_t PFSF_S_LoopStart(int32_t block, int32_t slot) {
  if (ValidBlock(block) && ValidSlot(slot)) LoopStartOn(block, slot);
  return 0;
}

int32_t PFSF_S_LoopEnd(int32_t block, int32_t slot) {
  if (ValidBlock(block) && ValidSlot(slot)) LoopEndOn(block, slot);
  return 0;
}

int32_t PFSF_S_If(int32_t block, int32_t slot) {
  if (ValidBlock(block) && ValidSlot(slot)) IfOn(block, slot);
  return 0;
}
