// The checks of a compiled set of character scripts for `--check-scripts` and `--check-data`:
// the compiler's own messages with an English explanation, and the mistakes the compiler lets
// through: argument counts, task starts, moves and creations that name a script the kind does
// not declare or a kind that does not exist, comparison codes that are none, unbalanced round
// brackets, and scripts whose #end is missing. Findings are UTF-8 text.
#include <strings.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/kit.h"
#include "script/check_scripts.h"
#include "script/script.h"
#include "world/assets.h"

// Filled by CollectScriptFindings. script_finding_count is the number of entries in use;
// script_findings_uncounted is the number of findings that came after the array was full.
ScriptFinding script_findings[kMaxScriptFindings];
int32_t script_finding_count = 0;
int32_t script_findings_uncounted = 0;

namespace {

// Size of the buffers for one converted word or kind name; longer text is cut off by the
// converters and snprintf.
constexpr int kWordSize = 256;

// The format attribute makes the compiler check every call's arguments against its printf-style
// format: parameter 4 is the format, and the arguments start at parameter 5.
void AddFinding(int32_t kind, int32_t line, bool warning, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Once kMaxScriptFindings entries are in use, later findings only raise script_findings_uncounted
// and are not kept. Text longer than the field is cut by vsnprintf to kScriptFindingSize-1 bytes
// plus the terminator.
void AddFinding(int32_t kind, int32_t line, bool warning, const char* format, ...) {
  if (script_finding_count >= kMaxScriptFindings) {
    ++script_findings_uncounted;
    return;
  }
  ScriptFinding& f = script_findings[script_finding_count++];
  f.kind = kind;
  f.line = line;
  f.warning = warning;
  va_list args;
  va_start(args, format);
  std::vsnprintf(f.text, sizeof f.text, format, args);
  va_end(args);
}

// UTF-8 of a CP932 text from a script file; bytes that do not convert are shown as '?'.
const char* Utf8(const char* cp932, char (&out)[kWordSize]) {
  // The fallback runs when conversion fails (a negative result). It copies ASCII bytes, turns
  // every byte of 0x80 or more into '?', and stops at kWordSize-1 bytes.
  if (Cp932ToUtf8(cp932, out, kWordSize) >= 0) return out;
  int n = 0;
  for (const char* p = cp932; *p != '\0' && n < kWordSize - 1; ++p) {
    out[n++] = (static_cast<unsigned char>(*p) < 0x80) ? *p : '?';
  }
  out[n] = '\0';
  return out;
}

// The file name of a compiled kind (UTF-8), as scripts and stages name it.
const char* KindName(int32_t kind, char (&out)[kWordSize]) {
  // An out-of-range kind, or one without a compiled path, is shown as "kind N".
  if (kind < 0 || kind >= kMaxKinds || compiled_paths[kind][0] == '\0') {
    std::snprintf(out, kWordSize, "kind %d", static_cast<int>(kind));
    return out;
  }
  // Only the part after the last '/' is shown, so a path ending in "/x.rsc" gives "x.rsc".
  const char* slash = std::strrchr(compiled_paths[kind], '/');
  return Utf8(slash != nullptr ? slash + 1 : compiled_paths[kind], out);
}

// Whether text ends in tail, ignoring the case of ASCII letters (a name the modder wrote as
// "En_Bat.RSC" is still meant as a file name).
bool EndsWith(const char* text, const char* tail) {
  const size_t n = std::strlen(text);
  const size_t m = std::strlen(tail);
  // The n >= m test keeps text + n - m inside the string before comparing.
  return n >= m && strcasecmp(text + n - m, tail) == 0;
}

const char* CommandName(CommandHandler handler) {
  // #if is named here directly. Any other handler without a row in kCommandInfo is called "the
  // command".
  if (handler == PFSF_S_If) return "#if";
  const int row = CommandRowOf(handler);
  return row >= 0 ? kCommandInfo[row].name : "the command";
}

// ---- The compiler's messages, explained
// ----------------------------------------------------------
void ExplainWord(const CompileMessage& m, const char* word, char* out, int size) {
  // Holds the name of kind 0, which is what an unknown .rsc argument silently becomes.
  char kind0[kWordSize];
  // The cases are tried in order, and the first match wins. Argument 1 of #if is its comparison
  // slot. After that come an #if word that contains a comparison sign, a leading '(', and
  // file-like endings matched without regard to letter case. Anything else gets the generic
  // unknown-value text.
  if (m.handler == PFSF_S_If && m.arg == 1) {
    std::snprintf(
        out, size,
        "the second word of #if must be a comparison (==, >=, <=, !=, > or <) with blanks "
        "or commas around it; without one the block always runs");
  } else if (m.handler == PFSF_S_If && std::strpbrk(word, "=<>!") != nullptr) {
    std::snprintf(out, size,
                  "write blanks around the comparison (a == b): as one word it is no value, and "
                  "without a comparison the block always runs");
  } else if (word[0] == '(') {
    std::snprintf(out, size,
                  "a blank between %s and '(' makes '(' part of the first argument: write the "
                  "bracket right after the name",
                  CommandName(m.handler));
  } else if (EndsWith(word, ".rsc")) {
    std::snprintf(out, size,
                  "no character kind is called %s: data/chr has no file of this name; the "
                  "argument reads 0, which is %s",
                  word, KindName(0, kind0));
  } else if (EndsWith(word, ".wav")) {
    std::snprintf(out, size,
                  "no sound is called %s (docs/scripts.md lists them); the argument reads 0", word);
  } else if (EndsWith(word, ".mid")) {
    std::snprintf(out, size, "data/bgm has no %s; the argument reads 0", word);
  } else if (EndsWith(word, ".png")) {
    std::snprintf(out, size,
                  "no image sheet is called %s (docs/scripts.md lists them); the argument reads 0",
                  word);
  } else {
    // If CommandArgName leaves the name empty, the text drops the parenthesised name and keeps
    // only the 1-based argument number.
    char name[64] = "";
    CommandArgName(CommandRowOf(m.handler), m.arg, name, sizeof name);
    std::snprintf(out, size,
                  "argument %d%s%s%s of %s is neither a number, a constant nor a value name; it "
                  "reads 0",
                  static_cast<int>(m.arg + 1), name[0] ? " (" : "", name, name[0] ? ")" : "",
                  CommandName(m.handler));
  }
}

void ExplainLine(const char* word, char* out, int size) {
  // Skips leading '(', blanks, tabs and newlines, so the comparisons below start at the word's
  // first real character.
  const char* w = word + std::strspn(word, "( \t\n");
  // A prefix compare of the ten characters of "#loopstart", so any word beginning with them takes
  // this case.
  if (std::strncmp(w, "#loopstart", 10) == 0) {
    std::snprintf(out, size,
                  "#loopstart needs a count; nothing is compiled for it and its #loopend is "
                  "ignored, so the body runs once");
  } else if (std::strstr(w, "\xef\xbc\x88") != nullptr ||
             std::strstr(w, "\xef\xbc\x89") != nullptr) {
    std::snprintf(out, size,
                  "full-width brackets （ ） are no separators: write the ASCII ( and ) after the "
                  "command's name; the line is skipped");
  } else if (w[0] == '#') {
    // Any other word starting with '#' is treated as an unknown directive.
    std::snprintf(out, size,
                  "%s is no directive (#script, #end, #loopstart, #loopend, #if, #endif); the line "
                  "is skipped",
                  w);
  } else {
    std::snprintf(out, size,
                  "%s is no command, so the line is skipped; every line inside a script is a "
                  "command (notes go between #end and the next #script)",
                  w);
  }
}

// Maps each compiler message number to an explanation. An unknown number gives an empty
// explanation, so its finding ends in " — ".
void ExplainMessage(const CompileMessage& m, char* out, int size) {
  char word[kWordSize];
  // The word is converted once here and passed to the helpers that quote it.
  Utf8(m.word, word);
  switch (m.number) {
    case 1:
      return ExplainWord(m, word, out, size);
    case 2:
      return ExplainLine(word, out, size);
    case 3:
      std::snprintf(out, size,
                    "all character files together compile to at most %d commands; the rest of "
                    "this file is left out",
                    kMaxCommands);
      return;
    case 4:
      std::snprintf(out, size,
                    "a line takes at most %d arguments; %s and the words after it are ignored",
                    kMaxArgs, word);
      return;
    case 5:
      std::snprintf(out, size, "script numbers run from 0 to %d; the #script line is ignored",
                    kMaxScripts - 1);
      return;
    case 6:
      std::snprintf(out, size,
                    "loops and #if blocks nest at most %d deep each; this %s and its closing line "
                    "are ignored",
                    kMaxNesting, word);
      return;
    case 7:
      std::snprintf(out, size, "there is no open block for this %s to close; the line is ignored",
                    word);
      return;
    default:
      out[0] = '\0';
  }
}

// Every compiler message becomes a non-warning finding of the form "message — explanation". If the
// two halves together exceed kScriptFindingSize, AddFinding's vsnprintf cuts the end.
void AddCompileMessages() {
  for (int32_t i = 0; i < compile_message_count; ++i) {
    const CompileMessage& m = compile_messages[i];
    char text[kWordSize * 2];
    char why[kScriptFindingSize / 2];
    Cp932ToUtf8(m.text, text, sizeof text);
    ExplainMessage(m, why, sizeof why);
    AddFinding(m.kind, m.line, false, "%s — %s", text, why);
  }
}

// True when the compiler already reported argument `arg` of the command on this line.
bool ArgReported(int32_t kind, int32_t line, int32_t arg) {
  // A message 4 (too many arguments) on the line counts as reporting any argument. A message 1
  // counts only for its own argument index. CheckArgCount passes kMaxArgs, so for it only message
  // 4 or a message 1 with that same index matches. The scan is linear over all messages on each
  // call.
  for (int32_t i = 0; i < compile_message_count; ++i) {
    const CompileMessage& m = compile_messages[i];
    if (m.kind == kind && m.line == line && (m.number == 4 || (m.number == 1 && m.arg == arg))) {
      return true;
    }
  }
  return false;
}

// ---- Argument counts ---------------------------------------------------------------------------
int GivenArgs(const ScriptCommand& cmd) {
  // Given is one past the highest slot whose kind is not 0, so an empty slot in between still
  // counts. For example, slot kinds 1, 0, 1, 0 give 3.
  int given = 0;
  for (int j = 0; j < kMaxArgs; ++j) {
    if (cmd.args[j].kind != 0) given = j + 1;
  }
  return given;
}

// The names of arguments first..last-1 of a row, "a, b and c".
void ArgNames(int row, int first, int last, char* out, int size) {
  // Starts empty, so a range with first >= last yields "".
  out[0] = '\0';
  for (int j = first; j < last; ++j) {
    char name[64];
    CommandArgName(row, j, name, sizeof name);
    const size_t used = std::strlen(out);
    // No joint before the first name, " and " before the last, ", " otherwise. Three names a, b, c
    // give "a, b and c"; two give "a and b".
    const char* joint = (j == first) ? "" : (j + 1 == last) ? " and " : ", ";
    // Appends after what is already written. snprintf cuts at the buffer end, so used stays below
    // size and the remaining room never goes negative.
    std::snprintf(out + used, static_cast<size_t>(size) - used, "%s%s", joint, name);
  }
}

void CheckArgCount(int32_t c, int row) {
  const CommandInfo& info = kCommandInfo[row];
  const int given = GivenArgs(CompiledScriptStore.commands[c]);
  const int32_t kind = command_source_kind[c];
  const int32_t line = command_source_line[c];
  // Stops when the count matches, or when the compiler already reported too many arguments on this
  // line.
  if (given == info.arg_count || ArgReported(kind, line, kMaxArgs)) return;
  char names[kScriptFindingSize / 2];
  ArgNames(row, 0, info.arg_count, names, sizeof names);
  const char* s = info.arg_count == 1 ? "" : "s";
  // Three wordings: the command takes none, too many were given, or too few. For arg_count 3 and
  // given 1, the missing part lists arguments 1 and 2 with "are missing and read 0".
  if (given > info.arg_count && info.arg_count == 0) {
    AddFinding(kind, line, false, "%s takes no arguments, not %d — the game ignores them",
               info.name, given);
  } else if (given > info.arg_count) {
    AddFinding(kind, line, false,
               "%s takes %d argument%s, not %d — %s: %s; the game ignores the other %d", info.name,
               info.arg_count, s, given, info.arg_count == 1 ? "it is" : "they are", names,
               given - info.arg_count);
  } else {
    char missing[kScriptFindingSize / 2];
    ArgNames(row, given, info.arg_count, missing, sizeof missing);
    AddFinding(kind, line, false,
               "%s takes %d argument%s, not %d — %s: %s; %s %s missing and read%s 0", info.name,
               info.arg_count, s, given, info.arg_count == 1 ? "it is" : "they are", names, missing,
               info.arg_count - given == 1 ? "is" : "are", info.arg_count - given == 1 ? "s" : "");
  }
}

// ---- Scripts and kinds named by other commands -------------------------------------------------
// The argument named `name` of a row, or -1.
int ArgIndex(int row, const char* name) {
  // Looks the name up each call by exact comparison with every argument name of the row; -1 if
  // none matches.
  const CommandInfo& info = kCommandInfo[row];
  for (int j = 0; j < info.arg_count; ++j) {
    char arg[64];
    CommandArgName(row, j, arg, sizeof arg);
    if (std::strcmp(arg, name) == 0) return j;
  }
  return -1;
}

// Only an argument of ScriptArg kind 1 is taken as a literal. One the compiler already reported is
// refused, since the game reads 0 there, not what was written.
bool LiteralArg(int32_t c, int arg, int32_t* value) {
  if (arg < 0 || arg >= kMaxArgs) return false;
  const ScriptArg& a = CompiledScriptStore.commands[c].args[arg];
  if (a.kind != 1) return false;
  if (ArgReported(command_source_kind[c], command_source_line[c], arg)) return false;
  *value = a.value;
  return true;
}

// The start must be >= 0, which relies on CompileCharacterFilesForChecking filling script_start
// with -1 before compiling.
bool Declared(int32_t kind, int32_t script) {
  return kind >= 0 && kind < CompiledScriptStore.kind_count && script >= 0 &&
         script < kMaxScripts && CompiledScriptStore.script_start[kind][script] >= 0;
}

// The kind a command's "kind" argument names: its own kind when the row has none, -1 when it
// cannot be known here or was reported.
int32_t TargetKind(int32_t c, int row, bool* reported) {
  // Rows without a "kind" argument act on the command's own kind. A kind that is not a usable
  // literal returns -1 without a finding. An out-of-range literal adds a finding and sets
  // *reported.
  const int arg = ArgIndex(row, "kind");
  const int32_t own = command_source_kind[c];
  if (arg < 0) return own;
  int32_t kind = 0;
  if (!LiteralArg(c, arg, &kind)) return -1;
  if (kind >= 0 && kind < CompiledScriptStore.kind_count) return kind;
  const int32_t count = CompiledScriptStore.kind_count;
  AddFinding(own, command_source_line[c], false,
             "%s: kind %d does not exist — there are %d kinds, 0..%d, one per file of data/chr; "
             "write the kind as its file name",
             kCommandInfo[row].name, static_cast<int>(kind), static_cast<int>(count),
             static_cast<int>(count - 1));
  *reported = true;
  return -1;
}

void CheckScriptTarget(int32_t c, int row) {
  const int script_arg = ArgIndex(row, "script");
  const bool has_kind = ArgIndex(row, "kind") >= 0;
  if (script_arg < 0 && !has_kind) return;
  bool reported = false;
  const int32_t kind = TargetKind(c, row, &reported);
  int32_t script = 0;  // a creation starts script 0
  // If the row has a script argument but it is no usable literal, nothing can be checked.
  if (script_arg >= 0 && !LiteralArg(c, script_arg, &script)) return;
  const int32_t own = command_source_kind[c];
  const int32_t line = command_source_line[c];
  const char* name = kCommandInfo[row].name;
  // The script range is checked before the kind, so an out-of-range number is reported even when
  // the kind is unknown.
  if (script < 0 || script >= kMaxScripts) {
    AddFinding(own, line, false, "%s: script %d does not exist — script numbers run from 0 to %d",
               name, static_cast<int>(script), kMaxScripts - 1);
    return;
  }
  // Nothing more to say when the kind is unknown or already reported (-1), or when the script is
  // declared.
  if (kind < 0 || Declared(kind, script)) return;
  char kind_name[kWordSize];
  KindName(kind, kind_name);
  // No script argument means the row is a creation, which starts script 0.
  if (script_arg < 0) {
    AddFinding(own, line, false,
               "%s: %s has no \"#script 0\" — a created character runs script 0 first; without "
               "it, it runs commands of another kind",
               name, kind_name);
  } else {
    AddFinding(own, line, false,
               "%s to script %d: %s has no \"#script %d\" — the task would run commands of "
               "another script or kind instead",
               name, static_cast<int>(script), kind_name, static_cast<int>(script));
  }
}

void CheckComparison(int32_t c, int row) {
  const int arg = ArgIndex(row, "operator");
  int32_t code = 0;
  // Only a literal operator code outside 1..6 is reported; 0 or 7, for example, give a finding. A
  // row without an "operator" argument, or a value that is not a literal, is skipped.
  if (arg < 0 || !LiteralArg(c, arg, &code) || (code >= 1 && code <= 6)) return;
  AddFinding(command_source_kind[c], command_source_line[c], false,
             "%s: operator %d is no comparison — write ==, >=, <=, !=, > or <; the game never "
             "moves and logs a line each time",
             kCommandInfo[row].name, static_cast<int>(code));
}

void CheckCommands() {
  // Commands whose source kind is out of range, or whose handler has no row, are skipped. Every
  // other command goes through all three checks, and each may add its own finding.
  for (int32_t c = 0; c < CompiledScriptStore.command_count; ++c) {
    const int32_t kind = command_source_kind[c];
    if (kind < 0 || kind >= CompiledScriptStore.kind_count) continue;
    const int row = CommandRowOf(CompiledScriptStore.commands[c].handler);
    if (row < 0) continue;
    CheckArgCount(c, row);
    CheckScriptTarget(c, row);
    CheckComparison(c, row);
  }
}

// ---- The source text: brackets and #end ------------------------------------------------------
struct SourceState {
  // kind and line give the file and its current 1-based line.
  int32_t kind;
  int32_t line;
  // True between a valid #script line and the next #end.
  bool in_script;
  int32_t script;       // the open script's number
  int32_t script_line;  // and its #script line
};

// The script number of a "#script" line as the compiler reads it, or -1 when it declares none.
int32_t DeclaredNumber(const char* rest) {
  // Skips commas, blanks, ')', tabs and newlines after the directive. A word that is no number
  // makes strtol return 0. Numbers outside 0..kMaxScripts-1 give -1, like a #script line the
  // compiler ignores.
  const char* w = rest + std::strspn(rest, ", )\t\n");
  if (*w == '\0') return -1;
  const long n = std::strtol(w, nullptr, 10);
  return (n >= 0 && n < kMaxScripts) ? static_cast<int32_t>(n) : -1;
}

void CheckBrackets(const SourceState& s, const char* piece) {
  // Only counts are compared, not order: "(()" gives 2 and 1, while ")(" passes as balanced.
  int open = 0, close = 0;
  for (const char* p = piece; *p != '\0'; ++p) {
    open += (*p == '(');
    close += (*p == ')');
  }
  if (open == close) return;
  const char* what = open > close ? "a '(' without its ')'" : "a ')' without its '('";
  AddFinding(s.kind, s.line, false,
             "unbalanced brackets: %d '(' and %d ')' — %s; the game reads the words all the same, "
             "so check that no argument is missing",
             open, close, what);
}

void ScanPiece(SourceState& s, char* piece) {
  // lead skips opening brackets and blanks, and length is the first word's length. The directives
  // must therefore be whole words: "#scripts" has length 8 and is not taken.
  const size_t lead = std::strspn(piece, "( \t\n");
  const size_t length = std::strcspn(piece + lead, "( \t\n");
  const char* rest = piece + lead + length;
  if (length == 7 && std::strncmp(piece + lead, "#script", 7) == 0) {
    const int32_t n = DeclaredNumber(rest);
    // A #script line without a valid number leaves the state unchanged.
    if (n < 0) return;
    // A script still open gets a warning at its own #script line, not at this one.
    if (s.in_script) {
      AddFinding(s.kind, s.script_line, true,
                 "#script %d has no #end before #script %d — script %d runs on into script %d",
                 static_cast<int>(s.script), static_cast<int>(n), static_cast<int>(s.script),
                 static_cast<int>(n));
    }
    s = SourceState{s.kind, s.line, true, n, s.line};
  } else if (length == 4 && std::strncmp(piece + lead, "#end", 4) == 0) {
    s.in_script = false;
  } else if (s.in_script && length > 0) {
    CheckBrackets(s, piece);
  }
}

void ScanSource(int32_t kind) {
  // A file that cannot be opened is skipped here without a finding.
  FILE* f = OpenFile(compiled_paths[kind], "r");
  if (f == nullptr) return;
  SourceState s{kind, 1, false, -1, 0};
  char piece[kSourcePieceBytes + 1];
  bool ended = false;
  // ended marks a piece that finished its line. The line number therefore advances only after the
  // piece is scanned, so findings carry the piece's own line.
  while (ReadSourcePiece(f, piece, &ended) > 0) {
    ScanPiece(s, piece);
    if (ended) ++s.line;
  }
  std::fclose(f);
  if (!s.in_script) return;
  // A script still open at the end of the file is an error, not a warning. Its wording depends on
  // whether another kind's commands follow in the store.
  const bool last = kind + 1 >= CompiledScriptStore.kind_count;
  AddFinding(kind, s.script_line, false,
             "#script %d has no #end — the file ends inside it, so the task runs on into %s",
             static_cast<int>(s.script),
             last ? "whatever the store holds past the last file"
                  : "the commands of the next file, another kind");
}

}  // namespace

void CollectScriptFindings() {
  // Resets both counts, so each call starts from nothing. Findings are added as compiler messages,
  // then the source scan, then the command checks. The stable sort keeps that order within a line.
  script_finding_count = 0;
  script_findings_uncounted = 0;
  AddCompileMessages();
  // Also bounded by kMaxKinds, because ScanSource indexes compiled_paths by kind.
  for (int32_t kind = 0; kind < CompiledScriptStore.kind_count && kind < kMaxKinds; ++kind) {
    ScanSource(kind);
  }
  CheckCommands();
  std::stable_sort(script_findings, script_findings + script_finding_count,
                   [](const ScriptFinding& a, const ScriptFinding& b) {
                     // Orders by kind, then by line; equal pairs keep the order they were added
                     // in.
                     return a.kind != b.kind ? a.kind < b.kind : a.line < b.line;
                   });
}

int CompileCharacterFilesForChecking() {
  // The -1 fill comes after ClearScriptStore, so whatever the clear wrote into script_start is
  // replaced.
  ClearScriptStore();
  // Scripts never declared keep -1, so the checks can tell them from a script at command 0.
  for (auto& row : CompiledScriptStore.script_start) {
    for (int32_t& start : row) start = -1;
  }
  return CompileCharacterFiles();
}
