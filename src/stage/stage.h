// Stage loading (scene 10) and the play scene (scene 11): the play scene's own cells, the
// pieces of the loader and of one play frame that other code and tests reach, and the
// music calls a stage's settings make.
#pragma once

#include <cstdint>
#include <cstdio>

void LoadStage();  // scene 10: stage load
void PlayScene();  // scene 11: one frame of play

// ---- Play-scene cells -----------------------------------------------------------------------
extern int32_t intro_timer;     // frames counted in the intro state -2
extern float life_gauge_shown;  // life gauge as displayed, ratio 0..1
extern float boss_gauge_shown;  // boss gauge as displayed, ratio 0..1

// ---- Stage files ------------------------------------------------------------------------------
constexpr int kStageLineSize = 128;  // line buffer of the placement and settings files
constexpr int kStagePathSize = 160;

// "data/stage/<world>_<stage>" followed by `suffix` (".bmp", ".myc", ".mys" or "").
void FormatStagePath(char* out, int size, int32_t world, int32_t stage, const char* suffix);
// Reads one line of a stage text file into `line` (at most 127 bytes). The rest of a longer
// line is read and dropped, and the file is named in the log. False at the end of the file.
bool ReadStageLine(FILE* file, char (&line)[kStageLineSize], const char* path);
// ReadStageLine without the log line: *cut tells whether the rest of a longer line was dropped.
bool ReadStageLineCut(FILE* file, char (&line)[kStageLineSize], bool* cut);
// "data/stage/0_0.myc:3 (content/stage/0_0.stage:49)": a line of a built placement or settings
// file and the source line it was built from, when the builder's source map beside it
// ("data/stage/0_0.source") names a source file that is present; otherwise
// "data/stage/0_0.myc:3". Line 0 names the whole file: "data/stage/0_0.bmp (content/...)".
constexpr int kStageWhereSize = 2 * kStagePathSize + 32;
void FormatStageWhere(char* out, int size, const char* path, int line);
// The stage loader's current line, for its log lines: noted before each line is read, and
// formatted with FormatStageWhere only when a line is logged.
void NoteStageLine(const char* path, int line);
const char* StageLineWhere();
// True when the line noted last is one of the file at `path`.
bool StageLineNotedIn(const char* path);
// The next token of a line, separated by runs of ':', ' ', '\t', '\r' and '\n'. Terminates the
// token in place and moves `cursor` past it; nullptr when the line has no more tokens.
char* NextStageToken(char** cursor);
// The leading decimal integer of a token (0 when it has no digits), bounded to +-16777216.
int32_t StageTokenInt(const char* token);

// The character kind whose script file name equals `name` byte for byte, or -1 when no
// kind of the compiled store has that name.
int32_t FindCharacterKind(const char* name);
// Creates the character of one placement line (modified in place). False when the character
// table is full and the line was skipped. `pixel_image` is the stage map (for map_param).
bool PlaceCharacterLine(char* line, int pixel_image);
// The same without the map: creates the character and gives back its slot (-1 when the table
// is full) and the tile the line names; the caller sets map_param.
int32_t PlaceCharacterLineAt(char* line, int32_t* col, int32_t* row);
// Reads every line of the placement file at `path`; a missing file places nothing.
void PlaceStageCharacters(const char* path, int pixel_image);

// Applies one settings line's key and value; unknown keys are ignored.
void ApplyStageSetting(const char* key, const char* value);
// Reads every line of the settings file at `path`; a missing file changes nothing.
void ApplyStageSettingsFile(const char* path);
// What a settings key takes as its value; kSettingUnknown for a key the loader ignores.
enum StageSettingValue { kSettingUnknown, kSettingMusic, kSettingImage, kSettingNumber };
StageSettingValue StageSettingValueOf(const char* key);
// True for the music values that name no file: "引継ぎ" (carry over) and "無し" (none).
bool IsMusicKeyword(const char* value);
// True for a plain file name: not empty, no '/' or '\' (CP932 aware) and no "..".
bool IsPlainFileName(const char* name);

// The music calls of the "BGM" setting; tests replace them to observe the requests.
struct StageMusicCalls {
  int (*stop)();
  int (*load)(const char* path);
  int (*play)();
  int (*check)(const char* path);  // reads a file without a device; nullptr = no check
};
extern StageMusicCalls stage_music;

// A stage handed over in memory instead of files (the stage editor plays its edit this way).
struct StageInMemory {
  int32_t width, height;
  // Red (block), green (back) and blue (placement parameter) of a tile inside the map.
  void (*tile)(int32_t col, int32_t row, int32_t* red, int32_t* green, int32_t* blue);
  int32_t place_count;
  void (*place_line)(int32_t index, char (&line)[kStageLineSize]);
  int32_t setting_count;
  void (*setting)(int32_t index, const char** key, const char** value);
};
// Scene 10 with the stage from memory: the same steps as LoadStage, in the same order.
void LoadStageFromMemory(const StageInMemory& stage);

// ---- Play frame -----------------------------------------------------------------------------
// The score display's next value: climbs by a fiftieth of the gap plus one, never passes
// `target`, and drops to a lower target at once.
int32_t NextScoreShown(int32_t shown, int32_t target);
// Moves the displayed gauge ratio toward `ratio`: 5 % of the gap per frame for a loss, at once
// for a gain.
float FollowGauge(float shown, double ratio);

void DrawLivesAndScore();
void DrawWeaponBar();
void DrawLifeGauge();
void DrawBossGauge();
// Weapon selection of the play state: skip unavailable weapons, weapon R / L presses.
void SelectWeapon();
// Steps `weapon` by `direction` (+1 or -1) at least once and at most 16 times, stopping on a
// weapon that is available.
void StepWeapon(int direction);

// Runs the play-state machine for one frame.
void RunPlayState();
// Black overlay of opacity fade_level over the whole screen, when fade_level > 0.
void DrawFadeOverlay();

// ---- Developer functions ----------------------------------------------------------------------
// Leaving the dormant level 3 takes number key 1 pressed while Tab and F10 are held.
constexpr int kUnlockKeyA = 15;  // Tab
constexpr int kUnlockKeyB = 68;  // F10
constexpr int kBackspaceKey = 14;
// Function keys of the developer levels: reload the scripts and restart the stage, and pick
// the character the inspector shows.
constexpr int kReloadKey = 63;          // F5
constexpr int kInspectNextKey = 64;     // F6
constexpr int kInspectNearestKey = 65;  // F7
constexpr int kInspectHideKey = 67;     // F9
// Level changes, stage skipping, slow motion, screenshot, lives and the overlay.
void RunDebugFunctions();
void DrawDebugOverlay();

// Live reload (dev_reload.cpp). --watch starts watching data/chr, data/chrh, data/chrg and
// data/stage. Served once per play frame: outside the developer levels (`active` false) changes
// are dropped; inside, a key press or a settled change recompiles the scripts and restarts the
// stage at once, and the compiler's messages are shown for a few seconds.
void StartDeveloperWatch();
// Stops the watch and forgets what it saw: no change pending, no completion mark, no notice.
void StopDeveloperWatch();
void ServeDeveloperReload(bool active, bool key_pressed);
void DrawReloadNotice();
bool ReloadNoticeShown();

// Character inspector (dev_inspector.cpp): F6 picks the next character of the list, F7 goes
// back to following the character nearest the heroine; either shows the panel, which is hidden
// until then, and F9 hides it again (the overlay is then exactly the debug overlay).
void ServeInspectorKeys(bool next_pressed, bool nearest_pressed, bool hide_pressed = false);
bool InspectorShown();
// The file (inside the data folder, "chr/mina.rsc") and source line of the command a task runs
// next; false, "?" and 0 when its kind, script or pc are outside the store.
struct TaskSlot;
bool TaskSourceLine(const TaskSlot& slot, const char** file, int32_t* line);
int32_t InspectedCharacter();
void DrawCharacterInspector();
