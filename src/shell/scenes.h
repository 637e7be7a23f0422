// The table of rows that ties each scene number to its handler, walked by the scene loop. Each
// handler is declared by the layer that defines it: the boot and asset scenes in shell/shell.h,
// stage loading and play in stage/stage.h, title, ending, continue prompt and ranking entry in
// frontend/frontend.h.
#pragma once

#include <cstdint>

#include "frontend/frontend.h"
#include "shell/shell.h"
#include "stage/stage.h"

// One row of the scene table. Each pass the loop walks the rows in order and runs every row
// whose number `scene` holds at that moment, so a handler that moves to the scene of a later row
// has it run in the same pass, and a move to an earlier row waits for the next pass. A scene
// number no row holds runs nothing.
struct SceneRow {
  int32_t scene;
  void (*handler)();  // null runs nothing
  bool loop_step;     // the loop's own step on entering a scene, not the scene's handler
};
// The rows in the order the loop walks them; tests and `--stage` replace handlers in place.
extern SceneRow scene_table[];
extern const int scene_row_count;
// The row holding the handler of scene `number` (never a loop step), or null when no row does.
SceneRow* FindSceneRow(int32_t number);
