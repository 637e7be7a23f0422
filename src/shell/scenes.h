// The scene handlers the scene loop dispatches to, one function per scene number.
#pragma once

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
