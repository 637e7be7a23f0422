// The editor scene and its session: opening a stage, one editor frame, the switch between
// the editor and play (the editor key, Escape, the end of a stage played from the editor),
// the message line and the key presses.
#include "editor/editor.h"

#include <cstdio>
#include <cstring>

#include "editor/editor_internal.h"
#include "kit/kit.h"
#include "music/music.h"
#include "script/script.h"
#include "stage/stage.h"

EdView ed_view;

namespace {

enum SessionState { kClosed, kPending, kLoaded, kPlaying };
SessionState session = kClosed;

char message[512];
bool message_error = false;
int message_frames = 0;
bool keys_down[256];
bool keys_pressed[256];
bool keys_fresh = false;  // the editor frame has taken this pass's key presses already
bool escape_down = false;
int quit_armed = 0;  // frames left in which a second Escape leaves without saving
int32_t play_world = 0, play_stage = 0;
bool play_just_started = false;  // the key that started play is not the one that ends it

bool ParseName(const char* name, int32_t* world, int32_t* stage) {
  int w = -1, s = -1, used = 0;
  if (std::sscanf(name, "%d_%d%n", &w, &s, &used) != 2 || name[used] != '\0') return false;
  if (w < 0 || s < 0 || w > 999 || s > 999) return false;
  *world = w;
  *stage = s;
  return true;
}

// Loads the stage into the editor: scripts of the chosen level, the kinds' pictures, the
// stage, and a view on the heroine's start unless one is given.
void LoadSession(bool keep_view) {
  difficulty = ed_view.level;
  ClearScriptStore();
  LoadAllCharacterScripts();
  EdMeasureKinds();
  EdLoadStage();
  EdClearHistory();
  EdPushToWorld();
  ed_view.selected = -1;
  if (!keep_view) {
    ed_view.cam_x = ed_view.cam_y = 0;
    for (int32_t i = 0; i < ed_stage.place_count; ++i) {
      if (std::strcmp(ed_stage.places[i].kind, "player.rsc") != 0) continue;
      ed_view.cam_x = ed_stage.places[i].col * kTileSize - kScreenWidth / 3;
      ed_view.cam_y = ed_stage.places[i].row * kTileSize - kScreenHeight / 2;
    }
  }
  RecordMouse(true);
  session = kLoaded;
}

// Back from play: the world is the editor's again, exactly as it was left.
void ReturnFromPlay(const char* why) {
  if (EdWatching()) AppendErrorLog(why);  // what the watched run did goes to the log
  EdEndWatch();
  ClearAllCharacters();
  char_head = char_tail = -1;
  stage_music.stop();
  ClearDebugText();
  fade_level = 0;
  slow_level = 0;
  world_no = play_world;
  stage_no = play_stage;
  EdPushToWorld();
  session = kLoaded;
  scene = kSceneEditor;
  EdMessage(why);
}

// In play started from the editor: the stage's end, a miss and the keys that go back.
bool ServePlay(bool escape_pressed) {
  const bool key = EdPressed(kEditorKey) && !play_just_started;
  play_just_started = false;
  if (escape_pressed || key) {
    ReturnFromPlay("back from play");
    return true;
  }
  if (scene == kSceneLoadStage && (world_no != play_world || stage_no != play_stage)) {
    ReturnFromPlay(EdWatching() ? "the found run cleared the stage: its goal was reached"
                                : "the stage was cleared: its goal was reached");
  } else if (scene == kSceneLoadStage && EdWatching()) {
    ReturnFromPlay("the found run lost a life here: the stage has changed since the search?");
  } else if (EdServeWatch()) {
    ReturnFromPlay("the found run ended without reaching the goal");
  } else if (scene == kSceneLoadStage) {
    EdStartPlay(-2, -2);  // a miss: the edited stage again, with the lives left
  } else if (scene == kSceneEndingSetup) {
    ReturnFromPlay("the game was cleared from this stage");
  } else if (scene == kSceneContinueSetup || scene == kSceneContinue || scene == kSceneQuit) {
    ReturnFromPlay("no lives left");
  }
  return escape_pressed;
}

// In the developer levels the editor key opens the editor on the stage being played.
void ServeDeveloperKey() {
  if (scene != kScenePlay || (debug_level != 1 && debug_level != 2) || !EdPressed(kEditorKey))
    return;
  PrintTo(ed_files.name, sizeof ed_files.name, "%d_%d", world_no, stage_no);
  ed_files.world = world_no;
  ed_files.stage = stage_no;
  ed_view.cam_x = static_cast<int32_t>(camera_x);
  ed_view.cam_y = static_cast<int32_t>(camera_y);
  ed_view.heroine = player_mode;
  ed_view.level = difficulty;
  ClearAllCharacters();
  char_head = char_tail = -1;
  stage_music.stop();
  LoadSession(true);
  scene = kSceneEditor;
}

// Escape leaves the editor; with unsaved changes only when pressed twice.
bool ServeEditorEscape(bool escape_pressed) {
  if (quit_armed > 0) --quit_armed;
  if (!escape_pressed) return false;
  if (!ed_files.dirty || quit_armed > 0) return false;
  quit_armed = 180;
  EdMessage("unsaved changes: Escape again leaves without saving, Ctrl+S saves", true);
  return true;
}

}  // namespace

bool OpenEditor(const char* name) {
  int32_t world = 0, stage = 0;
  if (name == nullptr || !ParseName(name, &world, &stage)) {
    std::fprintf(stderr, "awdn: --edit needs a stage name WORLD_STAGE such as 0_0\n");
    return false;
  }
  PrintTo(ed_files.name, sizeof ed_files.name, "%d_%d", world, stage);
  ed_files.world = world;
  ed_files.stage = stage;
  session = kPending;
  return true;
}

bool EditorOpenPending() {
  return session == kPending;
}

bool EditorSessionOpen() {
  return session != kClosed;
}

void EditorFrame() {
  if (session == kPending) LoadSession(false);
  EdUpdateKeys();
  keys_fresh = true;
  world_no = ed_files.world;
  stage_no = ed_files.stage;
  EdServeInput();
  EdServeSearch();
  EdDrawFrame();
  if (message_frames > 0) --message_frames;
}

void EdStartPlayFromSession() {
  play_world = ed_files.world;
  play_stage = ed_files.stage;
  session = kPlaying;
  play_just_started = true;
}

bool ServeEditorSwitch(bool escape_down_now) {
  const bool escape_pressed = escape_down_now && !escape_down;
  escape_down = escape_down_now;
  if (!keys_fresh) EdUpdateKeys();
  keys_fresh = false;
  if (session == kPlaying) return ServePlay(escape_pressed) || escape_down_now;
  if (session == kClosed || session == kPending) {
    ServeDeveloperKey();
    return false;
  }
  if (scene != kSceneEditor) return false;
  // Escape held on from play does not leave; a new press does (twice with unsaved changes).
  return !escape_pressed ? escape_down_now : ServeEditorEscape(true);
}

void EdMessage(const char* text, bool error, int frames) {
  PrintTo(message, sizeof message, "%s", text);
  message_error = error;
  message_frames = frames > 0 ? frames : (error ? 600 : 300);
  if (error) AppendErrorLog(text);
}

void DrawEdMessage() {
  if (message_frames <= 0) return;
  SetBlend(1, 200);
  DrawRectangle(0, kScreenHeight - 44, kScreenWidth, kScreenHeight - 22, MakeColor(0, 0, 0), 1);
  SetBlend(0, 255);
  DrawTextF(6, kScreenHeight - 41,
            message_error ? MakeColor(255, 96, 96) : MakeColor(160, 255, 160), "%s", message);
}

void EdUpdateKeys() {
  for (int code = 1; code < 256; ++code) {
    const bool down = IsKeyDown(code) != 0;
    keys_pressed[code] = down && !keys_down[code];
    keys_down[code] = down;
  }
}

bool EdPressed(int code) {
  return code > 0 && code < 256 && keys_pressed[code];
}
