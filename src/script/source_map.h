// The compiler's source map: what it records beside the compiled store, so that the log, the
// inspector, the checks and the tools can name the file and line of every command and every
// message.
#pragma once

#include <cstdint>
#include <cstdio>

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

// The compiler's line reader, shared with the checks so both see the same lines: reads at most
// kSourcePieceBytes bytes up to and including a line end, turning CR LF into LF. Returns the
// number of bytes (0 at the end of the file); *ended tells whether the piece ends its line.
constexpr int kSourcePieceBytes = 255;
int ReadSourcePiece(FILE* f, char (&buf)[kSourcePieceBytes + 1], bool* ended);
