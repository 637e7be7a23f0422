// The scene loop: the scene table walked in its fixed order each pass (with the loop's own
// steps: the continue-prompt set-up of scene 51 and the editor opened instead of the title),
// leaving on Escape or a closed window, presentation and the sleep by slow_level.
#include <cstring>
#include <iterator>

#include "editor/editor.h"
#include "kit/kit.h"
#include "shell/scenes.h"
#include "shell/shell.h"
#include "shell/trace_line.h"
#include "world/world.h"

namespace {

// Scene 51: the continue prompt always starts on YES, faded in from black; its first frame
// runs in the same pass.
void EnterContinuePrompt() {
  continue_cursor = 0;
  continue_phase = 0;
  continue_fade = 255;
  scene = kSceneContinue;
}

// `--edit`: the editor opens instead of the title.
void OpenPendingEditor() {
  if (EditorOpenPending()) scene = kSceneEditor;
}

int CountLiveCharacters() {
  int count = 0;
  for (int32_t c = char_head; c >= 0 && c < kMaxCharacters && count < kMaxCharacters;
       c = characters[c].next) {
    ++count;
  }
  return count;
}

void SaveScreenshots(long frame) {
  for (int i = 0; i < shell_options.screenshot_count; ++i) {
    const ScreenshotRequest& shot = shell_options.screenshots[i];
    if (shot.frame != frame) continue;
    // The command line's file name is UTF-8 as it is: it needs no CP932 form.
    if (SaveScreenPngUtf8(0, 0, kScreenWidth, kScreenHeight, shot.path) != 0) {
      std::fprintf(stderr, "awdn: cannot write the screenshot %s\n", shot.path);
    }
  }
}

// The end of a pass, however it ended: its trace line and screenshots. A trace that can no
// longer be written is told once and left alone from then on; the game plays on.
void EndPass(FILE** trace_out, long frame) {
  if (*trace_out && !WriteTraceLine(*trace_out, frame)) *trace_out = nullptr;
  SaveScreenshots(frame);
}

}  // namespace

SceneRow scene_table[] = {
    {kSceneBoot, SceneBoot, false},
    {kSceneLoadAssets, SceneLoadAssets, false},
    {kSceneLoadStage, LoadStage, false},
    {kScenePlay, PlayScene, false},
    {kSceneTitleSetup, OpenPendingEditor, true},  // `--edit`: no title
    {kSceneEditor, EditorFrame, false},
    {kSceneTitleSetup, TitleSetup, false},
    {kSceneTitle, TitleFrame, false},
    {kSceneEndingSetup, EndingSetup, false},
    {kSceneEnding, EndingFrame, false},
    {kSceneContinueSetup, EnterContinuePrompt, true},  // on to 52 in the same pass
    {kSceneContinue, ContinueFrame, false},
    {kSceneRankingSetup, RankingEntrySetup, false},
    {kSceneRanking, RankingEntryFrame, false},
};
const int scene_row_count = static_cast<int>(std::size(scene_table));

SceneRow* FindSceneRow(int32_t number) {
  for (int i = 0; i < scene_row_count; ++i) {
    if (scene_table[i].scene == number && !scene_table[i].loop_step) return &scene_table[i];
  }
  return nullptr;
}

void DispatchScenes() {
  for (int i = 0; i < scene_row_count; ++i) {
    const SceneRow& row = scene_table[i];
    if (scene == row.scene && row.handler) row.handler();
  }
}

int SleepForSlowLevel(int level) {
  static constexpr int kSleeps[4] = {10, 30, 100, 200};
  return level >= 0 && level < 4 ? kSleeps[level] : 0;
}

bool WriteTraceLine(FILE* out, long frame) {
  TraceLine line;
  line.frame = frame;
  line.scene = scene;
  line.play_state = play_state;
  line.world = world_no;
  line.stage = stage_no;
  line.score = score;
  line.lives = lives;
  line.chars = CountLiveCharacters();
  char text[192];
  FormatTraceLine(line, text, sizeof text);
  std::fprintf(out, "%s\n", text);
  return FlushRunOutput(out, "trace", shell_options.trace_file);
}

long RunSceneLoop(FILE* trace_out) {
  long pass = 0;
  while (scene != kSceneQuit && (shell_options.frames < 0 || pass < shell_options.frames)) {
    AdvanceInputFrame();
    DispatchScenes();
    // Escape or a closed window ends the program before this frame is shown; in the stage
    // editor's session Escape first goes back from play or warns of unsaved changes.
    const bool escape = IsKeyDown(1) == 1;
    if ((ServeEditorSwitch(escape) ? false : escape) || PumpMessages() == -1) {
      EndPass(&trace_out, pass++);
      break;
    }
    PresentFrame();
    const int sleep_ms = SleepForSlowLevel(slow_level);
    if (sleep_ms > 0) WaitMilliseconds(sleep_ms);
    EndPass(&trace_out, pass++);
  }
  return pass;
}
