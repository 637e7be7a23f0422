// A game started at a chosen stage without the title (`awdn --stage W_S`): the title's set-up is
// replaced, for its first call only, by the start of the game at that stage.
#include "frontend/frontend.h"
#include "kit/kit.h"
#include "shell/scenes.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "world/world.h"

namespace {

struct StageStartRequest {
  int world, stage, heroine, level;
  void (*title_setup)();
};
StageStartRequest request;

void StartInsteadOfTitle() {
  FindSceneRow(kSceneTitleSetup)->handler = request.title_setup;  // a later return shows it
  StartGameAtStage(request.world, request.stage, request.heroine, request.level);
}

}  // namespace

void RequestStageStart(int world, int stage, int heroine, int level) {
  SceneRow* title_setup = FindSceneRow(kSceneTitleSetup);
  if (title_setup->handler != StartInsteadOfTitle) request.title_setup = title_setup->handler;
  request.world = world;
  request.stage = stage;
  request.heroine = heroine;
  request.level = level;
  title_setup->handler = StartInsteadOfTitle;
}

bool StageMapExists(int world, int stage) {
  char path[kStagePathSize];
  FormatStagePath(path, sizeof path, world, stage, ".bmp");
  FILE* file = OpenFile(path, "rb");
  if (file) std::fclose(file);
  return file != nullptr;
}
