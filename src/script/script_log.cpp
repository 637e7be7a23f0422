// Run-time log lines about scripts: the source of the command ("file:line (script n)") and its
// name in front of every refusal and fault, and the limit of lines per message site.
#include "script/script_log.h"

#include <cstring>

#include "kit/kit.h"
#include "script/script.h"
#include "script/source_map.h"

int32_t script_refusal_count = 0;

namespace {

constexpr int kLineSize = 768;
constexpr int kSourceSize = kCompilePathSize + 48;

// Lines each site wrote or held back since the last flush; the last entry is the site of
// messages without a command.
uint32_t site_counts[kMaxCommands + 1];

int32_t SiteIndex(int32_t command) {
  return (command >= 0 && command < kMaxCommands) ? command : kMaxCommands;
}

bool CompiledCommand(int32_t command) {
  return command >= 0 && command < kMaxCommands && command_source_kind[command] >= 0 &&
         command_source_kind[command] < kMaxKinds;
}

// The path a kind was compiled from without its leading "./", or nullptr.
const char* KindPath(int32_t kind) {
  if (kind < 0 || kind >= kMaxKinds || compiled_paths[kind][0] == '\0') return nullptr;
  const char* path = compiled_paths[kind];
  return std::strncmp(path, "./", 2) == 0 ? path + 2 : path;
}

// "data/chr/en_bat.rsc:41 (script 2)"; without a compiled command the task's kind and script
// ("data/chr/en_bat.rsc (script 2)", "character kind 140 (script 2)").
void SourceText(int32_t command, int32_t kind, int32_t script, char (&out)[kSourceSize]) {
  int32_t line = 0;
  if (CompiledCommand(command)) {
    kind = command_source_kind[command];
    script = command_source_script[command];
    line = command_source_line[command];
  }
  char where[kSourceSize];
  const char* path = KindPath(kind);
  if (path == nullptr) {
    PrintTo(where, sizeof where, "character kind %d", static_cast<int>(kind));
  } else if (line > 0) {
    PrintTo(where, sizeof where, "%s:%d", path, static_cast<int>(line));
  } else {
    PrintTo(where, sizeof where, "%s", path);
  }
  if (script >= 0) {
    PrintTo(out, sizeof out, "%s (script %d)", where, static_cast<int>(script));
  } else {
    PrintTo(out, sizeof out, "%s (outside any script)", where);
  }
}

// The name scripts write for the command (CP932), or nullptr without a command.
const char* CommandName(int32_t command) {
  if (command < 0 || command >= kMaxCommands) return nullptr;
  const CommandHandler h = CompiledScriptStore.commands[command].handler;
  if (h == nullptr) return nullptr;
  if (h == PFSF_S_LoopStart) return "#loopstart";
  if (h == PFSF_S_LoopEnd) return "#loopend";
  if (h == PFSF_S_If) return "#if";
  for (int32_t row = 0; row < CommandTable.count && row < kTableRows; ++row) {
    if (CommandTable.handlers[row] == h) return CommandTable.names[row];
  }
  return nullptr;
}

void WriteLine(int32_t command, int32_t kind, int32_t script, const char* text) {
  char source[kSourceSize];
  SourceText(command, kind, script, source);
  const char* name = CommandName(command);
  char line[kLineSize];
  if (name != nullptr) {
    PrintTo(line, sizeof line, "%s: %s: %s", source, name, text);
  } else {
    PrintTo(line, sizeof line, "%s: %s", source, text);
  }
  AppendErrorLog(line);
}

// The slot running the current command names the task when the command index is no help.
void CurrentTask(int32_t* kind, int32_t* script) {
  *kind = -1;
  *script = -1;
  if (cur_task_block < 0 || cur_task_block >= kTaskBlocks || cur_slot < 0 || cur_slot >= kTaskSlots)
    return;
  const TaskSlot& t = task_blocks[cur_task_block].slots[cur_slot];
  *kind = t.kind;
  *script = t.script;
}

}  // namespace

bool script_log_quiet = false;

void ReportAtCommand(int32_t command, int32_t kind, int32_t script, const char* text) {
  if (script_log_quiet) return;
  ++script_refusal_count;
  uint32_t& count = site_counts[SiteIndex(command)];
  if (count < UINT32_MAX) ++count;
  if (count > kLinesPerSite) return;
  WriteLine(command, kind, script, text);
}

void ReportRefusal(const char* text) {
  int32_t kind, script;
  CurrentTask(&kind, &script);
  ReportAtCommand(cur_command, kind, script, text);
}

void ReportRejected(const char* what, int32_t value) {
  char text[160];
  PrintTo(text, sizeof text, "%s %d is out of range; ignored", what, static_cast<int>(value));
  ReportRefusal(text);
}

void FlushScriptLogRepeats() {
  for (int32_t site = 0; site <= kMaxCommands; ++site) {
    const uint32_t count = site_counts[site];
    site_counts[site] = 0;
    if (count <= kLinesPerSite) continue;
    char text[96];
    PrintTo(text, sizeof text, "... repeated %u more times", count - kLinesPerSite);
    if (site == kMaxCommands) {
      char line[128];
      PrintTo(line, sizeof line, "script faults without a command: %s", text);
      AppendErrorLog(line);
    } else {
      WriteLine(site, -1, -1, text);
    }
  }
}
