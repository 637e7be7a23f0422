// The stage editor's own state, shared by its files: the edited stage in fixed arrays, the view,
// the tools, the undo history and the messages. Not for code outside src/editor.
#pragma once

#include <cstdint>

#include "stage/stage_text.h"
#include "world/world.h"

constexpr int kEdSide = kMapMax;  // tiles are kept at [row * kEdSide + col]
constexpr int kEdNameSize = 64;
constexpr int kEdMaxSettings = 32;
constexpr int kEdPathSize = 256;
constexpr int kEdNewWidth = 60, kEdNewHeight = 20;

struct EdTile {
  uint8_t red, green, blue;
  bool operator==(const EdTile&) const = default;
};
struct EdPlace {
  char kind[kEdNameSize];  // CP932, as in the placement file
  int32_t col, row;
  int32_t origin;  // index of the place line of the source text it came from, -1 new
};
struct EdSetting {
  char key[16];
  char value[kEdNameSize];  // CP932
  int32_t origin;
};

// The edited stage.
struct EdStage {
  int32_t width, height;
  EdTile tiles[kEdSide * kEdSide];
  EdPlace places[kMaxCharacters];
  int32_t place_count;
  EdSetting settings[kEdMaxSettings];
  int32_t setting_count;
};
extern EdStage ed_stage;

enum EdTool { kToolBlock, kToolBack, kToolChar, kToolBlue, kToolCount };

struct EdView {
  int32_t cam_x, cam_y;  // top-left of the view in map pixels
  bool grid = true;
  bool overview = false;
  bool rect = false;  // rectangle fill for the tile tools
  EdTool tool = kToolBlock;
  int32_t block_cell = 1, back_cell = 1, kind = 0, blue = 1;
  int32_t palette_scroll[kToolCount];
  int32_t selected = -1;  // placement index
  char filter[32];        // character palette filter (CP932 bytes, ASCII in practice)
  bool typing_filter = false;
  int32_t heroine = 0, level = 0;
};
extern EdView ed_view;

// Where the stage lives and what the editor knows about it.
struct EdFiles {
  char name[16];  // "W_S"
  int32_t world, stage;
  char data_base[kEdPathSize];  // data/stage/W_S (no suffix)
  char text_path[kEdPathSize];  // content/stage/W_S.stage, "" without a content folder
  bool text_ok;                 // the source text was read (or is new) and can be written
  StageText text;               // the source text as read (kept for the round trip)
  bool dirty;
};
extern EdFiles ed_files;

// ---- Messages -------------------------------------------------------------------------------
// One line at the bottom of the screen for a few seconds; `error` lines are red and are written
// to the log as well.
void EdMessage(const char* text, bool error = false, int frames = 0);
void DrawEdMessage();

// ---- Model (editor_model.cpp) -------------------------------------------------------------
// Reads the stage: the source text where there is one, else the data files, else a new map.
void EdLoadStage();
// Copies the tiles into the world's map and applies the settings (backgrounds, colours).
void EdPushToWorld();
EdTile EdTileAt(int32_t col, int32_t row);
bool EdInMap(int32_t col, int32_t row);
// The placement nearest the end of the list on a tile, or -1.
int32_t EdPlaceAt(int32_t col, int32_t row);
// The setting with this key, or -1.
int32_t EdFindSetting(const char* key);
// The edited stage as the three files see it (CP932 names as UTF-8), with the origins.
void EdToStageData(StageData* data, StageOrigins* origins);

// ---- Edits with undo (editor_undo.cpp) -----------------------------------------------------
// Every change goes through these; changes between EdBeginStep and EdEndStep undo as one.
void EdBeginStep();
void EdEndStep();
void EdSetTile(int32_t col, int32_t row, EdTile tile);
void EdInsertPlace(int32_t index, const EdPlace& place);
void EdErasePlace(int32_t index);
void EdSetPlace(int32_t index, const EdPlace& place);
void EdSetSetting(const char* key, const char* value);
void EdResize(int32_t width, int32_t height);
bool EdUndo();
bool EdRedo();
void EdClearHistory();
int32_t EdUndoSteps();
int32_t EdRedoSteps();

// ---- Save (editor_save.cpp) ---------------------------------------------------------------
// Writes data/stage/W_S.{bmp,myc,mys} and, with a content folder, the source text; each file
// through a temporary file and a rename. False when something could not be written (said on
// screen and in the log); nothing of the old files is lost then.
bool EdSave();
// Writes the three data files of the edited stage to <base>.bmp, .myc and .mys (for a search
// in a scratch folder); false when one cannot be written.
bool EdWriteDataFilesTo(const char* base);

// ---- Pictures (editor_pictures.cpp) -------------------------------------------------------
// The picture each character kind's script 0 gives it on its first frame, found once at open.
void EdMeasureKinds();
// Draws kind `kind` at screen position (x, y) (the tile's placement point), scaled by `scale`.
void EdDrawKind(int32_t kind, int x, int y, double scale);

// ---- Play (editor_play.cpp) ---------------------------------------------------------------
// Plays the edited stage from the heroine's start or from a tile (col >= 0).
// (-1, -1): from the heroine's start; (-2, -2): again as last time, with the lives left.
void EdStartPlay(int32_t col, int32_t row);
// Marks the session as playing (editor.cpp).
void EdStartPlayFromSession();

// ---- Can it be cleared? (editor_reach.cpp) ------------------------------------------------
// The static reachability check on the edited map; the answer goes to the message line and the
// spot where reach stops is marked until the next edit.
void EdCheckReach();
void EdDrawReachMark();
// The automatic player's search on the edited stage, in a child process (editor_search.cpp):
// started when the reachability check finds a way, served and drawn every frame.
void EdStartSearch();
void EdStopSearch();
bool EdSearchRunning();
void EdServeSearch();
void EdDrawSearch();
// The run a cleared search found, watched in the game (editor_watch.cpp): F10 plays the edited
// stage driven by it; EdServeWatch feeds the next pass's pad bits and is true once the run has
// ended without leaving play; EdEndWatch gives the pad back.
void EdSetFoundRun(const char* path, int32_t heroine, int32_t level);
void EdForgetFoundRun();
void EdWatchFoundRun();
bool EdWatching();
bool EdServeWatch();
void EdEndWatch();
// The search's time budget in CPU seconds (awdn --search-seconds, default 60).
extern int ed_search_seconds;

// ---- Drawing and input (editor_view.cpp, editor_tools.cpp) ----------------------------------
void EdDrawFrame();
void EdServeInput();
// Key presses: true on the pass a key goes down.
bool EdPressed(int code);
void EdUpdateKeys();
