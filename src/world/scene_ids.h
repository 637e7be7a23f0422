// The names of the values of `scene` (which screen the scene loop runs) and of `play_state`
// (the play scene's state machine). The cells stay int32_t: the snapshot and the trace line
// write them as numbers, so every value here is fixed.
#pragma once

#include <cstdint>

// The scenes of the loop; a handler moves on by writing the next one into `scene`.
enum SceneId : int32_t {
  kSceneQuit = -1,           // the loop ends and the program with it
  kSceneBoot = 0,            // MIDI device, difficulty names, blank ranking names
  kSceneLoadAssets = 1,      // save file, listings, vocabulary, images and sounds
  kSceneLoadStage = 10,      // the stage named by world_no and stage_no
  kScenePlay = 11,           // one frame of play
  kSceneTitleSetup = 30,     // the title is set up
  kSceneTitle = 31,          // one frame of the title and its menus
  kSceneEndingSetup = 40,    // the ending is set up
  kSceneEnding = 41,         // one frame of the ending and the credits
  kSceneContinueSetup = 51,  // the loop restarts the continue prompt
  kSceneContinue = 52,       // one frame of the continue prompt
  kSceneRankingSetup = 61,   // the ranking entry is set up
  kSceneRanking = 62,        // one frame of the ranking entry
  kSceneEditor = 70,         // one frame of the stage editor
};

// The states of the play scene. Script commands and the debug keys ask for a stage change
// (kPlayStageChange), a miss (kPlayMiss) or the game clear (kPlayGameClear); the machine then
// fades out and leaves the play scene. The game-clear states are the ones from kPlayGameClear on.
enum PlayStateId : int32_t {
  kPlayStageStart = -3,      // set by the stage loader: black screen, input off
  kPlayIntro = -2,           // the world runs behind black
  kPlayFadeIn = -1,          // the world is frozen while the screen fades in
  kPlayRunning = 0,          // play, with weapon selection
  kPlayStageChange = 1,      // a stage change is asked for
  kPlayStageFadeOut = 2,     // fade out with the world frozen
  kPlayLeaveStage = 3,       // back to the stage loader
  kPlayMiss = 10,            // a miss: one life less
  kPlayMissFadeOut = 11,     // slow fade out with the world running
  kPlayLeaveAfterMiss = 12,  // the stage again, or the continue prompt
  kPlayGameClear = 30,       // the game is cleared: the lives' bonus
  kPlayGameClearFadeOut = 31,
  kPlayLeaveToEnding = 32,  // on to the ending
};

// True in the states of a clear under way: a stage change asked for, its fade and its leaving,
// and every game-clear state.
constexpr bool IsClearState(int32_t state) {
  return state == kPlayStageChange || state == kPlayStageFadeOut || state == kPlayLeaveStage ||
         state >= kPlayGameClear;
}
