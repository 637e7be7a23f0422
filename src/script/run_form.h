// The run form of compiled commands: the compiler decodes each command of the store into a
// 32-byte run record with the handler's inline form and its first four arguments (literal,
// status cell or getter), so the run loop reads one small record per command and runs the
// common commands without a call. Code that writes a command into the store by hand decodes
// it again (DecodeRunForms) before it runs.
#pragma once

#include <cstdint>

#include "script/script.h"

// The inline forms, one row each: the interpreter's label, the handler it stands for, the
// arguments it needs as literals (bit n: argument n) and what it reads. They hold for literal
// arguments (the compiler's usual output); the comparisons of #if and "条件タスク移動" also
// read status cells and getters. The jumps of the structural forms hold the command index they
// land on, which is inside the store (a jump that leaves it is called). Any other command, and
// a row whose literals are not literal, is called.
// X(op, label, handler, literals, what the record holds)
#define AWDN_RUN_FORM_LIST(X)                                                                    \
  X(kOpWait, wait, PFSF_S_Wait, 0b0001, "待機: a[0] frames")                                     \
  X(kOpEndTask, end_task, PFSF_S_EndTask, 0, "タスク終了 and #end")                              \
  X(kOpLoopStart, loop_start, PFSF_S_LoopStart, 0b0011,                                          \
    "#loopstart: a[0] passes, a[1] the index a skipped loop goes on at")                         \
  X(kOpLoopEnd, loop_end, PFSF_S_LoopEnd, 0b0001,                                                \
    "#loopend: a[0] the index a repeated loop goes back to")                                     \
  X(kOpIfJump, if_jump, PFSF_S_If, 0b1010,                                                       \
    "#if: a[0] left, a[1] CompareMask of a code 1..6, a[2] right, a[3] the index a false "       \
    "#if goes on at")                                                                            \
  X(kOpMoveTask, move_task, PFSF_S_MoveTask, 0b0001, "タスク移動: a[0] script")                  \
  X(kOpMoveTaskIf, move_task_if, PFSF_S_MoveTaskIf, 0b0101,                                      \
    "条件タスク移動: a[0] script, a[1] left, a[2] CompareMask of a code 1..6, a[3] right")       \
  X(kOpStartTask, start_task, PFSF_S_StartTask, 0b0001, "タスク起動: a[0] script")               \
  X(kOpSetStatus, set_status, PFSF_S_SetStatus, 0b0011, "ステータス設定: a[0] cell, a[1] value") \
  X(kOpAddStatus, add_status, PFSF_S_AddStatus, 0b0011, "ステータス増減: a[0] cell, a[1] value") \
  X(kOpMovePos, move_pos, PFSF_S_MovePos, 0b0011,                                                \
    "座標移動: a[0], a[1] the float steps in pixels (value / 100), as bits")                     \
  X(kOpSetSpeed, set_speed, PFSF_S_SetSpeed, 0b0001, "速度設定: a[0]")                           \
  X(kOpSetAngle, set_angle, PFSF_S_SetAngle, 0b0001, "角度設定: a[0]")

// What the interpreter does for a command: a cleared record, a call of its handler, or one of
// the inline forms above.
enum RunOpCode : uint8_t {
  kOpMissing,  // no handler at this index (a cleared record)
  kOpCall,     // a handler without an inline form here: called
#define AWDN_RUN_FORM_ENUM(op, label, handler, literals, what) op,
  AWDN_RUN_FORM_LIST(AWDN_RUN_FORM_ENUM)
#undef AWDN_RUN_FORM_ENUM
      kRunOpCount
};

// Where an argument's value comes from: the literal in `a`, status cell `a` of the current
// character, or the store's cell evaluated through EvalArg (any other getter).
enum RunArgForm : uint8_t { kArgLiteral = 0, kArgStatus = 1, kArgCall = 2 };
constexpr int kRunArgs = 4;

struct RunOp {
  CommandHandler handler;  // the store's handler when this record was made
  uint8_t op;              // RunOpCode
  uint8_t forms;           // RunArgForm of argument n in bits 2n..2n+1
  uint16_t unused_a;
  uint32_t unused_b;
  int32_t a[kRunArgs];
};
static_assert(sizeof(RunOp) == 32, "two run records share a cache line");

// One record past the store's end stays empty, so the run loop can step onto it from the
// last command and find it missing, then outside the store, without a bounds check per step.
extern RunOp run_ops[kMaxCommands + 1];

// Empties every record (all read as missing); the store was cleared.
void ClearRunForms();
// Decodes commands first..end-1 of the store into their records.
void DecodeRunForms(int32_t first, int32_t end);
// Decodes command i (0 <= i < kMaxCommands) of the store into its record.
void DecodeRunOp(int32_t i);

// Comparison codes 1..6 as masks over the three orders of two values: bit 0 less, bit 1
// equal, bit 2 greater. Code 0 and codes past 6 hold for no order.
inline uint32_t CompareMask(int32_t code) {
  constexpr uint32_t kMasks[7] = {0, 2, 6, 3, 5, 4, 1};  // ==, >=, <=, !=, >, <
  return (code >= 1 && code <= 6) ? kMasks[code] : 0;
}
inline bool CompareByMask(int32_t left, uint32_t mask, int32_t right) {
  const uint32_t order = left < right ? 0 : left == right ? 1 : 2;
  return ((mask >> order) & 1) != 0;
}
