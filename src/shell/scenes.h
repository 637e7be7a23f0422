// The table of scene handlers the scene loop dispatches to. Each handler is declared by the
// layer that defines it: the boot and asset scenes in shell/shell.h, stage loading and play in
// stage/stage.h, title, ending, continue prompt and ranking entry in frontend/frontend.h.
#pragma once

#include "frontend/frontend.h"
#include "shell/shell.h"
#include "stage/stage.h"

// The handlers the loop calls, replaceable by tests.
struct SceneTable {
  void (*boot)();
  void (*load_assets)();
  void (*load_stage)();
  void (*play)();
  void (*title_setup)();
  void (*title_frame)();
  void (*ending_setup)();
  void (*ending_frame)();
  void (*continue_frame)();
  void (*ranking_setup)();
  void (*ranking_frame)();
};
extern SceneTable scene_table;
