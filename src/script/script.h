// The script language's run-time records: the three vocabulary tables, the compiled
// script store, task blocks and slots, and the operations of the compiler and the
// interpreter. Command handlers and value getters share one signature.
#pragma once

#include <cstdint>

#include "script/vocabulary_list.h"

// ---- Handlers and getters ---------------------------------------------------------------------
// (task block, slot) -> int32. Handlers' results are ignored; getters' results are the value.
using CommandHandler = int32_t (*)(int32_t block, int32_t slot);
using ValueGetter = int32_t (*)(int32_t block, int32_t slot);

#define AWDN_DECLARE_COMMAND(row, name, fn, what, args) int32_t fn(int32_t block, int32_t slot);
#define AWDN_DECLARE_VALUE(row, name, fn, what) int32_t fn(int32_t block, int32_t slot);
AWDN_COMMAND_LIST(AWDN_DECLARE_COMMAND)
AWDN_VALUE_LIST(AWDN_DECLARE_VALUE)
#undef AWDN_DECLARE_COMMAND
#undef AWDN_DECLARE_VALUE

#define AWDN_COUNT_COMMAND(row, name, fn, what, args) +1
#define AWDN_COUNT_ROW(...) +1
constexpr int kCommandCount = 0 AWDN_COMMAND_LIST(AWDN_COUNT_COMMAND);
constexpr int kValueCount = 0 AWDN_VALUE_LIST(AWDN_COUNT_ROW);
constexpr int kFixedConstantCount = 0 AWDN_CONSTANT_LIST(AWDN_COUNT_ROW);
constexpr int kParamCount = 0 AWDN_PARAM_LIST(AWDN_COUNT_ROW);
#undef AWDN_COUNT_COMMAND
#undef AWDN_COUNT_ROW
static_assert(kCommandCount == 66, "the command table has 66 rows");
static_assert(kValueCount == 65, "the value table has 65 rows");
static_assert(kParamCount == 57, "scripts address 57 fields by number");

// ---- What the list says of each row (UTF-8), for the checker and the script reference ---------
// The number of "name: meaning" items of an argument list of AWDN_COMMAND_LIST.
constexpr int CountArgs(const char* args) {
  if (args[0] == '\0') return 0;
  int n = 1;
  for (const char* p = args; *p != '\0'; ++p) n += (*p == '|') ? 1 : 0;
  return n;
}
struct CommandInfo {
  const char* name;
  CommandHandler handler;
  const char* what;
  const char* args;  // "name: meaning" items separated by '|'
  int arg_count;
};
struct ValueInfo {
  const char* name;
  ValueGetter getter;
  const char* what;
};
struct ConstantInfo {
  const char* name;
  int32_t value;
  const char* family;
  const char* meaning;
};
// How a parameter command converts between a field and a script integer.
enum class ParamAccess : uint8_t { kInt32, kFloat, kByteFlag };
struct ParamInfo {
  int32_t number;
  const char* field;
  ParamAccess access;
  const char* meaning;
};
extern const CommandInfo kCommandInfo[kCommandCount];
extern const ValueInfo kValueInfo[kValueCount];
extern const ConstantInfo kFixedConstantInfo[kFixedConstantCount];
extern const ParamInfo kParamInfo[kParamCount];
// The command row whose handler this is, or -1 (the structural commands have none; the handler
// of "タスク終了" is also the one #end compiles to).
int CommandRowOf(CommandHandler handler);
// Copies the name of argument `arg` of command `row` (UTF-8) into out; "" when there is none.
void CommandArgName(int row, int arg, char* out, int size);

// Structural commands the compiler emits directly (no table row).
int32_t PFSF_S_LoopStart(int32_t block, int32_t slot);
int32_t PFSF_S_LoopEnd(int32_t block, int32_t slot);
int32_t PFSF_S_If(int32_t block, int32_t slot);

// ---- Vocabulary tables --------------------------------------------------------------------------
constexpr int kTableRows = 256;
constexpr int kNameSize = 32;  // CP932 bytes including the terminating NUL

struct CommandTableRows {
  char names[kTableRows][kNameSize];
  CommandHandler handlers[kTableRows];
  int32_t count;
};
struct ValueTableRows {
  char names[kTableRows][kNameSize];
  ValueGetter getters[kTableRows];
  int32_t count;
};
struct ConstantTableRows {
  char names[kTableRows][kNameSize];
  int32_t values[kTableRows];
  int32_t count;
};
extern CommandTableRows CommandTable;
extern ValueTableRows ValueTable;
extern ConstantTableRows ConstantTable;

// Register a row (CP932 name). A name of 32 bytes or more, or a full table, is refused and
// logged; the result is the row index or -1.
int RegisterCommand(const char* name, CommandHandler handler);
int RegisterValue(const char* name, ValueGetter getter);
int RegisterConstant(const char* name, int32_t value);
// Empties all three tables (tests and a fresh start).
void ClearVocabulary();
// Lookups by whole CP932 name: first equal row for commands and values, last equal row for
// constants. Return the row, or -1.
int FindCommand(const char* name);
int FindValue(const char* name);
int FindConstant(const char* name);
// Registers the 66 commands, then the 65 values, in table order.
void RegisterCommandsAndValues();
// Registers the fixed constants after the listings: attribute bits, comparisons, parameter
// selectors, facing, general IDs and switches.
void RegisterFixedConstants();
// Lists the script and MIDI files and registers the whole script vocabulary in the order of a
// game start; with `load_media` also loads every image sheet, image and sound in its place.
void ListFilesAndRegisterVocabulary(bool load_media);

// ---- Compiled script store ---------------------------------------------------------------------
constexpr int kMaxCommands = 7500;
constexpr int kMaxArgs = 20;
constexpr int kMaxKinds = 100;
constexpr int kMaxScripts = 100;
constexpr int kMaxNesting = 8;
constexpr int kCompileLogSize = 256;

struct ScriptArg {
  int32_t kind;  // 0 absent (reads 0), 1 literal, 2 getter
  int32_t value;
  ValueGetter getter;
};
struct ScriptCommand {
  CommandHandler handler;
  ScriptArg args[kMaxArgs];
};
struct CompiledScriptStoreData {
  ScriptCommand commands[kMaxCommands];
  int32_t script_start[kMaxKinds][kMaxScripts];
  int32_t command_count;
  int32_t kind_count;
};
// The interpreter runs each command through its run record (run_form.h), which the compiler
// makes and ClearScriptStore empties; code that rewrites a compiled command by hand calls
// DecodeRunForms for it.
extern CompiledScriptStoreData CompiledScriptStore;
extern char compile_log[kCompileLogSize];

// Compiles one CP932 .rsc file; returns its kind, or -1 when it cannot be opened.
int CompileScriptFile(const char* path);
// Fills argument cell j of the command being compiled; 0, or -1 for an undecipherable word.
int ResolveArgument(const char* word, int j);
// Empties commands and compiler state; script_start and compile_log stay.
void ClearScriptStore();
// Compiles every file of chr_files for the current difficulty.
void LoadAllCharacterScripts();

// ---- Task blocks -----------------------------------------------------------------------------
constexpr int kTaskBlocks = 1024;
constexpr int kTaskSlots = 10;
constexpr int kTaskBudget = 100000;  // commands one slot may run in one frame
// Commands all tasks together may run in one frame: a crowd of runaway scripts ends its turn
// here instead of holding the frame for minutes.
constexpr int32_t kFrameScriptBudget = 1000000;
// A command that walks a table counts one more command against both budgets for every this
// many entries it visited, so a loop of table walks cannot hold the frame either.
constexpr int32_t kTableEntriesPerCommand = 8;

struct TaskSlot {
  int32_t active;
  int32_t kind;
  int32_t script;
  int32_t pc;
  int32_t wait;
  int32_t loop_depth;
  int32_t loop_counts[kMaxNesting];
};
struct TaskBlock {
  int32_t used;
  // Bit s is set for every slot s that is active or counts a wait down (and maybe for others):
  // the slots a frame visits. Starting a task sets its bit; the frame clears the bits of slots
  // it finds idle with no wait left.
  uint32_t busy_slots;
  TaskSlot slots[kTaskSlots];
};
extern TaskBlock task_blocks[kTaskBlocks];
extern int32_t cur_task_block, cur_slot, cur_command;

// The value of argument n of the current command: a literal, or its getter called now;
// absent cells and indices outside the store read 0. Inline, since every handler calls it.
inline int32_t EvalArg(int32_t n) {
  if (static_cast<uint32_t>(n) >= static_cast<uint32_t>(kMaxArgs) ||
      static_cast<uint32_t>(cur_command) >= static_cast<uint32_t>(kMaxCommands)) {
    return 0;
  }
  const ScriptArg& a = CompiledScriptStore.commands[cur_command].args[n];
  if (a.kind == 1) return a.value;
  if (a.kind == 2 && a.getter != nullptr) return a.getter(cur_task_block, cur_slot);
  return 0;
}

int32_t AllocTaskBlock();
void FreeTaskBlock(int32_t block);
// Frees every live slot and its task block; leaves the list links alone.
void ClearAllCharacters();
// Writes `state` through the parameter commands without breaking the live list:
// 0 on a linked character removes it as "die" does; 1 on a free slot is refused and logged.
void WriteCharacterState(int32_t c, int32_t value);
int32_t StartTaskInFreeSlot(int32_t block, int32_t kind, int32_t script);
void StartTaskInSlot(int32_t block, int32_t slot, int32_t kind, int32_t script);
// Starts a new frame for the shared command budget of all tasks.
void BeginScriptFrame();
// Counts the table entries the running command visited against its slot's and the frame's
// budgets (one command per kTableEntriesPerCommand entries); taken when the command returns.
void ChargeTableWalk(int32_t entries);
void RunTaskBlock(int32_t block);
// Comparison by operator code 1..6; false for any other code.
bool CompareByCode(int32_t left, int32_t code, int32_t right);
