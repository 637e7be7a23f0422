// The script checker: compiles every character script of ./data the way a game start does,
// without opening a window or loading images and sounds, and prints every compiler message
// with the file and line it came from.
#include "script/check_scripts.h"

#include <cstdio>
#include <cstring>

#include "kit/kit.h"
#include "script/script.h"
#include "world/assets.h"
#include "world/world.h"

namespace {

void PrintMessages() {
  for (int32_t i = 0; i < compile_message_count; ++i) {
    const CompileMessage& m = compile_messages[i];
    const char* path = (m.kind >= 0 && m.kind < kMaxKinds) ? compiled_paths[m.kind] : "?";
    char path_utf8[kCompilePathSize * 2];
    char text_utf8[kCompileMessageSize * 2];
    Cp932ToUtf8(path, path_utf8, sizeof path_utf8);
    Cp932ToUtf8(m.text, text_utf8, sizeof text_utf8);
    std::printf("%s:%d: %s\n", path_utf8, m.line, text_utf8);
  }
  if (compile_messages_uncounted > 0) {
    std::printf("(%d more messages not shown)\n", compile_messages_uncounted);
  }
}

}  // namespace

int CheckScripts(int difficulty_level) {
  if (difficulty_level < 0 || difficulty_level >= kDifficultyCount) {
    std::fprintf(stderr, "--difficulty must be 0, 1 or 2\n");
    return 2;
  }
  difficulty = difficulty_level;
  ListFilesAndRegisterVocabulary(false);
  ClearScriptStore();
  const int unreadable = CompileCharacterFiles();
  PrintMessages();
  const int32_t messages = compile_message_count + compile_messages_uncounted;
  if (unreadable >= 0) {
    char name[kFileNameSize * 2];
    Cp932ToUtf8(chr_files[unreadable], name, sizeof name);
    std::printf("%s: cannot be opened; a game start ends the program here\n", name);
  }
  std::printf("%d files, %d commands, %d messages\n", CompiledScriptStore.kind_count,
              CompiledScriptStore.command_count, messages);
  return (messages > 0 || unreadable >= 0) ? 1 : 0;
}
