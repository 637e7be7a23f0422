// Decoding compiled commands into their run records (run_form.h): the inline form of each
// handler that has one, and the source of its first four arguments.
#include "script/run_form.h"

#include <cstdint>
#include <cstring>

#include "script/script.h"
#include "world/world.h"

RunOp run_ops[kMaxCommands + 1];

namespace {

constexpr ValueGetter kStatusGetters[kStatusCells] = {
    PFSF_V_Status0, PFSF_V_Status1, PFSF_V_Status2, PFSF_V_Status3, PFSF_V_Status4,
    PFSF_V_Status5, PFSF_V_Status6, PFSF_V_Status7, PFSF_V_Status8, PFSF_V_Status9};

// Handlers with an inline form and the arguments it needs as literals (bit n: argument n).
struct InlineRow {
  CommandHandler handler;
  RunOpCode op;
  uint8_t literals;
};
constexpr InlineRow kInlineRows[] = {
#define AWDN_RUN_FORM_ROW(op, label, handler, literals, what) {handler, op, literals},
    AWDN_RUN_FORM_LIST(AWDN_RUN_FORM_ROW)
#undef AWDN_RUN_FORM_ROW
};
static_assert(sizeof kInlineRows / sizeof kInlineRows[0] == kRunOpCount - kOpCall - 1,
              "one row per inline form");

// Sets argument n of the record from the store's cell, read exactly as EvalArg reads it.
void DecodeArg(RunOp& d, int n, const ScriptArg& cell) {
  RunArgForm form = kArgLiteral;
  int32_t value = 0;
  if (cell.kind == 1) {
    value = cell.value;
  } else if (cell.kind == 2 && cell.getter != nullptr) {
    form = kArgCall;
    for (int k = 0; k < kStatusCells; ++k) {
      if (cell.getter != kStatusGetters[k]) continue;
      form = kArgStatus;
      value = k;
    }
  }
  d.a[n] = value;
  d.forms = static_cast<uint8_t>(d.forms | (form << (2 * n)));
}

bool Literal(const RunOp& d, int n) {
  return ((d.forms >> (2 * n)) & 3) == kArgLiteral;
}

int32_t FloatBits(float f) {
  int32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// The command index a jump from command `index` by `distance` lands on, measured from the
// command after it; -1 outside the store (the handler then runs and the fetch after it
// reports the index).
int32_t JumpTarget(int32_t index, int64_t distance) {
  const int64_t target = static_cast<int64_t>(index) + 1 + distance;
  return (target >= 0 && target < kMaxCommands) ? static_cast<int32_t>(target) : -1;
}

// Checks the ranges an inline form of command `index` needs and fills in what it reads
// precomputed; false when the handler must run instead (it logs the refusals, or ends the
// task, as always).
bool PrepareInline(RunOp& d, int32_t index) {
  switch (d.op) {
    case kOpLoopStart:
      d.a[1] = JumpTarget(index, d.a[1]);
      return d.a[1] >= 0;
    case kOpLoopEnd:
      d.a[0] = JumpTarget(index, -static_cast<int64_t>(d.a[0]));
      return d.a[0] >= 0;
    case kOpIfJump:
      if (d.a[1] < 1 || d.a[1] > 6 || d.a[3] < 1) return false;
      d.a[1] = static_cast<int32_t>(CompareMask(d.a[1]));
      // The jump skips the block: its distance less the step past the #if.
      d.a[3] = JumpTarget(index, static_cast<int64_t>(d.a[3]) - 1);
      return d.a[3] >= 0;
    case kOpMoveTaskIf:
      if (d.a[2] < 1 || d.a[2] > 6) return false;
      d.a[2] = static_cast<int32_t>(CompareMask(d.a[2]));
      return true;
    case kOpSetStatus:
    case kOpAddStatus:
      return d.a[0] >= 0 && d.a[0] < kStatusCells;
    case kOpMovePos:
      d.a[0] = FloatBits(static_cast<float>(d.a[0]) / 100.0f);
      d.a[1] = FloatBits(static_cast<float>(d.a[1]) / 100.0f);
      return true;
    default:
      return true;
  }
}

RunOpCode InlineForm(RunOp& d, int32_t index) {
  if (d.handler == nullptr) return kOpMissing;
  for (const InlineRow& row : kInlineRows) {
    if (row.handler != d.handler) continue;
    for (int n = 0; n < kRunArgs; ++n) {
      if ((row.literals >> n & 1) != 0 && !Literal(d, n)) return kOpCall;
    }
    d.op = row.op;
    return PrepareInline(d, index) ? row.op : kOpCall;
  }
  return kOpCall;
}

}  // namespace

void ClearRunForms() {
  std::memset(run_ops, 0, sizeof run_ops);
}

void DecodeRunForms(int32_t first, int32_t end) {
  if (first < 0) first = 0;
  if (end > kMaxCommands) end = kMaxCommands;
  for (int32_t i = first; i < end; ++i) DecodeRunOp(i);
}

void DecodeRunOp(int32_t i) {
  const ScriptCommand& c = CompiledScriptStore.commands[i];
  RunOp& d = run_ops[i];
  d = RunOp{};
  d.handler = c.handler;
  for (int n = 0; n < kRunArgs; ++n) DecodeArg(d, n, c.args[n]);
  const RunOpCode op = InlineForm(d, i);
  if (op == kOpCall) {
    // Called handlers read the store; the record keeps only what identifies it.
    d = RunOp{};
    d.handler = c.handler;
  }
  d.op = op;
}
