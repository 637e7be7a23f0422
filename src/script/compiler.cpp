// The script compiler: reads CP932 character script files line by line and turns every
// command line into a compiled command with pre-resolved arguments in the shared store;
// writes its messages into compile_log; empties the store; compiles all character files.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/kit.h"
#include "script/check_scripts.h"
#include "script/run_form.h"
#include "script/script.h"
#include "script/script_log.h"
#include "world/assets.h"
#include "world/world.h"

CompiledScriptStoreData CompiledScriptStore;
char compile_log[kCompileLogSize];

int32_t command_source_kind[kMaxCommands];
int32_t command_source_line[kMaxCommands];
int8_t command_source_script[kMaxCommands];
char compiled_paths[kMaxKinds][kCompilePathSize];
CompileMessage compile_messages[kMaxCompileMessages];
int32_t compile_message_count = 0;
int32_t compile_messages_uncounted = 0;
int32_t compile_log_dropped = 0;

namespace {

// Message texts in CP932, each with its UTF-8 form beside it.
// "は解読不能_0を挿入" (undecipherable, 0 inserted)
constexpr char kUndecipherableArg[] =
    "\x82\xcd\x89\xf0\x93\xc7\x95\x73\x94\x5c\x5f\x30\x82\xf0\x91\x7d\x93\xfc";
// "は解読不能_無視" (undecipherable, ignored)
constexpr char kUndecipherableLine[] =
    "\x82\xcd\x89\xf0\x93\xc7\x95\x73\x94\x5c\x5f\x96\xb3\x8e\x8b";
// "スクリプトスペースが足りません" (not enough script space)
constexpr char kStoreFull[] =
    "\x83\x58\x83\x4e\x83\x8a\x83\x76\x83\x67\x83\x58\x83\x79\x81\x5b\x83\x58\x82\xaa\x91\xab"
    "\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// "は引数が多すぎます_無視" (too many arguments, ignored)
constexpr char kTooManyArgs[] =
    "\x82\xcd\x88\xf8\x90\x94\x82\xaa\x91\xbd\x82\xb7\x82\xac\x82\xdc\x82\xb7\x5f\x96\xb3\x8e"
    "\x8b";
// "はスクリプト番号が範囲外_無視" (script number out of range, ignored)
constexpr char kScriptOutOfRange[] =
    "\x82\xcd\x83\x58\x83\x4e\x83\x8a\x83\x76\x83\x67\x94\xd4\x8d\x86\x82\xaa\x94\xcd\x88\xcd"
    "\x8a\x4f\x5f\x96\xb3\x8e\x8b";
// "は入れ子が深すぎます_無視" (nested too deep, ignored)
constexpr char kTooDeep[] =
    "\x82\xcd\x93\xfc\x82\xea\x8e\x71\x82\xaa\x90\x5b\x82\xb7\x82\xac\x82\xdc\x82\xb7\x5f\x96"
    "\xb3\x8e\x8b";
// "は対応する開始がありません_無視" (no matching opener, ignored)
constexpr char kNoPartner[] =
    "\x82\xcd\x91\xce\x89\x9e\x82\xb7\x82\xe9\x8a\x4a\x8e\x6e\x82\xaa\x82\xa0\x82\xe8\x82\xdc"
    "\x82\xb9\x82\xf1\x5f\x96\xb3\x8e\x8b";

constexpr int kLineBytes = kSourcePieceBytes;  // one read returns at most this many bytes
constexpr char kFirstWordSeparators[] = "( \t\n";
constexpr char kArgSeparators[] = ", )\t\n";

// Compiler state kept across files until the store is emptied. An opener refused for depth
// is counted in the overflow counters so that its own closer is skipped too.
int32_t open_loops[kMaxNesting];
int32_t open_loop_count = 0;
int32_t open_ifs[kMaxNesting];
int32_t open_if_count = 0;
int32_t loop_overflow = 0;
int32_t if_overflow = 0;
// A #loopstart without a count opens a loop that writes nothing; its #loopend writes nothing.
constexpr int32_t kBrokenLoop = -1;

// The file being compiled.
const char* file_path = "";
int32_t file_kind = 0;
int32_t file_line = 0;
int32_t in_script = 0;
int32_t file_script = -1;  // the script being compiled, -1 outside any
bool log_full = false;

int32_t& Count() {
  return CompiledScriptStore.command_count;
}

// Length of the longest prefix of text made of whole CP932 characters within max bytes.
size_t Cp932Prefix(const char* text, size_t max) {
  size_t n = 0;
  while (text[n] != '\0') {
    const unsigned char b = static_cast<unsigned char>(text[n]);
    const bool lead = (b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc);
    const size_t width = (lead && text[n + 1] != '\0') ? 2 : 1;
    if (n + width > max) break;
    n += width;
  }
  return n;
}

// Appends a message to compile_log. One that does not fit is cut at a character boundary,
// closed with a line break, and the log takes nothing more for this file.
void AppendToLog(const char* text) {
  if (log_full) {
    ++compile_log_dropped;
    return;
  }
  const size_t used = std::strlen(compile_log);
  const size_t room = kCompileLogSize - 1 - used;
  const size_t len = std::strlen(text);
  if (len <= room) {
    std::memcpy(compile_log + used, text, len + 1);
    return;
  }
  log_full = true;
  ++compile_log_dropped;
  if (room == 0) return;
  const size_t cut = Cp932Prefix(text, room - 1);
  std::memcpy(compile_log + used, text, cut);
  compile_log[used + cut] = '\n';
  compile_log[used + cut + 1] = '\0';
}

// Keeps a message for the tools, with the word, argument and command it is about (the command
// being compiled when the message is about one of its arguments).
void RecordMessage(int32_t number, const char* text, const char* word, int32_t arg,
                   CommandHandler handler) {
  if (compile_message_count >= kMaxCompileMessages) {
    ++compile_messages_uncounted;
    return;
  }
  CompileMessage& m = compile_messages[compile_message_count++];
  m.number = number;
  m.kind = file_kind;
  m.line = file_line;
  m.arg = arg;
  m.handler = handler;
  PrintTo(m.text, sizeof m.text, "%.*s", static_cast<int>(std::strcspn(text, "\n")), text);
  PrintTo(m.word, sizeof m.word, "%s", word);
}

// A message about a word: "[path][word][c][j]" and its text.
void ReportWord(int32_t number, const char* word, int32_t j, const char* what,
                CommandHandler handler = nullptr) {
  char text[kCompileMessageSize];
  PrintTo(text, sizeof text, "[%s][%s][%d][%d]%s\n", file_path, word, Count(), j, what);
  AppendToLog(text);
  RecordMessage(number, text, word, j, handler);
}

void ReportStoreFull() {
  char text[kCompileMessageSize];
  PrintTo(text, sizeof text, "%s\n", kStoreFull);
  AppendToLog(text);
  RecordMessage(3, text, "", 0, nullptr);
}

// Like the C library's atoi (leading white space, optional sign, digits, the rest ignored),
// but a number beyond the int32 range stays at its bound instead of overflowing.
int32_t ReadDecimal(const char* word) {
  const char* p = word;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  int64_t v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + (*p++ - '0');
    if (v > 2147483648LL) v = 2147483648LL;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  return static_cast<int32_t>(v);
}

// The next word after *cursor, as strtok finds it: separators before it are skipped, the
// separator after it is overwritten with NUL and stepped over. nullptr when none is left.
char* NextWord(char** cursor, const char* separators) {
  char* s = *cursor + std::strspn(*cursor, separators);
  if (*s == '\0') {
    *cursor = s;
    return nullptr;
  }
  char* e = s + std::strcspn(s, separators);
  *cursor = (*e != '\0') ? e + 1 : e;
  *e = '\0';
  return s;
}

void SetLiteral(ScriptArg& a, int32_t value) {
  a.kind = 1;
  a.value = value;
  a.getter = nullptr;
}

// Starts command `command_count`: an empty record with this handler and its source line.
ScriptCommand& BeginCommand(CommandHandler handler) {
  const int32_t c = Count();
  ScriptCommand& cmd = CompiledScriptStore.commands[c];
  std::memset(&cmd, 0, sizeof cmd);
  cmd.handler = handler;
  command_source_kind[c] = file_kind;
  command_source_line[c] = file_line;
  command_source_script[c] = static_cast<int8_t>(file_script);
  return cmd;
}

// Resolves the remaining words of a line into cells from j on; undecipherable words are
// reported with message 1 and words past the last cell with message 4.
void ResolveRemaining(char** cursor, int32_t j) {
  const CommandHandler handler = CompiledScriptStore.commands[Count()].handler;
  for (char* w = NextWord(cursor, kArgSeparators); w != nullptr;
       w = NextWord(cursor, kArgSeparators), ++j) {
    if (j >= kMaxArgs) {
      ReportWord(4, w, j, kTooManyArgs, handler);
    } else if (ResolveArgument(w, j) < 0) {
      ReportWord(1, w, j, kUndecipherableArg, handler);
    }
  }
}

void DeclareScript(char** cursor) {
  char* w = NextWord(cursor, kArgSeparators);
  if (w == nullptr) return;
  const int32_t n = ReadDecimal(w);
  if (n < 0 || n >= kMaxScripts) {
    ReportWord(5, w, 0, kScriptOutOfRange);
    return;
  }
  CompiledScriptStore.script_start[file_kind][n] = Count();
  in_script = 1;
  file_script = n;
}

void EmitEnd() {
  BeginCommand(PFSF_S_EndTask);
  ++Count();
  in_script = 0;
  file_script = -1;
}

void OpenLoop(char* line, char** cursor) {
  if (open_loop_count >= kMaxNesting) {
    ++loop_overflow;
    ReportWord(6, "#loopstart", 0, kTooDeep);
    return;
  }
  char* w = NextWord(cursor, kArgSeparators);
  if (w == nullptr) {
    open_loops[open_loop_count++] = kBrokenLoop;
    ReportWord(2, line, 0, kUndecipherableLine);
    return;
  }
  open_loops[open_loop_count++] = Count();
  BeginCommand(PFSF_S_LoopStart);
  ResolveArgument(w, 0);  // an unreadable count is not reported: it reads as 0
  ++Count();
}

void CloseLoop() {
  if (loop_overflow > 0) {
    --loop_overflow;
    return;
  }
  if (open_loop_count == 0) {
    ReportWord(7, "#loopend", 0, kNoPartner);
    return;
  }
  const int32_t start = open_loops[--open_loop_count];
  if (start == kBrokenLoop) return;
  const int32_t c = Count();
  ScriptCommand& end = BeginCommand(PFSF_S_LoopEnd);
  SetLiteral(end.args[0], c - start);
  SetLiteral(CompiledScriptStore.commands[start].args[1], c - start);
  ++Count();
}

// Operator words of #if and their codes.
int32_t OperatorCode(const char* w) {
  static constexpr const char* kOperators[] = {"==", ">=", "<=", "!=", ">", "<"};
  for (int32_t i = 0; i < 6; ++i) {
    if (std::strcmp(w, kOperators[i]) == 0) return i + 1;
  }
  return 0;
}

void OpenIf(char** cursor) {
  if (open_if_count >= kMaxNesting) {
    ++if_overflow;
    ReportWord(6, "#if", 0, kTooDeep);
    return;
  }
  open_ifs[open_if_count++] = Count();
  ScriptCommand& cmd = BeginCommand(PFSF_S_If);
  int32_t j = 0;
  for (char* w = NextWord(cursor, kArgSeparators); w != nullptr;
       w = NextWord(cursor, kArgSeparators)) {
    if (j == 1) {
      // The second word is the operator, taken by its spelling; anything else leaves cell 1
      // absent, so the body always runs.
      const int32_t code = OperatorCode(w);
      if (code != 0) {
        SetLiteral(cmd.args[1], code);
      } else {
        ReportWord(1, w, 1, kUndecipherableArg, PFSF_S_If);
      }
    } else if (j >= kMaxArgs) {
      ReportWord(4, w, j, kTooManyArgs, PFSF_S_If);
    } else if (ResolveArgument(w, j) < 0) {
      ReportWord(1, w, j, kUndecipherableArg, PFSF_S_If);
    }
    ++j;
  }
  ++Count();
}

void CloseIf() {
  if (if_overflow > 0) {
    --if_overflow;
    return;
  }
  if (open_if_count == 0) {
    ReportWord(7, "#endif", 0, kNoPartner);
    return;
  }
  const int32_t start = open_ifs[--open_if_count];
  SetLiteral(CompiledScriptStore.commands[start].args[3], Count() - start);
}

// The first command a file may add or change: its own, or a loop or #if an earlier file left
// open, whose distance the file's #loopend or #endif fills in.
int32_t FirstChangeable() {
  int32_t first = Count();
  for (int32_t k = 0; k < open_loop_count; ++k) {
    if (open_loops[k] >= 0 && open_loops[k] < first) first = open_loops[k];
  }
  for (int32_t k = 0; k < open_if_count; ++k) {
    if (open_ifs[k] >= 0 && open_ifs[k] < first) first = open_ifs[k];
  }
  return first;
}

void CompileCommand(char* line, const char* word, char** cursor) {
  const int row = FindCommand(word);
  if (row < 0) {
    ReportWord(2, line, 0, kUndecipherableLine);
    return;
  }
  BeginCommand(CommandTable.handlers[row]);
  ResolveRemaining(cursor, 0);
  ++Count();
}

// One line (or one 255-byte piece of a longer line).
void CompileLine(char* line) {
  char* cursor = line;
  const char* word = NextWord(&cursor, kFirstWordSeparators);
  if (word == nullptr) return;
  if (std::strcmp(word, "#script") == 0) return DeclareScript(&cursor);
  if (std::strcmp(word, "#end") == 0) return EmitEnd();
  if (in_script == 0) return;
  if (std::strcmp(word, "#loopstart") == 0) return OpenLoop(line, &cursor);
  if (std::strcmp(word, "#loopend") == 0) return CloseLoop();
  if (std::strcmp(word, "#if") == 0) return OpenIf(&cursor);
  if (std::strcmp(word, "#endif") == 0) return CloseIf();
  CompileCommand(line, word, &cursor);
}

void CompileOpenFile(FILE* f) {
  char buf[kLineBytes + 1];
  bool ended = false;
  file_line = 1;
  if (Count() >= kMaxCommands) {
    ReportStoreFull();
    return;
  }
  while (ReadSourcePiece(f, buf, &ended) > 0) {
    CompileLine(buf);
    if (Count() >= kMaxCommands) {
      ReportStoreFull();
      return;
    }
    if (ended) ++file_line;
  }
}

}  // namespace

// Reads at most 255 bytes up to and including a line end, turning CR LF into LF as a text
// mode read does. Returns the number of bytes (0 at the end of the file); *ended tells
// whether the piece ends its line.
int ReadSourcePiece(FILE* f, char (&buf)[kSourcePieceBytes + 1], bool* ended) {
  int n = 0;
  *ended = false;
  while (n < kSourcePieceBytes) {
    int c = std::getc(f);
    if (c == EOF) break;
    if (c == '\r') {
      const int d = std::getc(f);
      if (d == '\n') {
        c = '\n';
      } else if (d != EOF) {
        std::ungetc(d, f);
      }
    }
    buf[n++] = static_cast<char>(c);
    if (c == '\n') {
      *ended = true;
      break;
    }
  }
  buf[n] = '\0';
  return n;
}

int ResolveArgument(const char* word, int j) {
  const int32_t c = Count();
  if (word == nullptr || j < 0 || j >= kMaxArgs || c < 0 || c >= kMaxCommands) return -1;
  ScriptArg& a = CompiledScriptStore.commands[c].args[j];
  int row = FindConstant(word);
  if (row >= 0) {
    SetLiteral(a, ConstantTable.values[row]);
    return 0;
  }
  row = FindValue(word);
  if (row >= 0) {
    a.kind = 2;
    a.value = 0;
    a.getter = ValueTable.getters[row];
    return 0;
  }
  const int32_t v = ReadDecimal(word);
  SetLiteral(a, v);
  return (v == 0 && std::strcmp(word, "0") != 0) ? -1 : 0;
}

int CompileScriptFile(const char* path) {
  compile_log[0] = '\0';
  compile_log_dropped = 0;
  log_full = false;
  if (path == nullptr) return -1;
  const int32_t kind = CompiledScriptStore.kind_count;
  if (kind < 0 || kind >= kMaxKinds) {
    char line[kCompilePathSize + 96];
    PrintTo(line, sizeof line, "script file %s not compiled: all 100 character kinds are taken",
            path);
    AppendErrorLog(line);
    return -1;
  }
  FILE* f = OpenFile(path, "r");
  if (f == nullptr) return -1;
  const int32_t first_changed = FirstChangeable();
  file_path = path;
  file_kind = kind;
  in_script = 0;
  file_script = -1;
  PrintTo(compiled_paths[kind], kCompilePathSize, "%s", path);
  CompileOpenFile(f);
  std::fclose(f);
  file_path = "";
  CompiledScriptStore.kind_count = kind + 1;
  DecodeRunForms(first_changed, Count());
  return kind;
}

void ClearScriptStore() {
  FlushScriptLogRepeats();  // the held-back counts name commands of the old store
  std::memset(CompiledScriptStore.commands, 0, sizeof CompiledScriptStore.commands);
  ClearRunForms();
  CompiledScriptStore.command_count = 0;
  CompiledScriptStore.kind_count = 0;
  open_loop_count = 0;
  open_if_count = 0;
  loop_overflow = 0;
  if_overflow = 0;
  for (int32_t i = 0; i < kMaxCommands; ++i) {
    command_source_kind[i] = -1;
    command_source_line[i] = 0;
    command_source_script[i] = -1;
  }
  std::memset(compiled_paths, 0, sizeof compiled_paths);
  compile_message_count = 0;
  compile_messages_uncounted = 0;
}

void CharacterFilePath(int32_t i, char (&path)[kCompilePathSize]) {
  static constexpr const char* kFolders[kDifficultyCount] = {"./data/chr/%s", "./data/chrh/%s",
                                                             "./data/chrg/%s"};
  const int32_t d = (difficulty > 0 && difficulty < kDifficultyCount) ? difficulty : 0;
  PrintTo(path, sizeof path, kFolders[d], chr_files[i]);
  if (d == 0) return;
  if (FILE* f = OpenFile(path, "r"); f != nullptr) {
    std::fclose(f);
    return;
  }
  PrintTo(path, sizeof path, kFolders[0], chr_files[i]);
}

namespace {

void LogLeftOpenBlocks() {
  if (open_loop_count == 0 && open_if_count == 0) return;
  char line[160];
  PrintTo(line, sizeof line,
          "character scripts end with %d #loopstart and %d #if blocks still open", open_loop_count,
          open_if_count);
  AppendErrorLog(line);
}

}  // namespace

int CompileCharacterFiles() {
  const int32_t files = (chr_file_count < kChrFileCapacity) ? chr_file_count : kChrFileCapacity;
  for (int32_t i = 0; i < files; ++i) {
    char line[kCompilePathSize + 128];
    if (CompiledScriptStore.kind_count >= kMaxKinds) {
      PrintTo(line, sizeof line, "character file %s not compiled: only 100 character kinds fit",
              chr_files[i]);
      AppendErrorLog(line);
      continue;
    }
    char path[kCompilePathSize];
    CharacterFilePath(i, path);
    if (CompileScriptFile(path) < 0) {
      PrintTo(line, sizeof line, "character script file %s cannot be opened", path);
      AppendErrorLog(line);
      return i;
    }
    AppendErrorLog(compile_log);
    if (compile_log_dropped > 0) {
      PrintTo(line, sizeof line, "%d more compiler messages of %s did not fit into its log",
              compile_log_dropped, path);
      AppendErrorLog(line);
    }
  }
  LogLeftOpenBlocks();
  return -1;
}

void LoadAllCharacterScripts() {
  // A character file that cannot be read ends the program; the log names the file first.
  if (CompileCharacterFiles() >= 0) std::exit(0);
}
