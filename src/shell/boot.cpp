// Scene 0, the boot scene.
#include <cstring>

#include "frontend/frontend.h"
#include "kit/kit.h"
#include "music/music.h"
#include "shell/scenes.h"
#include "world/world.h"

void WriteDifficultyNames() {
  static const char* const kDifficultyNames[kDifficultyCount] = {"NORMAL", "HARD", "GOD"};
  for (int i = 0; i < kDifficultyCount; ++i) {
    std::memset(difficulty_names[i], 0, sizeof difficulty_names[i]);
    std::strcpy(difficulty_names[i], kDifficultyNames[i]);
  }
}

void SceneBoot() {
  // Music paths in the game are CP932; the music engine opens files by UTF-8 names.
  MVSetPathConverter(Cp932ToUtf8);
  MVSetOutputAllowed(!kit_options.headless);  // headless runs have no sound device
  if (MVOpenDevice(-1, nullptr) != MV_OK) {
    // Once per run: every music request of this run then goes unplayed for this one reason.
    char line[1200];
    PrintTo(line, sizeof line, "music: no music device (%s); the game runs without music",
            MVOpenDeviceProblem());
    AppendErrorLog(line);
  }
  WriteDifficultyNames();
  // Blank ranking names: eight underscores, the bytes after them zero.
  for (auto& table : ranking) {
    for (RankingEntry& entry : table) {
      std::memset(entry.name, '_', sizeof entry.name);
      std::memset(entry.terminator, 0, sizeof entry.terminator);
    }
  }
  scene = kSceneLoadAssets;
}
