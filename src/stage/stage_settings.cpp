// The settings file of a stage: music, background images, scroll factors and background colour,
// one "key value" line each, applied through a table of keys.
#include <cstdlib>
#include <cstring>

#include "kit/kit.h"
#include "music/music.h"
#include "stage/stage.h"
#include "world/world.h"

// Music goes through this table of four calls rather than through the player directly, so the
// whole set can be replaced at once; check may be null, and ApplyMusic tests it before use.
StageMusicCalls stage_music = {MVStopMusic, MVLoadMusic, MVPlayMusic, MVCheckMusic};

namespace {

// "引継ぎ" (carry over) and "無し" (none) in CP932.
constexpr const char kMusicCarryOver[] = "\x88\xf8\x8c\x70\x82\xac";
// Both keywords are matched with strcmp byte for byte, so a settings file must hold them in
// exactly this encoding to be read as keywords rather than file names.
constexpr const char kMusicNone[] = "\x96\xb3\x82\xb5";

// The line is reported through StageLineWhere, so this relies on NoteStageLine having been called
// for the line being applied, as ApplyStageSettingsFile does.
void LogRefused(const char* key, const char* value) {
  char message[kStageWhereSize + kStageLineSize + 96];
  PrintTo(message, sizeof message, "%s: stage setting %s \"%s\" refused: not a plain file name",
          StageLineWhere(), key, value);
  AppendErrorLog(message);
}

struct StageSettingRow;
using StageSettingHandler = void (*)(const StageSettingRow& row, const char* value);

// Each handler uses at most one cell: images and colours write int_cell, scroll factors write
// float_cell, and music uses neither.
struct StageSettingRow {
  const char* key;
  StageSettingHandler apply;
  int32_t* int_cell;  // image handle or colour channel
  float* float_cell;  // scroll factor
};

void ApplyMusic(const StageSettingRow& row, const char* value) {
  if (std::strcmp(value, kMusicCarryOver) == 0) return;
  if (std::strcmp(value, kMusicNone) == 0) {
    stage_music.stop();
    return;
  }
  if (!IsPlainFileName(value)) return LogRefused(row.key, value);
  char path[kStagePathSize];
  PrintTo(path, sizeof path, "data/bgm/%s", value);
  stage_music.stop();
  int result = stage_music.load(path);
  // Without a music device (told once at start-up) the file is still checked, so a broken
  // file is reported in every run and a good one never is.
  if (result == MV_ERR_NOT_OPEN && stage_music.check) result = stage_music.check(path);
  // Only codes at or above MV_ERR_FILE_BAD_PATH are logged, and play runs afterwards whatever the
  // load returned.
  if (result >= MV_ERR_FILE_BAD_PATH) {
    char message[kStageWhereSize + kStagePathSize + 96];
    PrintTo(message, sizeof message, "%s: music %s could not be loaded: %s", StageLineWhere(), path,
            MVResultText(result));
    AppendErrorLog(message);
  }
  stage_music.play();
}

void ApplyBackImage(const StageSettingRow& row, const char* value) {
  if (!IsPlainFileName(value)) return LogRefused(row.key, value);
  char path[kStagePathSize];
  PrintTo(path, sizeof path, "data/back/%s", value);
  *row.int_cell = LoadImage(path, 0);
  // BACK and BACK2 both write this text, so it ends up holding the path of whichever of the two
  // came later in the file.
  PrintTo(back_path_text, sizeof back_path_text, "%s", path);
}

// The value is a whole percentage: "50" gives 0.5, and "12.5" gives 0.12, because StageTokenInt
// stops reading at the '.' and returns 12.
void ApplyScrollFactor(const StageSettingRow& row, const char* value) {
  *row.float_cell = static_cast<float>(StageTokenInt(value)) / 100.0f;
}

void ApplyColour(const StageSettingRow& row, const char* value) {
  *row.int_cell = StageTokenInt(value);
}

const StageSettingRow kStageSettings[] = {
    {"BGM", ApplyMusic, nullptr, nullptr},
    {"BACK", ApplyBackImage, &back_image, nullptr},
    {"BACK2", ApplyBackImage, &back2_image, nullptr},
    {"BGSCSX", ApplyScrollFactor, nullptr, &back_scroll_x},
    {"BGSCSY", ApplyScrollFactor, nullptr, &back_scroll_y},
    {"BGSCSX2", ApplyScrollFactor, nullptr, &back2_scroll_x},
    {"BGSCSY2", ApplyScrollFactor, nullptr, &back2_scroll_y},
    {"BGC_R", ApplyColour, &bg_color_r, nullptr},
    {"BGC_G", ApplyColour, &bg_color_g, nullptr},
    {"BGC_B", ApplyColour, &bg_color_b, nullptr},
};

bool IsCp932LeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc);
}

}  // namespace

// Refuses an empty name, any "..", and any '/' or '\'. After a lead byte the trail byte is
// skipped, so a two-byte character whose second byte is 0x5c passes. A lead byte at the very end
// is checked as an ordinary byte.
bool IsPlainFileName(const char* name) {
  if (name[0] == '\0' || std::strstr(name, "..")) return false;
  for (const char* p = name; *p != '\0'; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (IsCp932LeadByte(c) && p[1] != '\0') {
      ++p;  // the second byte of a double-byte character may be 0x5c without being a '\'
      continue;
    }
    if (c == '/' || c == '\\') return false;
  }
  return true;
}

StageSettingValue StageSettingValueOf(const char* key) {
  for (const StageSettingRow& row : kStageSettings) {
    if (std::strcmp(row.key, key) != 0) continue;
    if (row.apply == ApplyMusic) return kSettingMusic;
    return row.apply == ApplyBackImage ? kSettingImage : kSettingNumber;
  }
  return kSettingUnknown;
}

bool IsMusicKeyword(const char* value) {
  return std::strcmp(value, kMusicCarryOver) == 0 || std::strcmp(value, kMusicNone) == 0;
}

// A key not in the table is ignored without a message; the first row with an equal, case-sensitive
// key is applied.
void ApplyStageSetting(const char* key, const char* value) {
  for (const StageSettingRow& row : kStageSettings) {
    if (std::strcmp(row.key, key) == 0) return row.apply(row, value);
  }
}

void ApplyStageSettingsFile(const char* path) {
  FILE* file = OpenFile(path, "r");
  if (!file) {
    char message[kStagePathSize + 64];
    PrintTo(message, sizeof message, "%s is missing; the stage keeps the previous settings", path);
    AppendErrorLog(message);
    return;
  }
  char line[kStageLineSize];
  // The comma operator notes the line before each read, so both a cut-line message from
  // ReadStageLine and a refused setting name this line. A line with a key but no value is skipped.
  for (int number = 1; NoteStageLine(path, number), ReadStageLine(file, line, path); ++number) {
    char* cursor = line;
    const char* key = NextStageToken(&cursor);
    const char* value = key ? NextStageToken(&cursor) : nullptr;
    if (value) ApplyStageSetting(key, value);
  }
  std::fclose(file);
}
