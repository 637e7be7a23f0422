// What the script compiler records beside the compiled store for tools (the source file and
// line of every command and every message), the shared loop over the character files, the
// checks of a compiled set of scripts (check_scripts_lint.cpp) and the script checker behind
// `awdn --check-scripts`.
#pragma once

#include <cstdint>

#include "script/script.h"

constexpr int kCompilePathSize = 256;
constexpr int kMaxCompileMessages = 1024;
constexpr int kCompileMessageSize = 640;

// Per compiled command: the kind (file), the 1-based source line and the script it came from;
// -1, 0 and -1 for indexes no compilation wrote since the store was last emptied. The script is
// -1 for an "#end" outside any script.
extern int32_t command_source_kind[kMaxCommands];
extern int32_t command_source_line[kMaxCommands];
extern int8_t command_source_script[kMaxCommands];
// The path each kind was compiled from (CP932), as given to CompileScriptFile.
extern char compiled_paths[kMaxKinds][kCompilePathSize];

// One compiler message: its number (1..3 as the log knows them; 4 too many arguments, 5 a
// script number outside 0..99, 6 nesting deeper than 8, 7 a closing directive without an
// open partner), the file and line it is about, and its CP932 text without the final newline.
// For messages about a word, also the word (CP932), its argument number and the handler of the
// command being compiled (nullptr when the message is about no command's argument).
struct CompileMessage {
  int32_t number;
  int32_t kind;
  int32_t line;
  int32_t arg;
  CommandHandler handler;
  char text[kCompileMessageSize];
  char word[kCompileMessageSize / 2];
};
// Every message since the store was last emptied (the first kMaxCompileMessages of them; the
// rest are only counted).
extern CompileMessage compile_messages[kMaxCompileMessages];
extern int32_t compile_message_count;
extern int32_t compile_messages_uncounted;
// Messages of the file being compiled that did not fit whole into compile_log.
extern int32_t compile_log_dropped;

// The path of character file i at the current difficulty: the difficulty's own folder when it
// has a file of that name, else data/chr.
void CharacterFilePath(int32_t i, char (&path)[kCompilePathSize]);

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
