// Log lines about scripts at run time. Each names where the command that caused it came from,
// "data/chr/en_bat.rsc:41 (script 2): ステータス設定p: ...", and each compiled command is one
// message site: it writes at most kLinesPerSite lines per stage, and the repeats after that are
// summed up in one line when the stage ends (or the scripts are compiled again, or the run
// ends).
#pragma once

#include <cstdint>

constexpr int kLinesPerSite = 3;
// The site of messages that no compiled command can be blamed for.
constexpr int32_t kNoCommandSite = -1;

// Every refusal and fault since the program started, logged or held back (for tests).
extern int32_t script_refusal_count;

// A command, or a getter it evaluated, refused an index or number of the current command:
// "<source>: <command>: <what> <value> is out of range; ignored".
void ReportRejected(const char* what, int32_t value);
// The same with a text of its own (CP932) after the command name: "<source>: <command>: <text>".
void ReportRefusal(const char* text);
// A message about compiled command `command` (kNoCommandSite: none; then kind and script, when
// known, name the task): "<source>: <command>: <text>".
void ReportAtCommand(int32_t command, int32_t kind, int32_t script, const char* text);

// While true, nothing is reported or counted: the stage editor runs each kind's first frame
// alone to find its picture, where a parent or player the script expects is missing.
extern bool script_log_quiet;

// Writes one "... repeated N more times" line per site that held lines back, then lets every
// site log again. Called at each stage load, before the scripts are compiled again and at the
// end of the run.
void FlushScriptLogRepeats();
