// The scene loop: the fixed dispatch chain of scene handlers, the continue-prompt set-up of
// scene 51, leaving on Escape or a closed window, presentation and the sleep by slow_level.
#include <cstring>

#include "editor/editor.h"
#include "kit/kit.h"
#include "shell/scenes.h"
#include "shell/shell.h"
#include "shell/trace_line.h"
#include "world/world.h"

namespace {

void Call(void (*handler)()) {
  if (handler) handler();
}

// Scene 51: the continue prompt always starts on YES, faded in from black.
void EnterContinuePrompt() {
  continue_cursor = 0;
  continue_phase = 0;
  continue_fade = 255;
  scene = 52;
  Call(scene_table.continue_frame);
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

void DispatchScenes() {
  if (scene == 0) Call(scene_table.boot);
  if (scene == 1) Call(scene_table.load_assets);
  if (scene == 10) Call(scene_table.load_stage);
  if (scene == 11) Call(scene_table.play);
  if (scene == 30 && EditorOpenPending()) scene = kEditorScene;  // --edit: no title
  if (scene == kEditorScene) EditorFrame();
  if (scene == 30) Call(scene_table.title_setup);
  if (scene == 31) Call(scene_table.title_frame);
  if (scene == 40) Call(scene_table.ending_setup);
  if (scene == 41) Call(scene_table.ending_frame);
  if (scene == 51) {
    EnterContinuePrompt();
  } else if (scene == 52) {
    Call(scene_table.continue_frame);
  }
  if (scene == 61) Call(scene_table.ranking_setup);
  if (scene == 62) Call(scene_table.ranking_frame);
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
  while (scene != -1 && (shell_options.frames < 0 || pass < shell_options.frames)) {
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
