// The edited stage: reading it from the source text, the data files or as a new map, handing
// it to the world for drawing and play, and turning it into the three files' content.
#include <cstring>

#include "editor/editor_internal.h"
#include "kit/kit.h"
#include "stage/stage.h"

// Reads the stage being edited into the fixed-size ed_stage arrays. It tries the content folder's
// source text first, then the data folder's .bmp map with its .myc placement and .mys settings
// files, and otherwise builds a new bordered map. EdLoadStage must run first, since it sets the
// paths in ed_files and fills ed_stage. EdPushToWorld then hands the red and green tile channels
// and the settings to the world, and EdToStageData turns ed_stage back into StageData with each
// entry's origin for saving. Placements and settings past their array capacities are dropped
// without a message.
EdStage ed_stage;
EdFiles ed_files;

namespace {

// Copies at most size - 1 bytes and always terminates, so a longer input is cut rather than run
// past the field; size must be at least 1.
void CopyName(char* out, int size, const char* in) {
  std::strncpy(out, in, static_cast<size_t>(size) - 1);
  out[size - 1] = '\0';
}

// Zeros the whole kEdSide by kEdSide square, not just width by height, so tiles outside the map
// read as empty if the map later grows.
void ClearStage(int32_t width, int32_t height) {
  std::memset(ed_stage.tiles, 0, sizeof ed_stage.tiles);
  ed_stage.width = width;
  ed_stage.height = height;
  ed_stage.place_count = 0;
  ed_stage.setting_count = 0;
}

// origin is the index of the source text's place line, or -1 for one that came from no line.
void AddPlace(const char* kind, int32_t col, int32_t row, int32_t origin) {
  if (ed_stage.place_count >= kMaxCharacters) return;
  EdPlace& p = ed_stage.places[ed_stage.place_count++];
  CopyName(p.kind, kEdNameSize, kind);
  p.col = col;
  p.row = row;
  p.origin = origin;
}

// The key is cut to 15 bytes by CopyName since EdSetting::key holds 16.
void AddSetting(const char* key, const char* value, int32_t origin) {
  if (ed_stage.setting_count >= kEdMaxSettings) return;
  EdSetting& s = ed_stage.settings[ed_stage.setting_count++];
  CopyName(s.key, sizeof s.key, key);
  CopyName(s.value, kEdNameSize, value);
  s.origin = origin;
}

// A new stage: solid borders of block cell 1, the stage-start event and the heroine.
void MakeNewStage() {
  // Tiles sit at row * kEdSide + col, so the top row starts at 0 and the bottom row of the 60 by
  // 20 map at 19 * kEdSide; only the red channel (block cell) is set.
  ClearStage(kEdNewWidth, kEdNewHeight);
  for (int32_t x = 0; x < kEdNewWidth; ++x) {
    ed_stage.tiles[x].red = 1;
    ed_stage.tiles[(kEdNewHeight - 1) * kEdSide + x].red = 1;
  }
  for (int32_t y = 0; y < kEdNewHeight; ++y) {
    ed_stage.tiles[y * kEdSide].red = 1;
    ed_stage.tiles[y * kEdSide + kEdNewWidth - 1].red = 1;
  }
  AddPlace("ev_stage_start.rsc", 1, 1, -1);
  AddPlace("player.rsc", 3, kEdNewHeight - 3, -1);
}

// Appends in 4096-byte chunks; a read error ends the loop like end of file and still returns true.
bool ReadTextFile(const char* path, std::string* out) {
  FILE* f = OpenFile(path, "rb");
  if (!f) return false;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out->append(buffer, n);
  std::fclose(f);
  return true;
}

// The source text, compiled; kinds and values become CP932 like the data files.
bool LoadFromText() {
  std::string text;
  if (!ReadTextFile(ed_files.text_path, &text)) return false;
  StageData data;
  StageTextError fault;
  // Either failure sets text_ok false, so the source text is not written back and EdLoadStage goes
  // on to the data files.
  if (!ParseStageText(text, &ed_files.text, &fault) ||
      !CompileStageText(ed_files.text, &data, &fault)) {
    char message[512];
    PrintTo(message, sizeof message, "%s:%d:%d: %s; the data files are edited, the text is kept",
            ed_files.text_path, fault.line, fault.column, fault.what.c_str());
    EdMessage(message, true);
    ed_files.text_ok = false;
    return false;
  }
  ClearStage(data.width, data.height);
  for (int32_t y = 0; y < data.height; ++y)
    for (int32_t x = 0; x < data.width; ++x) {
      const size_t at = data.At(x, y);
      ed_stage.tiles[y * kEdSide + x] = EdTile{data.red[at], data.green[at], data.blue[at]};
    }
  // Placements whose index is below the number of the text's own place lines take that index as
  // origin; later ones get -1.
  const int32_t explicit_places = static_cast<int32_t>(ed_files.text.places.size());
  char name[kEdNameSize];
  for (size_t i = 0; i < data.places.size(); ++i) {
    Utf8ToCp932(data.places[i].kind.c_str(), name, sizeof name);
    const int32_t origin = static_cast<int32_t>(i) < explicit_places ? static_cast<int32_t>(i) : -1;
    AddPlace(name, data.places[i].col, data.places[i].row, origin);
  }
  for (size_t i = 0; i < data.settings.size(); ++i) {
    Utf8ToCp932(data.settings[i].value.c_str(), name, sizeof name);
    // Each setting's origin is simply its index in the compiled list.
    AddSetting(data.settings[i].key.c_str(), name, static_cast<int32_t>(i));
  }
  return true;
}

bool LoadMap(const char* path) {
  const int image = LoadPixelImage(path);
  // A handle of 0 or less means the image could not be loaded.
  if (image <= 0) return false;
  int w = 0, h = 0;
  GetPixelImageSize(image, &w, &h);
  // Width and height are clamped to 1..kEdSide, so an empty image still gives a 1 by 1 map and
  // pixels past kEdSide are ignored.
  ClearStage(w < 1 ? 1 : (w > kEdSide ? kEdSide : w), h < 1 ? 1 : (h > kEdSide ? kEdSide : h));
  for (int32_t y = 0; y < ed_stage.height; ++y)
    for (int32_t x = 0; x < ed_stage.width; ++x) {
      int r = 0, g = 0, b = 0, a = 0;
      ReadPixel(image, x, y, &r, &g, &b, &a);
      // Red becomes the block cell, green the scenery cell (as EdPushToWorld reads them) and blue
      // the blue value.
      ed_stage.tiles[y * kEdSide + x] =
          EdTile{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
    }
  FreePixelImage(image);
  return true;
}

// Each line of a placement or settings file, split into its first three tokens.
void ReadTokenLines(const char* path, bool places) {
  FILE* f = OpenFile(path, "r");
  // A missing file adds nothing and is not an error.
  if (!f) return;
  char line[kStageLineSize];
  bool cut = false;
  while (ReadStageLineCut(f, line, &cut)) {
    char* cursor = line;
    const char* a = NextStageToken(&cursor);
    // Each token is read only while the previous one exists.
    const char* b = a ? NextStageToken(&cursor) : nullptr;
    const char* c = b ? NextStageToken(&cursor) : nullptr;
    if (!a) continue;
    // A placement missing its column or row gets 0 there; a settings line with a key but no value
    // is skipped.
    if (places)
      AddPlace(a, b ? StageTokenInt(b) : 0, c ? StageTokenInt(c) : 0, -1);
    else if (b)
      AddSetting(a, b, -1);
  }
  std::fclose(f);
}

bool LoadFromData() {
  char path[kEdPathSize + 8];
  PrintTo(path, sizeof path, "%s.bmp", ed_files.data_base);
  // Only the .bmp is required; a missing .myc or .mys leaves no placements or no settings.
  if (!LoadMap(path)) return false;
  PrintTo(path, sizeof path, "%s.myc", ed_files.data_base);
  ReadTokenLines(path, true);
  PrintTo(path, sizeof path, "%s.mys", ed_files.data_base);
  ReadTokenLines(path, false);
  return true;
}

bool FolderExists(const char* path) {
  char probe[kEdPathSize + 8];
  // The folder is taken to exist when "<path>/." can be opened for reading.
  PrintTo(probe, sizeof probe, "%s/.", path);
  FILE* f = OpenFile(probe, "r");
  if (f) std::fclose(f);
  return f != nullptr;
}

// The developer's checkout: a content folder with a stage folder, here or up to two folders
// up from the game's folder (the game runs in build/game).
void FindTextPath() {
  // The first candidate with a stage folder wins, so one in the working folder shadows those
  // further up.
  static const char* const kCandidates[] = {"content", "../content", "../../content"};
  // Left empty when nothing is found, which EdLoadStage reads as having no source text.
  ed_files.text_path[0] = '\0';
  for (const char* folder : kCandidates) {
    char stage_folder[kEdPathSize];
    PrintTo(stage_folder, sizeof stage_folder, "%s/stage", folder);
    if (!FolderExists(stage_folder)) continue;
    PrintTo(ed_files.text_path, sizeof ed_files.text_path, "%s/%s.stage", stage_folder,
            ed_files.name);
    return;
  }
}

}  // namespace

void EdLoadStage() {
  PrintTo(ed_files.data_base, sizeof ed_files.data_base, "data/stage/%s", ed_files.name);
  FindTextPath();
  // Reset so an absent or failed read does not keep the previous stage's text.
  ed_files.text = StageText{};
  // True whenever a content folder exists, even if W_S.stage does not: a failed file read returns
  // without clearing it, so a new text file is still written on save.
  ed_files.text_ok = ed_files.text_path[0] != '\0';
  ed_files.dirty = false;
  char message[kEdPathSize + 64];
  if (ed_files.text_ok && LoadFromText()) {
    PrintTo(message, sizeof message, "opened %s", ed_files.text_path);
  } else if (LoadFromData()) {
    PrintTo(message, sizeof message, "opened %s (.bmp, .myc, .mys)", ed_files.data_base);
  } else {
    MakeNewStage();
    // A new stage starts dirty, so leaving it asks for a second Escape.
    ed_files.dirty = true;
    PrintTo(message, sizeof message, "%s is a new stage", ed_files.name);
  }
  // Skipped when a parse error cleared text_ok, so that red error line is not overwritten by the
  // later "opened" line.
  if (ed_files.text_ok || !ed_files.text_path[0]) EdMessage(message);
}

bool EdInMap(int32_t col, int32_t row) {
  return col >= 0 && row >= 0 && col < ed_stage.width && row < ed_stage.height;
}

EdTile EdTileAt(int32_t col, int32_t row) {
  // Anything outside the map reads as the empty tile {0, 0, 0}.
  return EdInMap(col, row) ? ed_stage.tiles[row * kEdSide + col] : EdTile{0, 0, 0};
}

int32_t EdPlaceAt(int32_t col, int32_t row) {
  // Searched from the end, so of two placements on one tile the later one is found.
  for (int32_t i = ed_stage.place_count - 1; i >= 0; --i)
    if (ed_stage.places[i].col == col && ed_stage.places[i].row == row) return i;
  return -1;
}

int32_t EdFindSetting(const char* key) {
  for (int32_t i = 0; i < ed_stage.setting_count; ++i)
    if (std::strcmp(ed_stage.settings[i].key, key) == 0) return i;
  return -1;
}

void EdPushToWorld() {
  map_width = ed_stage.width;
  map_height = ed_stage.height;
  // The whole kMapMax square is written and cells outside the stage are zeroed, so a smaller stage
  // keeps no edges of an earlier map; blue is not copied.
  for (int32_t y = 0; y < kMapMax; ++y)
    for (int32_t x = 0; x < kMapMax; ++x) {
      const bool in = x < ed_stage.width && y < ed_stage.height;
      map_block[y][x] = in ? ed_stage.tiles[y * kEdSide + x].red : 0;
      map_back[y][x] = in ? ed_stage.tiles[y * kEdSide + x].green : 0;
    }
  // The stage's own look, from defaults: settings it does not make are not the last stage's.
  bg_color_r = bg_color_g = bg_color_b = 0;
  back_image = back2_image = -1;
  back_scroll_x = back_scroll_y = back2_scroll_x = back2_scroll_y = 0;
  for (int32_t i = 0; i < ed_stage.setting_count; ++i) {
    const EdSetting& s = ed_stage.settings[i];
    if (StageSettingValueOf(s.key) == kSettingMusic) continue;  // music plays only in play
    ApplyStageSetting(s.key, s.value);
  }
}

void EdToStageData(StageData* data, StageOrigins* origins) {
  *data = StageData{};
  *origins = StageOrigins{};
  data->width = ed_stage.width;
  data->height = ed_stage.height;
  const size_t n = static_cast<size_t>(ed_stage.width) * ed_stage.height;
  data->red.resize(n), data->green.resize(n), data->blue.resize(n);
  for (int32_t y = 0; y < ed_stage.height; ++y)
    for (int32_t x = 0; x < ed_stage.width; ++x) {
      const EdTile& t = ed_stage.tiles[y * kEdSide + x];
      const size_t at = data->At(x, y);
      data->red[at] = t.red, data->green[at] = t.green, data->blue[at] = t.blue;
    }
  // Twice the CP932 size, as UTF-8 can take more bytes per character.
  char utf8[kEdNameSize * 2];
  for (int32_t i = 0; i < ed_stage.place_count; ++i) {
    const EdPlace& p = ed_stage.places[i];
    Cp932ToUtf8(p.kind, utf8, sizeof utf8);
    data->places.push_back(StagePlacement{utf8, p.col, p.row});
    // origins->places and data->places stay parallel, one origin per placement.
    origins->places.push_back(p.origin);
  }
  for (int32_t i = 0; i < ed_stage.setting_count; ++i) {
    const EdSetting& s = ed_stage.settings[i];
    Cp932ToUtf8(s.value, utf8, sizeof utf8);
    data->settings.push_back(StageSetting{s.key, utf8});
    origins->settings.push_back(s.origin);
  }
}
