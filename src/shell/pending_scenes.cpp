// Placeholders for scene handlers whose subsystem is not linked in yet: each logs once and
// ends the program. A real handler anywhere in the engine replaces its placeholder.
#include <cstdio>

#include "shell/scenes.h"
#include "world/world.h"

namespace {
void Pending(int number) {
  std::fprintf(stderr, "scene %d is not available in this build\n", number);
  scene = -1;
}
}  // namespace

__attribute__((weak)) void SceneBoot() { Pending(0); }
__attribute__((weak)) void SceneLoadAssets() { Pending(1); }
__attribute__((weak)) void LoadStage() { Pending(10); }
__attribute__((weak)) void PlayScene() { Pending(11); }
__attribute__((weak)) void TitleSetup() { Pending(30); }
__attribute__((weak)) void TitleFrame() { Pending(31); }
__attribute__((weak)) void EndingSetup() { Pending(40); }
__attribute__((weak)) void EndingFrame() { Pending(41); }
__attribute__((weak)) void ContinueFrame() { Pending(52); }
__attribute__((weak)) void RankingEntrySetup() { Pending(61); }
__attribute__((weak)) void RankingEntryFrame() { Pending(62); }
__attribute__((weak)) int continue_cursor = 0;
__attribute__((weak)) int continue_phase = 0;
__attribute__((weak)) int continue_fade = 0;

// The save file and ranking table, until the front end is linked in.
#include "frontend/frontend.h"
__attribute__((weak)) RankingEntry ranking[kRankingTables][kRankingEntries];
__attribute__((weak)) void LoadSaveFile() {}
