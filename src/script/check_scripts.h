// The shared loop over the character files, the checks of a compiled set of scripts
// (check_scripts_lint.cpp) and the script checker behind `awdn --check-scripts`. The compiler's
// source map, which they read, is in source_map.h.
#pragma once

#include <cstdint>

#include "script/script.h"
#include "script/source_map.h"

// Compiles every file of chr_files for the current difficulty, appending each file's
// compile_log to the log. Returns -1 when all were compiled, or the index in chr_files of the
// first file that could not be opened (logged; nothing after it is compiled).
int CompileCharacterFiles();

// Empties the store and compiles every character file at the current difficulty for the checks:
// script_start holds -1 for every script no file declared. Returns what CompileCharacterFiles
// returns.
int CompileCharacterFilesForChecking();

// ---- Checks of the compiled scripts ------------------------------------------------------------
constexpr int kScriptFindingSize = 1024;
// One finding about a character file: its kind, the 1-based line (0: the whole file), whether it
// is only a warning, and "<the system's own message or a short one> — <an English explanation>"
// in UTF-8.
struct ScriptFinding {
  int32_t kind;
  int32_t line;
  bool warning;
  char text[kScriptFindingSize];
};
constexpr int kMaxScriptFindings = 2048;
// The findings of the last CollectScriptFindings, sorted by kind and line (the compiler's own
// messages first on a line); the ones past kMaxScriptFindings are only counted.
extern ScriptFinding script_findings[kMaxScriptFindings];
extern int32_t script_finding_count;
extern int32_t script_findings_uncounted;

// Gathers what is wrong with the scripts as the last compilation (CompileCharacterFilesForChecking)
// left them: every compiler message with an English explanation, then the checks the compiler
// does not make: the argument count of every command; task starts and moves, creations and
// other kinds' scripts that name a script the kind's file does not declare, or a kind that does
// not exist; a comparison code that is none; a line with unbalanced round brackets; a file whose
// last script has no #end; a script that runs on into the next because its #end is missing.
void CollectScriptFindings();

// Lists data/chr and data/bgm, registers the vocabulary as a game start does (without loading
// images or sounds), compiles every character script at this difficulty and prints each
// finding with its file and line to standard output in UTF-8, then a summary. Returns 1 when
// there was any problem or a file could not be read, 0 otherwise (warnings do not count), 2 for
// a bad difficulty.
int CheckScripts(int difficulty_level);
