// A game started at a chosen stage without the title (`awdn --stage W_S`): the title's set-up is
// replaced, for its first call only, by the start of the game at that stage.
#include "frontend/frontend.h"
#include "kit/kit.h"
#include "shell/scenes.h"
#include "shell/shell.h"
#include "stage/stage.h"

namespace {

struct StageStartRequest {
  int world, stage, heroine, level;
  void (*title_setup)();
};
StageStartRequest request;

void StartInsteadOfTitle() {
  scene_table.title_setup = request.title_setup;  // a later return to the title shows it
  StartGameAtStage(request.world, request.stage, request.heroine, request.level);
}

}  // namespace

void RequestStageStart(int world, int stage, int heroine, int level) {
  if (scene_table.title_setup != StartInsteadOfTitle) request.title_setup = scene_table.title_setup;
  request.world = world;
  request.stage = stage;
  request.heroine = heroine;
  request.level = level;
  scene_table.title_setup = StartInsteadOfTitle;
}

bool StageMapExists(int world, int stage) {
  char path[kStagePathSize];
  FormatStagePath(path, sizeof path, world, stage, ".bmp");
  FILE* file = OpenFile(path, "rb");
  if (file) std::fclose(file);
  return file != nullptr;
}
