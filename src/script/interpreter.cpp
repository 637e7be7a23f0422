// The task interpreter: the task blocks every character owns, starting tasks in their
// slots, the per-frame run loop over the commands' run records (run_form.h), the comparison
// codes and the three structural commands (loops and #if).
#include <bit>
#include <cstdint>
#include <cstring>

#include "kit/kit.h"
#include "script/command_support.h"
#include "script/run_form.h"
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

// The same for the slot the run loop is running, at command `command`; kept out of line so
// that the loop's forms do not prepare its arguments.
[[gnu::cold, gnu::noinline]] void EndCurrentFaultyTask(int32_t command, const char* why) {
  EndFaultyTask(cur_task_block, cur_slot, command, why);
}

void ReportRunaway(int32_t block, int32_t slot) {
  char line[160];
  PrintTo(line, sizeof line,
          "task ran %d commands in one frame without waiting; its turn ends for this frame",
          kTaskBudget);
  ReportOnce(block, slot, kReportedBudget, cur_command, line);
}

int32_t frame_budget_left = kFrameScriptBudget;
bool frame_budget_reported = false;
// Commands' worth of table walking the running handler charged (ChargeTableWalk).
int32_t walk_charge = 0;

// The charge of the handler that just returned, cleared for the next one.
inline int32_t TakeWalkCharge() {
  const int32_t charge = walk_charge;
  walk_charge = 0;
  return charge;
}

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

// The structural commands' handlers on a slot that is known to exist, argument n read as
// arg(n). The run loop has inline forms of its own for them (RunBusySlots).

// Argument 0: pass count; argument 1: distance to the matching loop end.
template <typename Arg>
inline void LoopStartOn(int32_t block, int32_t slot, TaskSlot& t, int32_t& pc, Arg arg) {
  int32_t n = arg(0);
  if (n <= 0) {
    pc = OffsetPc(pc, arg(1));
    return;
  }
  if (static_cast<uint32_t>(t.loop_depth) >= static_cast<uint32_t>(kMaxNesting)) {
    EndFaultyTask(block, slot, cur_command, "loops nested deeper than 8");
    return;
  }
  t.loop_counts[t.loop_depth] = n;
  ++t.loop_depth;
}

// Argument 0: distance back to the matching loop start.
template <typename Arg>
inline void LoopEndOn(int32_t block, int32_t slot, TaskSlot& t, int32_t& pc, Arg arg) {
  const int32_t depth = t.loop_depth;
  if (static_cast<uint32_t>(depth) - 1u >= static_cast<uint32_t>(kMaxNesting)) {
    EndFaultyTask(block, slot, cur_command, "loop end without an open loop");
    return;
  }
  int32_t& count = t.loop_counts[depth - 1];
  if (--count > 0) {
    pc = OffsetPc(pc, -static_cast<int64_t>(arg(0)));
  } else {
    t.loop_depth = depth - 1;
  }
}

// Arguments: left, operator code, right, distance to the first command after the block.
template <typename Arg>
inline void IfOn(int32_t block, int32_t slot, int32_t& pc, Arg arg) {
  int32_t left = arg(0);
  int32_t code = arg(1);
  int32_t right = arg(2);
  if (code < 1 || code > 6 || CompareByCode(left, code, right)) return;
  int32_t distance = arg(3);
  if (distance < 1) {
    // An #if whose #endif never came has no distance; jumping by it would run the #if again
    // forever.
    EndFaultyTask(block, slot, cur_command, "#if without its #endif");
    return;
  }
  pc = OffsetPc(pc, static_cast<int64_t>(distance) - 1);
}

int32_t StoreArg(int n) {
  return EvalArg(n);
}

// Argument n of run record `d` for command `command`: its literal, a status cell of the
// current character (0 without one, as the status getters read it), or the store's cell
// through EvalArg.
inline int32_t RunArg(const RunOp& d, int n, const Character* self, int32_t command) {
  const int form = (d.forms >> (2 * n)) & 3;
  if (form == kArgLiteral) [[likely]]
    return d.a[n];
  if (form == kArgStatus) return self != nullptr ? self->status[d.a[n]] : 0;
  cur_command = command;
  return EvalArg(n);
}

// The program counter of a slot whose run loop stands at command index `index`, bounded to
// the int32 range as OffsetPc bounds it.
int32_t PcOf(int64_t index, int64_t start) {
  const int64_t pc = index - start;
  if (pc > INT32_MAX) return INT32_MAX;
  if (pc < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(pc);
}

// The slot's own budget is reported first when both are reached.
[[gnu::cold, gnu::noinline]] void ReportBudget(int32_t block, int32_t slot, int32_t limit) {
  if (limit == kTaskBudget) {
    ReportRunaway(block, slot);
  } else {
    ReportFrameBudget();
  }
}

// The commands a slot may run in this frame: its own budget or what is left of the frame's
// shared one, whichever is smaller.
int32_t SlotLimit() {
  const int32_t frame_left = frame_budget_left > 0 ? frame_budget_left : 0;
  return frame_left < kTaskBudget ? frame_left : kTaskBudget;
}

float FloatOf(int32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Starts a task afresh in a slot: script `script` of the slot's kind from its first command.
inline void RestartTask(TaskSlot& t, int32_t script) {
  t.script = script;
  t.active = 1;
  t.pc = 0;
  t.wait = 0;
  t.loop_depth = 0;
  for (int32_t& c : t.loop_counts) c = 0;
}

// Starts script `script` of kind `kind` in slot `slot` of a block and marks the slot busy.
inline void StartTaskOn(TaskBlock& b, int32_t slot, int32_t kind, int32_t script) {
  b.slots[slot].kind = kind;
  RestartTask(b.slots[slot], script);
  b.busy_slots |= 1u << slot;
}

inline int32_t StartTaskInFreeSlotOf(TaskBlock& b, int32_t kind, int32_t script) {
  for (int32_t s = 0; s < kTaskSlots; ++s) {
    if (b.slots[s].active != 0) continue;
    StartTaskOn(b, s, kind, script);
    return 0;
  }
  return -1;
}

// Runs the busy slots of a block for a frame, in slot order; a waiting or idle slot only
// counts its wait down, and a slot that an earlier one started runs in this frame too. An
// active slot runs its task's commands until the task waits or ends, or the slot's budget is
// spent; each command counts against the budget before it is fetched, faulty or not. After a
// called handler the task is read afresh, and the run stops at once when the block was handed
// to a new owner meanwhile.
//
// The loop keeps the task's place as a command index `i` (script start plus program counter)
// and the current command in `cur`; it writes them back to the slot and to cur_command before
// anything that reads them there, and when the slot's turn ends. Each inline form ends by
// fetching the next command and jumping straight to its form (AWDN_NEXT), so every form has a
// jump of its own that the processor learns to predict. Stepping on from a command needs no
// bounds check (the record past the store's end reads as missing), nor does an inline jump
// (its target was checked when the command was decoded); entering a task does.
void RunBusySlots(int32_t block) {
  static void* const kForms[] = {&&missing, &&call,
#define AWDN_RUN_FORM_LABEL(op, label, handler, literals, what) &&label,
                                 AWDN_RUN_FORM_LIST(AWDN_RUN_FORM_LABEL)
#undef AWDN_RUN_FORM_LABEL
  };
  static_assert(sizeof kForms / sizeof kForms[0] == kRunOpCount, "one entry per form");
  constexpr uint32_t kAllSlots = (1u << kTaskSlots) - 1;
  TaskBlock& b = task_blocks[block];
  const uint32_t generation = block_generation[block];
  int32_t slot = 0, limit = 0, left = 0, cur = cur_command, depth = 0;
  int64_t start = 0, i = 0;
  TaskSlot* tp = nullptr;
  // Only a called handler can change the current character; the loop reads it again after one.
  Character* self = CurCharacter();
  const RunOp* d = nullptr;
  const auto operand = [&d, &self, &cur](int n) { return RunArg(*d, n, self, cur); };

// Counts the next command against the budget, fetches it into `d` and jumps to its form.
#define AWDN_NEXT()              \
  do {                           \
    if (--left < 0) [[unlikely]] \
      goto budget;               \
    d = &run_ops[i];             \
    goto* kForms[d->op];         \
  } while (false)
// The same where a task enters: its program counter may point outside the store.
#define AWDN_NEXT_CHECKED()                                                           \
  do {                                                                                \
    if (--left < 0) [[unlikely]]                                                      \
      goto budget;                                                                    \
    if (static_cast<uint64_t>(i) >= static_cast<uint64_t>(kMaxCommands)) [[unlikely]] \
      goto outside;                                                                   \
    d = &run_ops[i];                                                                  \
    goto* kForms[d->op];                                                              \
  } while (false)
// Every form starts here: the command becomes the current one and the index steps past it.
#define AWDN_BEGIN() cur = static_cast<int32_t>(i++)

  for (uint32_t pending = b.busy_slots & kAllSlots; pending != 0;
       pending = b.busy_slots & kAllSlots & ~((2u << slot) - 1)) {
    slot = std::countr_zero(pending);
    tp = &b.slots[slot];
    // Keeps the slot's address in a register: otherwise the compiler works it out again from
    // the block and slot numbers in every form that touches the slot.
    asm("" : "+r"(tp));
    if (tp->wait != 0 || tp->active != 1) {
      if (tp->wait > 0) --tp->wait;
      goto slot_visited;
    }
    // Only the interpreter sets these; they stay valid for every command of the slot.
    cur_task_block = block;
    cur_slot = slot;
    limit = SlotLimit();
    left = limit;
    goto enter;
  task:
    if (tp->wait != 0 || tp->active != 1) goto slot_ran;
  enter:
    if (static_cast<uint32_t>(tp->kind) >= static_cast<uint32_t>(kMaxKinds) ||
        static_cast<uint32_t>(tp->script) >= static_cast<uint32_t>(kMaxScripts)) [[unlikely]] {
      start = 0;
      i = tp->pc;
      if (--left < 0) goto budget;
      EndCurrentFaultyTask(kNoCommandSite, "kind or script number outside 0..99");
      goto slot_ran;
    }
    start = CompiledScriptStore.script_start[tp->kind][tp->script];
    i = start + tp->pc;
    AWDN_NEXT_CHECKED();

  missing:
    if (i == kMaxCommands) goto outside;
    tp->pc = PcOf(i, start);
    EndCurrentFaultyTask(CommandBefore(*tp, i), "no command at this index (script without #end?)");
    goto slot_ran;
  call:
    AWDN_BEGIN();
    tp->pc = PcOf(i, start);
    cur_command = cur;
    d->handler(cur_task_block, cur_slot);
    left -= TakeWalkCharge();
    if (block_generation[block] != generation) [[unlikely]] {
      frame_budget_left -= limit - left;
      return;
    }
    cur = cur_command;
    self = CurCharacter();
    goto task;
  wait:
    AWDN_BEGIN();
    tp->wait = d->a[0];
    if (tp->wait == 0) AWDN_NEXT();
    goto stop;
  end_task:
    AWDN_BEGIN();
    tp->active = 0;
    goto stop;
  loop_start:
    AWDN_BEGIN();
    if (d->a[0] <= 0) {
      i = d->a[1];
      AWDN_NEXT();
    }
    if (static_cast<uint32_t>(tp->loop_depth) >= static_cast<uint32_t>(kMaxNesting)) [[unlikely]] {
      EndCurrentFaultyTask(cur, "loops nested deeper than 8");
      goto stop;
    }
    tp->loop_counts[tp->loop_depth++] = d->a[0];
    AWDN_NEXT();
  loop_end:
    AWDN_BEGIN();
    depth = tp->loop_depth;
    if (static_cast<uint32_t>(depth) - 1u >= static_cast<uint32_t>(kMaxNesting)) [[unlikely]] {
      EndCurrentFaultyTask(cur, "loop end without an open loop");
      goto stop;
    }
    if (--tp->loop_counts[depth - 1] > 0) {
      i = d->a[0];
      AWDN_NEXT();
    }
    tp->loop_depth = depth - 1;
    AWDN_NEXT();
  if_jump:
    AWDN_BEGIN();
    if (!CompareByMask(operand(0), static_cast<uint32_t>(d->a[1]), operand(2))) i = d->a[3];
    AWDN_NEXT();
  move_task_if:
    AWDN_BEGIN();
    if (!CompareByMask(operand(1), static_cast<uint32_t>(d->a[2]), operand(3))) AWDN_NEXT();
    RestartTask(*tp, d->a[0]);
    goto enter;
  move_task:
    AWDN_BEGIN();
    RestartTask(*tp, d->a[0]);
    goto enter;
  start_task:
    AWDN_BEGIN();
    StartTaskInFreeSlotOf(b, tp->kind, d->a[0]);
    AWDN_NEXT();
  set_status:
    AWDN_BEGIN();
    if (self != nullptr) self->status[d->a[0]] = d->a[1];
    AWDN_NEXT();
  add_status:
    AWDN_BEGIN();
    if (self != nullptr) self->status[d->a[0]] = WrapAdd(self->status[d->a[0]], d->a[1]);
    AWDN_NEXT();
  move_pos:
    AWDN_BEGIN();
    if (self != nullptr) {
      self->pos_x += FloatOf(d->a[0]);
      self->pos_y += FloatOf(d->a[1]);
    }
    AWDN_NEXT();
  set_speed:
    AWDN_BEGIN();
    if (self != nullptr) self->speed = d->a[0];
    AWDN_NEXT();
  set_angle:
    AWDN_BEGIN();
    if (self != nullptr) self->angle = d->a[0];
    AWDN_NEXT();

  budget:
    left = 0;
    cur_command = cur;
    ReportBudget(block, slot, limit);
    goto stop;
  outside:
    tp->pc = PcOf(i, start);
    EndCurrentFaultyTask(CommandBefore(*tp, i), "command index outside the script store");
  stop:
    tp->pc = PcOf(i, start);
  slot_ran:
    frame_budget_left -= limit - left;
    if (tp->wait > 0) --tp->wait;
  slot_visited:
    if (tp->active != 1 && tp->wait <= 0) b.busy_slots &= ~(1u << slot);
  }
  cur_command = cur;
#undef AWDN_NEXT
#undef AWDN_NEXT_CHECKED
#undef AWDN_BEGIN
}

}  // namespace

void BeginScriptFrame() {
  frame_budget_left = kFrameScriptBudget;
  frame_budget_reported = false;
  walk_charge = 0;
}

void ChargeTableWalk(int32_t entries) {
  if (entries <= 0) return;
  const int32_t commands = entries / kTableEntriesPerCommand;
  walk_charge = commands < kTaskBudget - walk_charge ? walk_charge + commands : kTaskBudget;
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
  if (ValidBlock(block) && ValidSlot(slot)) StartTaskOn(task_blocks[block], slot, kind, script);
}

int32_t StartTaskInFreeSlot(int32_t block, int32_t kind, int32_t script) {
  return ValidBlock(block) ? StartTaskInFreeSlotOf(task_blocks[block], kind, script) : -1;
}

void RunTaskBlock(int32_t block) {
  if (ValidBlock(block)) RunBusySlots(block);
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
  if (!ValidBlock(block) || !ValidSlot(slot)) return 0;
  TaskSlot& t = task_blocks[block].slots[slot];
  LoopStartOn(block, slot, t, t.pc, StoreArg);
  return 0;
}

int32_t PFSF_S_LoopEnd(int32_t block, int32_t slot) {
  if (!ValidBlock(block) || !ValidSlot(slot)) return 0;
  TaskSlot& t = task_blocks[block].slots[slot];
  LoopEndOn(block, slot, t, t.pc, StoreArg);
  return 0;
}

int32_t PFSF_S_If(int32_t block, int32_t slot) {
  if (ValidBlock(block) && ValidSlot(slot))
    IfOn(block, slot, task_blocks[block].slots[slot].pc, StoreArg);
  return 0;
}
