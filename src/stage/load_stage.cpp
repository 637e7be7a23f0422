// Scene 10: loads the stage named by world_no and stage_no (map bitmap, placements, settings)
// into a fresh world and hands over to the play scene.
#include <cstring>

#include "kit/kit.h"
#include "script/script.h"
#include "script/script_log.h"
#include "stage/stage.h"
#include "world/input.h"
#include "world/world.h"

namespace {

void ResetStageCells() {
  ClearDebugText();
  key_flag = 1;
  char_head = -1;
  char_tail = -1;
  SetTextSize(16);
  for (int32_t& cell : player_slots) cell = -1;
  for (int32_t& cell : jump_grace) cell = 0;
  for (int32_t& cell : camera_slots) cell = -1;
  for (int32_t& cell : boss_slots) cell = -1;
}

// In the developer levels edited scripts take effect at the next stage.
void ReloadScriptsForDebug() {
  if (debug_level != 1 && debug_level != 2) return;
  ClearScriptStore();
  LoadAllCharacterScripts();
}

// Loads the map of the current stage, or of stage 0 of the next world when it is missing.
// Leaves the base path in `base`; returns the pixel image or -1.
int OpenStageMap(char* base, int size) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt == 1) {
      world_no += 1;
      stage_no = 0;
    }
    char path[kStagePathSize];
    FormatStagePath(base, size, world_no, stage_no, "");
    PrintTo(path, sizeof path, "%s.bmp", base);
    int image = LoadPixelImage(path);
    if (image > 0) return image;
  }
  return -1;
}

void LogMapCrop(const char* base, int w, int h) {
  char message[kStagePathSize + 96];
  PrintTo(message, sizeof message, "%s.bmp: the map is %d x %d tiles; only %d x %d are used", base,
          w, h, kMapMax, kMapMax);
  AppendErrorLog(message);
}

// Red is the block layer, green the background layer; columns outer, rows inner.
void ReadMapLayers(int image, const char* base) {
  int w = 0;
  int h = 0;
  GetPixelImageSize(image, &w, &h);
  if (w > kMapMax || h > kMapMax) LogMapCrop(base, w, h);
  map_width = w < 0 ? 0 : (w > kMapMax ? kMapMax : w);
  map_height = h < 0 ? 0 : (h > kMapMax ? kMapMax : h);
  std::memset(map_block, 0, sizeof map_block);
  std::memset(map_back, 0, sizeof map_back);
  for (int x = 0; x < map_width; ++x) {
    for (int y = 0; y < map_height; ++y) {
      int r = 0, g = 0, b = 0, a = 0;
      ReadPixel(image, x, y, &r, &g, &b, &a);
      map_block[y][x] = r;
      map_back[y][x] = g;
    }
  }
}

void FinishStageCells() {
  shake_x = 0;
  shake_y = 0;
  slow_level = 0;
  play_state = kPlayStageStart;
  fade_level = 255;
  play_frozen = 0;
  life_gauge_shown = 0;
  boss_gauge_shown = 0;
}

}  // namespace

void LoadStageFromMemory(const StageInMemory& stage) {
  FinishImageLoads();
  FlushScriptLogRepeats();
  ResetStageCells();
  ReloadScriptsForDebug();
  map_width = stage.width < 0 ? 0 : (stage.width > kMapMax ? kMapMax : stage.width);
  map_height = stage.height < 0 ? 0 : (stage.height > kMapMax ? kMapMax : stage.height);
  std::memset(map_block, 0, sizeof map_block);
  std::memset(map_back, 0, sizeof map_back);
  for (int x = 0; x < map_width; ++x) {
    for (int y = 0; y < map_height; ++y) {
      int32_t b = 0;
      stage.tile(x, y, &map_block[y][x], &map_back[y][x], &b);
    }
  }
  for (int32_t i = 0; i < stage.place_count; ++i) {
    char line[kStageLineSize];
    stage.place_line(i, line);
    int32_t col = 0, row = 0;
    const int32_t c = PlaceCharacterLineAt(line, &col, &row);
    if (c < 0) break;
    int32_t r = 0, g = 0, b = 0;
    if (col >= 0 && row >= 0 && col < map_width && row < map_height)
      stage.tile(col, row, &r, &g, &b);
    characters[c].map_param = b;
  }
  for (int32_t i = 0; i < stage.setting_count; ++i) {
    const char* key = nullptr;
    const char* value = nullptr;
    stage.setting(i, &key, &value);
    if (key && value) ApplyStageSetting(key, value);
  }
  FinishStageCells();
  scene = kScenePlay;
}

void LoadStage() {
  FinishImageLoads();       // every sheet decoded before play: no decoding or allocation during it
  FlushScriptLogRepeats();  // each stage starts with a fresh line limit per script command
  ResetStageCells();
  ReloadScriptsForDebug();
  char base[kStagePathSize];
  int image = OpenStageMap(base, sizeof base);
  if (image <= 0) {
    scene = kSceneQuit;
    return;
  }
  ReadMapLayers(image, base);
  char path[kStagePathSize];
  PrintTo(path, sizeof path, "%s.myc", base);
  PlaceStageCharacters(path, image);
  PrintTo(path, sizeof path, "%s.mys", base);
  ApplyStageSettingsFile(path);
  FreePixelImage(image);
  FinishStageCells();
  scene = kScenePlay;
}
