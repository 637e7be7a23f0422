// The script checker: compiles every character script of ./data the way a game start does,
// without opening a window or loading images and sounds, and prints every finding of the checks
// with the file and line it came from.
#include "script/check_scripts.h"

#include <cstdio>
#include <cstring>

#include "kit/kit.h"
#include "script/script.h"
#include "world/assets.h"
#include "world/world.h"

namespace {

void PrintFindings() {
  for (int32_t i = 0; i < script_finding_count; ++i) {
    const ScriptFinding& f = script_findings[i];
    const char* path = (f.kind >= 0 && f.kind < kMaxKinds) ? compiled_paths[f.kind] : "?";
    char path_utf8[kCompilePathSize * 2];
    Cp932ToUtf8(path, path_utf8, sizeof path_utf8);
    std::printf("%s", path_utf8);
    if (f.line > 0) std::printf(":%d", f.line);
    std::printf(": %s%s\n", f.warning ? "warning: " : "", f.text);
  }
  if (compile_messages_uncounted > 0) {
    std::printf("(%d more compiler messages not shown)\n", compile_messages_uncounted);
  }
  if (script_findings_uncounted > 0) {
    std::printf("(%d more findings not shown)\n", script_findings_uncounted);
  }
}

const char* Plural(int32_t n, const char* one, const char* many) {
  return n == 1 ? one : many;
}

}  // namespace

// Problems are every dropped compiler message and finding, plus every kept finding that is not a
// warning, plus one for a file that could not be opened. Dropped ones count as problems because
// their warning flag was never stored. For example, 3 kept errors, 2 warnings and 1 dropped
// finding give 4 problems and exit code 1.
int CheckScripts(int difficulty_level) {
  if (difficulty_level < 0 || difficulty_level >= kDifficultyCount) {
    std::fprintf(stderr, "--difficulty must be 0, 1 or 2\n");
    return 2;
  }
  // Set before compiling, since CompileCharacterFiles compiles for the current difficulty.
  difficulty = difficulty_level;
  // false registers the vocabulary without loading images or sounds. It runs before compilation so
  // the files and constants are listed when scripts are compiled.
  ListFilesAndRegisterVocabulary(false);
  const int unreadable = CompileCharacterFilesForChecking();
  CollectScriptFindings();
  PrintFindings();
  int32_t problems = compile_messages_uncounted + script_findings_uncounted;
  int32_t warnings = 0;
  for (int32_t i = 0; i < script_finding_count; ++i) {
    // The conditional yields a reference, so exactly one of the two counters goes up.
    ++(script_findings[i].warning ? warnings : problems);
  }
  // This is the index of the first file that could not be opened. Files after it were not
  // compiled, so the findings cover only earlier files.
  if (unreadable >= 0) {
    char name[kFileNameSize * 2];
    Cp932ToUtf8(chr_files[unreadable], name, sizeof name);
    std::printf("%s: cannot be opened; a game start ends the program here\n", name);
    ++problems;
  }
  std::printf("%d files, %d commands, %d %s, %d %s\n", CompiledScriptStore.kind_count,
              CompiledScriptStore.command_count, problems, Plural(problems, "problem", "problems"),
              warnings, Plural(warnings, "warning", "warnings"));
  return problems > 0 ? 1 : 0;
}
