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

struct ImageConstant {
  const char* name;
  int32_t id;
};
constexpr ImageConstant kImageConstants[] = {
    {"player.png", 0},    {"block.png", 1},      {"shot.png", 2},       {"sys.png", 3},
    {"chr_64_0.png", 10}, {"chr_64_1.png", 11},  {"chr_64_2.png", 12},  {"chr_64_3.png", 13},
    {"chr_64_4.png", 14}, {"chr_128_0.png", 20}, {"chr_128_1.png", 21},
};

void AddListed(char (*slots)[kFileNameSize], int capacity, int32_t& count, const char* name) {
  if (std::strlen(name) >= static_cast<size_t>(kFileNameSize) || count >= capacity) {
    std::printf("listing: %s skipped (name too long or listing full)\n", name);
    return;
  }
  PrintTo(slots[count], kFileNameSize, "%s", name);
  ++count;
}

void AddChrFile(const char* name, void*) {
  AddListed(chr_files, kChrFileCapacity, chr_file_count, name);
}

void AddBgmFile(const char* name, void*) {
  const int32_t before = bgm_file_count;
  AddListed(bgm_files, kBgmFileCapacity, bgm_file_count, name);
  if (bgm_file_count > before) RegisterConstant(name, before);
}

// The listings and the vocabulary in the order a game start builds them.
void BuildVocabulary() {
  ClearVocabulary();
  chr_file_count = 0;
  ListFolder("./data/chr/*.rsc", AddChrFile, nullptr);
  RegisterCommandsAndValues();
  for (const ImageConstant& c : kImageConstants) RegisterConstant(c.name, c.id);
  bgm_file_count = 0;
  ListFolder("./data/bgm/*.mid", AddBgmFile, nullptr);
  for (int id = 0; id < kSoundCount; ++id) {
    char name[kFileNameSize];
    Utf8ToCp932(kSoundFileNames[id], name, sizeof name);
    RegisterConstant(name, id);
  }
  for (int32_t kind = 0; kind < chr_file_count; ++kind) RegisterConstant(chr_files[kind], kind);
  RegisterFixedConstants();
}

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
  BuildVocabulary();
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
