// What the script compiler records beside the compiled store for tools (the source file and
// line of every command and every message), the shared loop over the character files, and the
// script checker behind `awdn --check-scripts`.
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
struct CompileMessage {
  int32_t number;
  int32_t kind;
  int32_t line;
  char text[kCompileMessageSize];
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

// Lists data/chr and data/bgm, registers the vocabulary as a game start does (without loading
// images or sounds), compiles every character script at this difficulty and prints each
// message with its file and line to standard output in UTF-8, then a summary. Returns 1 when
// there was any message or a file could not be read, 0 otherwise, 2 for a bad difficulty.
int CheckScripts(int difficulty_level);
