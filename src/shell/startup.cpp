// The program entry: options, the start-up defaults, the full-screen question, opening the
// screen, the scene loop and shut-down.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "editor/editor.h"
#include "kit/kit.h"
#include "music/music.h"
#include "script/check_scripts.h"
#include "script/script_log.h"
#include "shell/check_data.h"
#include "shell/shell.h"
#include "shell/user_folder.h"
#include "stage/stage.h"
#include "world/input.h"
#include "world/world.h"

namespace {

// Yes = full screen. The question is asked before the library is started.
bool AskFullScreen() {
  char text[128];
  char caption[64];
  Utf8ToCp932("フルスクリーンで起動しますか？", text, sizeof text);
  Utf8ToCp932("起動確認", caption, sizeof caption);
  return AskYesNo(text, caption) != 0;
}

bool CanRead(const char* path) {
  FILE* file = std::fopen(path, "r");
  if (file) std::fclose(file);
  return file != nullptr;
}

}  // namespace

int RunGame(FILE* trace_out) {
  StartLog();  // a clean run leaves an empty log, not the errors of the run before
  // Under a file-size limit a write then fails (and is reported) instead of ending the game.
  std::signal(SIGXFSZ, SIG_IGN);
  SetStartDefaults();
  // The editor opens in a window without asking.
  if (shell_options.edit_stage && shell_options.window_choice < 0) shell_options.window_choice = 1;
  const bool windowed = shell_options.headless             ? true
                        : shell_options.window_choice >= 0 ? shell_options.window_choice == 1
                                                           : !AskFullScreen();
  OpenScreen(kScreenWidth, kScreenHeight, 32, 60);
  if (windowed) UseWindowedMode(1);
  SetWindowTitle("AWDN_EXPO_Version");
  SetFullScreenScaling(1);
  if (StartLibrary() == -1) return -1;
  SelectBackBuffer(-2);
  RunSceneLoop(trace_out);
  FlushScriptLogRepeats();
  MVCloseDevice();  // the music leaves the audio output before the library closes it
  StopLibrary();
  return 0;
}

int AwdnMain(int argc, char** argv) {
  const ParseResult parsed = ParseOptions(argc, argv, &shell_options, stderr);
  if (parsed == kParseHelp) return 0;
  if (parsed == kParseError) return 2;
  // An installed game runs in the player's own folder; nothing may be logged before this.
  if (EnterGameFolder() == kGameFolderFailed) return 1;
  kit_options.headless = shell_options.headless;
  kit_options.unpaced = shell_options.headless;
  kit_options.seed = shell_options.seed;
  kit_options.input_file = shell_options.input_file;
  kit_options.record_file = shell_options.record_file;
  SeedRandom(shell_options.seed);
  if (shell_options.check_scripts) return CheckScripts(shell_options.difficulty);
  if (shell_options.check_data) return CheckData();
  if (shell_options.edit_stage && !OpenEditor(shell_options.edit_stage)) return 2;
  SetEditorSearchSeconds(shell_options.search_seconds);
  if (shell_options.start_world >= 0) {
    if (!StageMapExists(shell_options.start_world, shell_options.start_stage)) {
      std::fprintf(stderr, "awdn: there is no stage %d_%d (data/stage/%d_%d.bmp is missing)\n",
                   shell_options.start_world, shell_options.start_stage, shell_options.start_world,
                   shell_options.start_stage);
      return 2;
    }
    RequestStageStart(shell_options.start_world, shell_options.start_stage, shell_options.heroine,
                      shell_options.level);
  }
  if (shell_options.input_file && !CanRead(shell_options.input_file)) {
    std::fprintf(stderr, "awdn: cannot read the input file %s\n", shell_options.input_file);
    return 2;
  }
  FILE* trace_out = nullptr;
  if (shell_options.trace_file) {
    trace_out = OpenWriteStream(shell_options.trace_file, "w");
    if (trace_out == nullptr) {
      std::fprintf(stderr, "awdn: cannot write the trace file %s: %s\n", shell_options.trace_file,
                   std::strerror(errno));
      return 2;
    }
  }
  if (shell_options.watch) StartDeveloperWatch();
  const int result = RunGame(trace_out);
  if (trace_out) std::fclose(trace_out);
  if (result == -1) std::fprintf(stderr, "awdn: the screen could not be opened (see awdn.log)\n");
  // The game played to its end, but the trace or the input record it was asked for is not whole.
  if (result == 0 && RunOutputFailed()) return 1;
  return result;
}
