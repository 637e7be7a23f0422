// The scene handlers the scene loop dispatches to, one function per scene number, and the
// table of rows that ties each scene number to its handler.
#pragma once

#include <cstdint>

// The names of the three difficulties (the boot scene writes them; the data checker too).
void WriteDifficultyNames();
void SceneBoot();          // 0: open the MIDI device, difficulty names, blank ranking names
void SceneLoadAssets();    // 1: save file, listings, vocabulary, images and sounds
void LoadStage();          // 10: stage load
void PlayScene();          // 11: one frame of play
void TitleSetup();         // 30
void TitleFrame();         // 31
void EndingSetup();        // 40
void EndingFrame();        // 41
void ContinueFrame();      // 52 (51 is set up by the loop)
void RankingEntrySetup();  // 61
void RankingEntryFrame();  // 62

// Continue-prompt cells the loop resets on entering scene 51.
extern int continue_cursor, continue_phase, continue_fade;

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
