// Scene 1: reads the save file, lists the script and MIDI files, builds the script vocabulary
// and loads every image and sound once, then goes on to the title.
#include "frontend/frontend.h"
#include "script/script.h"
#include "shell/shell.h"
#include "world/world.h"

void SceneLoadAssets() {
  LoadSaveFile();
  ListFilesAndRegisterVocabulary(true);
  scene = kSceneTitleSetup;
}
