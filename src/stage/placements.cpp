// The placement file of a stage: one character per line, created in file order with script 0
// of its kind running, at the tile the line names.
#include <cstring>

#include "kit/kit.h"
#include "script/script.h"
#include "stage/stage.h"
#include "world/assets.h"
#include "world/world.h"

// Only kinds that are both listed and compiled can match, so with 5 files listed but 3 kinds
// compiled, the names of files 3 and 4 give -1.
int32_t FindCharacterKind(const char* name) {
  int32_t count = chr_file_count;
  if (count > kChrFileCapacity) count = kChrFileCapacity;
  if (count > CompiledScriptStore.kind_count) count = CompiledScriptStore.kind_count;
  for (int32_t kind = 0; kind < count; ++kind) {
    if (std::strcmp(chr_files[kind], name) == 0) return kind;
  }
  return -1;
}

namespace {

// Blue of the map pixel at a tile; 0 for a tile outside the bitmap.
int32_t MapParamAt(int pixel_image, int32_t col, int32_t row) {
  int w = 0;
  int h = 0;
  GetPixelImageSize(pixel_image, &w, &h);
  // Negative or too-large tile numbers read nothing and give parameter 0.
  if (col < 0 || row < 0 || col >= w || row >= h) return 0;
  int r = 0, g = 0, b = 0, a = 0;
  ReadPixel(pixel_image, col, row, &r, &g, &b, &a);
  return b;
}

void LogPlacement(const char* what, const char* line) {
  char message[kStageWhereSize + kStageLineSize + 96];
  PrintTo(message, sizeof message, "%s: placement line \"%s\": %s", StageLineWhere(), line, what);
  AppendErrorLog(message);
}

// `original` is logged rather than `name` because tokenizing has already cut the line up in place.
void StartKindScript(Character& ch, const char* name, const char* original) {
  int32_t kind = FindCharacterKind(name);
  if (kind < 0) {
    LogPlacement("no character kind has this name; the character runs no script", original);
  } else if (ch.task_block < 0) {
    LogPlacement("no free task block; the character runs no script", original);
  } else {
    StartTaskInFreeSlot(ch.task_block, kind, 0);
  }
}

}  // namespace

bool PlaceCharacterLine(char* line, int pixel_image) {
  int32_t col = 0, row = 0;
  const int32_t c = PlaceCharacterLineAt(line, &col, &row);
  if (c < 0) return false;
  characters[c].map_param = MapParamAt(pixel_image, col, row);
  return true;
}

int32_t PlaceCharacterLineAt(char* line, int32_t* col_out, int32_t* row_out) {
  // The copy is taken before NextStageToken writes terminators into `line`, and the line end is
  // stripped so the log shows the line as written.
  char original[kStageLineSize];
  PrintTo(original, sizeof original, "%s", line);
  original[std::strcspn(original, "\r\n")] = '\0';
  int32_t c = CreateCharacter();
  // A full table creates nothing, and the caller counts the line as skipped.
  if (c < 0) return -1;
  Character& ch = characters[c];
  ch.task_block = AllocTaskBlock();
  char* cursor = line;
  const char* name = NextStageToken(&cursor);
  if (name) StartKindScript(ch, name, original);
  int32_t col = 0;
  int32_t row = 0;
  // A column puts x at the tile's horizontal centre and a row puts y on the tile's top edge; a row
  // is read only after a column, and missing tokens report tile 0.
  if (const char* token = NextStageToken(&cursor)) {
    col = StageTokenInt(token);
    ch.pos_x = static_cast<float>(col * kTileSize + kTileSize / 2);
    if (const char* row_token = NextStageToken(&cursor)) {
      row = StageTokenInt(row_token);
      ch.pos_y = static_cast<float>(row * kTileSize);
    }
  }
  *col_out = col;
  *row_out = row;
  return c;
}

void PlaceStageCharacters(const char* path, int pixel_image) {
  FILE* file = OpenFile(path, "r");
  if (!file) {
    char message[kStagePathSize + 64];
    PrintTo(message, sizeof message, "%s is missing; the stage has no characters", path);
    AppendErrorLog(message);
    return;
  }
  char line[kStageLineSize];
  int skipped = 0;
  // The comma operator notes each line number before the read, so placement log lines name the
  // line being placed.
  for (int number = 1; NoteStageLine(path, number), ReadStageLine(file, line, path); ++number) {
    if (!PlaceCharacterLine(line, pixel_image)) ++skipped;
  }
  std::fclose(file);
  // Once the table is full, every later line fails too, so this reports the total at the end.
  if (skipped > 0) {
    char message[kStagePathSize + 96];
    PrintTo(message, sizeof message, "%s: the character table is full; %d placement lines skipped",
            path, skipped);
    AppendErrorLog(message);
  }
}
