// Playing the edited stage at once: the stage goes to the play scene from memory (no files
// written, nothing rebuilt), with the chosen heroine and level, from the heroine's start or
// from a tile; the editor's own state is not touched, so coming back finds it as it was.
#include <cstring>

#include "editor/editor_internal.h"
#include "kit/kit.h"
#include "script/script.h"
#include "stage/stage.h"

namespace {

int32_t start_col = -1, start_row = -1;  // where the heroine starts, -1 = her placement
int32_t heroine_index = -1;

void Tile(int32_t col, int32_t row, int32_t* red, int32_t* green, int32_t* blue) {
  const EdTile t = EdTileAt(col, row);
  *red = t.red, *green = t.green, *blue = t.blue;
}

void PlaceLine(int32_t index, char (&line)[kStageLineSize]) {
  const EdPlace& p = ed_stage.places[index];
  const bool moved = index == heroine_index && start_col >= 0;
  PrintTo(line, kStageLineSize, "%s:%d:%d", p.kind, moved ? start_col : p.col,
          moved ? start_row : p.row);
}

void Setting(int32_t index, const char** key, const char** value) {
  *key = ed_stage.settings[index].key;
  *value = ed_stage.settings[index].value;
}

}  // namespace

void EdStartPlay(int32_t col, int32_t row) {
  const bool again = col == -2;
  if (!again) {
    start_col = col;
    start_row = row;
    difficulty = ed_view.level;
    ClearScriptStore();
    LoadAllCharacterScripts();
    player_mode = ed_view.heroine;
    for (int32_t& w : weapons) w = 0;
    weapon = 0;
    score = score_shown = 0;
    lives = 5;
  }
  saved_hp = -1;
  heroine_index = -1;
  for (int32_t i = 0; i < ed_stage.place_count && heroine_index < 0; ++i)
    if (std::strcmp(ed_stage.places[i].kind, "player.rsc") == 0) heroine_index = i;
  if (start_col >= 0 && heroine_index < 0) EdMessage("no heroine (player.rsc) placed", true);
  world_no = ed_files.world;
  stage_no = ed_files.stage;
  ClearAllCharacters();
  StageInMemory stage{ed_stage.width, ed_stage.height,        Tile,   ed_stage.place_count,
                      PlaceLine,      ed_stage.setting_count, Setting};
  LoadStageFromMemory(stage);
  EdStartPlayFromSession();
}
