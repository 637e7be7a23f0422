// The program shell: command-line options, start-up, the scene loop and its per-pass
// trace and screenshots.
#pragma once

#include <cstdio>

constexpr int kMaxScreenshots = 16;

struct ScreenshotRequest {
  long frame;
  const char* path;  // UTF-8 file-system path from the command line
};

struct ShellOptions {
  int window_choice = -1;  // -1 ask, 0 full screen, 1 windowed
  bool headless = false;
  long frames = -1;  // passes before leaving the loop; -1 = no limit
  const char* input_file = nullptr;
  const char* record_file = nullptr;
  const char* trace_file = nullptr;
  ScreenshotRequest screenshots[kMaxScreenshots] = {};
  int screenshot_count = 0;
  unsigned seed = 1;
  bool check_scripts = false;
  bool check_data = false;
  bool watch =
      false;  // developer mode: reload scripts and stage when data/chr or data/stage change
  int difficulty = 0;
  const char* edit_stage = nullptr;  // --edit W_S: open the stage editor on that stage
  int search_seconds = 60;           // --search-seconds N: the editor's search budget (F9)
  // --stage W_S: a game started at that stage without the title (-1 = from the title as usual),
  // with --heroine (0 Mina, 1 Rutile) and --level (0 NORMAL, 1 HARD, 2 GOD).
  int start_world = -1;
  int start_stage = -1;
  int heroine = -1;
  int level = -1;
};
extern ShellOptions shell_options;

// Results of ParseOptions.
enum ParseResult { kParseRun, kParseHelp, kParseError };
// Reads the command line into *options; writes messages (help or errors) to `out`.
ParseResult ParseOptions(int argc, char** argv, ShellOptions* options, FILE* out);
void PrintHelp(FILE* out);

// Starts the game at stage W_S when the title would first be set up: the first pass still
// boots and loads the assets, then the game begins as the title's START begins it (see
// StartGameAtStage). Call before the first pass; `awdn --stage` and the automatic player do.
void RequestStageStart(int world, int stage, int heroine, int level);
// True when data/stage/W_S.bmp exists in the working directory's data folder.
bool StageMapExists(int world, int stage);

// The names of the three difficulties (the boot scene writes them; the data checker too).
void WriteDifficultyNames();
void SceneBoot();        // 0: open the MIDI device, difficulty names, blank ranking names
void SceneLoadAssets();  // 1: save file, listings, vocabulary, images and sounds

// One dispatch of the scene handlers in their fixed chain, scene 51 included.
void DispatchScenes();
// Milliseconds slept after a presented frame at a slow-motion level.
int SleepForSlowLevel(int level);
// Runs the scene loop until it ends, writing trace lines and screenshots as asked by
// shell_options (the trace goes to trace_out when it is not null, until a write to it fails).
// Returns the passes run.
long RunSceneLoop(FILE* trace_out);
// Writes the trace line of pass `frame`. False when the file can no longer be written (told
// once in the log and on stderr; write no more to it).
bool WriteTraceLine(FILE* out, long frame);
// Runs the game as the program entry does after the options: start-up, loop, shut-down.
int RunGame(FILE* trace_out);
