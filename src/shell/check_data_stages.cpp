// The data checker's stages: the chain of stage maps from 0_0, and for every stage W_S its map,
// its placement file (kinds, tiles, cut lines, the table's size) and its settings file (keys,
// numbers, music and background files), read with the loader's own line and token readers;
// then whether anything placed ends the stage and registers the heroine. Lines of built stage
// files also name the line of content/stage/*.stage they came from, where the source is present.
#include <cstdlib>
#include <cstring>

#include "kit/kit.h"
#include "script/script.h"
#include "shell/check_data.h"
#include "stage/stage.h"
#include "world/world.h"

namespace {

constexpr int kMaxWorlds = 100;
constexpr int kMaxStagesPerWorld = 100;

bool stage_present[kMaxWorlds][kMaxStagesPerWorld];

// What one stage's files told the checks that follow them.
struct StageFacts {
  int map_w = -1;  // -1: no readable map
  int map_h = -1;
  bool placements_read = false;
  bool placed[kMaxKinds] = {};
};

// "W_S" followed by `suffix`, with W and S plain decimal numbers as the loader writes them.
bool ParseStageName(const char* name, const char* suffix, int* world, int* stage) {
  int numbers[2] = {0, 0};
  const char* p = name;
  for (int i = 0; i < 2; ++i) {
    const char* start = p;
    while (*p >= '0' && *p <= '9' && p - start < 4) numbers[i] = numbers[i] * 10 + (*p++ - '0');
    if (p == start || (*start == '0' && p - start > 1)) return false;
    if (i == 0 && *p++ != '_') return false;
  }
  if (std::strcmp(p, suffix) != 0) return false;
  *world = numbers[0];
  *stage = numbers[1];
  return true;
}

void NoteStageMap(const char* name, void*) {
  int world = 0, stage = 0;
  char path[kStagePathSize];
  PrintTo(path, sizeof path, "data/stage/%s", name);
  if (!ParseStageName(name, ".bmp", &world, &stage)) {
    ReportDataWarning(path, 0, "never loaded: stage maps are named W_S.bmp (0_0.bmp, 0_1.bmp ...)");
  } else if (world >= kMaxWorlds || stage >= kMaxStagesPerWorld) {
    ReportDataWarning(path, 0, "not checked: worlds and stages past 99 are not followed");
  } else {
    stage_present[world][stage] = true;
  }
}

// A placement or settings file without a map beside it is never read.
void NoteStageText(const char* name, void* suffix) {
  int world = 0, stage = 0;
  if (!ParseStageName(name, static_cast<const char*>(suffix), &world, &stage)) return;
  if (world < kMaxWorlds && stage < kMaxStagesPerWorld && stage_present[world][stage]) return;
  char path[kStagePathSize];
  PrintTo(path, sizeof path, "data/stage/%s", name);
  ReportDataWarning(path, 0, "never read: there is no map %d_%d.bmp beside it", world, stage);
}

bool WorldHasStages(int world) {
  for (bool present : stage_present[world]) {
    if (present) return true;
  }
  return false;
}

// A game starts at 0_0; a stage clear goes to the next number, and past the last one to stage 0
// of the next world, so a world's stages must be numbered from 0 without gaps.
void CheckStageChain() {
  if (!stage_present[0][0]) {
    ReportDataProblem("data/stage/0_0.bmp", 0, "missing; every game starts at stage 0_0");
  }
  for (int w = 0; w < kMaxWorlds; ++w) {
    if (!WorldHasStages(w)) continue;
    if (w > 0 && !WorldHasStages(w - 1)) {
      ReportDataProblem("data/stage", 0,
                        "world %d has no stages, so playing through never reaches world %d", w - 1,
                        w);
    }
    for (int s = 1; s < kMaxStagesPerWorld; ++s) {
      if (!stage_present[w][s] || stage_present[w][s - 1]) continue;
      char path[kStagePathSize];
      FormatStagePath(path, sizeof path, w, s, ".bmp");
      ReportDataProblem(path, 0, "stage %d_%d is missing, so this stage is never reached", w,
                        s - 1);
    }
  }
}

bool StartsWithNumber(const char* token) {
  const char* p = token;
  if (*p == '+' || *p == '-') ++p;
  return *p >= '0' && *p <= '9';
}

// A column or row token; false after a problem (the game then reads 0).
// `where` names the line (FormatStageWhere).
bool TileNumber(const char* where, const char* token, const char* what, int32_t* out) {
  *out = 0;
  if (token == nullptr) {
    ReportDataWarning(where, 0, "no %s; the character is placed at %s 0", what, what);
    return false;
  }
  if (!StartsWithNumber(token)) {
    ReportDataProblem(where, 0, "%s \"%s\" is not a number; the game reads 0", what, token);
    return false;
  }
  *out = StageTokenInt(token);
  return true;
}

void CheckPlacedKind(const char* where, const char* name, StageFacts& facts) {
  const int32_t kind = FindCharacterKind(name);
  if (kind < 0) {
    ReportDataProblem(where, 0, "unknown character kind \"%s\": data/chr has no file of this name",
                      name);
  } else if (!KindHasScript(kind, 0)) {
    ReportDataProblem(where, 0, "%s has no \"#script 0\", which a placed character runs first",
                      name);
  } else {
    facts.placed[kind] = true;
  }
}

void CheckPlacementLine(const char* where, char* text, StageFacts& facts) {
  char* cursor = text;
  const char* name = NextStageToken(&cursor);
  if (name == nullptr) {
    ReportDataWarning(where, 0,
                      "an empty line still places a character, at (0, 0), running "
                      "no script");
    return;
  }
  CheckPlacedKind(where, name, facts);
  int32_t col = 0, row = 0;
  const bool has_col = TileNumber(where, NextStageToken(&cursor), "column", &col);
  const bool has_row = has_col && TileNumber(where, NextStageToken(&cursor), "row", &row);
  if (has_row && facts.map_w >= 0 &&
      (col < 0 || row < 0 || col >= facts.map_w || row >= facts.map_h)) {
    ReportDataWarning(where, 0, "tile (%d, %d) is outside the %d x %d map", col, row, facts.map_w,
                      facts.map_h);
  }
}

// Reads the stage file <base>.<suffix> line by line as the loader does, reporting the file
// missing (with what that means for the stage) and every line the loader cuts; false when the
// file is missing. Each line is named with the source line it was built from, where known.
template <typename OnLine>
bool CheckStageFileLines(const char* base, const char* suffix, const char* if_missing,
                         OnLine on_line) {
  char path[kStagePathSize];
  PrintTo(path, sizeof path, "%s.%s", base, suffix);
  FILE* file = OpenFile(path, "r");
  if (file == nullptr) {
    ReportDataProblem(path, 0, "missing; %s", if_missing);
    return false;
  }
  char text[kStageLineSize];
  bool cut = false;
  for (int line = 1; ReadStageLineCut(file, text, &cut); ++line) {
    char where[kStageWhereSize];
    FormatStageWhere(where, sizeof where, path, line);
    if (cut) {
      ReportDataProblem(where, 0, "longer than %d bytes; the loader cuts the rest",
                        kStageLineSize - 1);
    }
    on_line(where, line, text);
  }
  std::fclose(file);
  return true;
}

void CheckPlacements(const char* base, StageFacts& facts) {
  facts.placements_read = CheckStageFileLines(
      base, "myc", "the stage would have no characters",
      [&facts](const char* where, int line, char* text) {
        if (line == kMaxCharacters + 1) {
          ReportDataProblem(where, 0,
                            "the character table holds %d; this line and the ones after it are "
                            "skipped",
                            kMaxCharacters);
        }
        CheckPlacementLine(where, text, facts);
      });
}

bool NamesMusicFile(const char* name) {
  const size_t length = std::strlen(name);
  return length > 4 && strcasecmp(name + length - 4, ".mid") == 0;
}

// A music or background file named by a setting: a plain name of a file that exists and reads.
void CheckSettingFile(const char* where, const char* key, const char* value,
                      StageSettingValue what) {
  if (what == kSettingMusic && IsMusicKeyword(value)) return;
  const char* folder = what == kSettingMusic ? "data/bgm" : "data/back";
  if (!IsPlainFileName(value)) {
    ReportDataProblem(where, 0, "%s \"%s\" is refused: not a plain file name in %s", key, value,
                      folder);
    return;
  }
  char file_path[kStagePathSize];
  PrintTo(file_path, sizeof file_path, "%s/%s", folder, value);
  FILE* file = OpenFile(file_path, "rb");
  if (file == nullptr) {
    ReportDataProblem(where, 0, "%s names \"%s\", which is not in %s", key, value, folder);
    return;
  }
  std::fclose(file);
  int w = 0, h = 0;
  if (what == kSettingImage) {
    CheckImageFile(file_path, &w, &h);
  } else if (!NamesMusicFile(value)) {
    CheckMusicFile(file_path);  // files named *.mid are checked with the music folder
  }
}

void CheckSettingLine(const char* where, int, char* text) {
  char* cursor = text;
  const char* key = NextStageToken(&cursor);
  if (key == nullptr) return;
  const char* value = NextStageToken(&cursor);
  const StageSettingValue what = StageSettingValueOf(key);
  if (what == kSettingUnknown) {
    ReportDataProblem(where, 0, "unknown setting \"%s\"; the game ignores the line", key);
  } else if (value == nullptr) {
    ReportDataProblem(where, 0, "%s has no value; the game ignores the line", key);
  } else if (what != kSettingNumber) {
    CheckSettingFile(where, key, value, what);
  } else if (!StartsWithNumber(value)) {
    ReportDataProblem(where, 0, "%s \"%s\" is not a number; the game reads 0", key, value);
  } else if (std::strncmp(key, "BGC_", 4) == 0 &&
             (StageTokenInt(value) < 0 || StageTokenInt(value) > 255)) {
    ReportDataWarning(where, 0, "%s %d is outside the colour range 0..255", key,
                      StageTokenInt(value));
  }
}

void CheckSettings(const char* base) {
  CheckStageFileLines(base, "mys", "the stage would keep the previous stage's settings",
                      CheckSettingLine);
}

// The kinds placed and every kind their scripts create or run, as far as scripts name kinds by
// constants.
void ReachKinds(const StageFacts& facts, bool (&reached)[kMaxKinds]) {
  int32_t queue[kMaxKinds];
  int32_t count = 0;
  for (int32_t k = 0; k < kMaxKinds; ++k) {
    reached[k] = facts.placed[k];
    if (reached[k]) queue[count++] = k;
  }
  for (int32_t i = 0; i < count; ++i) {
    for (int32_t other = 0; other < kMaxKinds; ++other) {
      if (reached[other] || !KindUsesKind(queue[i], other)) continue;
      reached[other] = true;
      queue[count++] = other;
    }
  }
}

void CheckStageGoals(const char* base, const StageFacts& facts) {
  if (!facts.placements_read) return;
  bool reached[kMaxKinds];
  ReachKinds(facts, reached);
  bool ends = false, player = false;
  for (int32_t k = 0; k < kMaxKinds; ++k) {
    ends = ends || (reached[k] && KindEndsStage(k));
    player = player || (reached[k] && KindRegistersPlayer(k));
  }
  char myc[kStagePathSize];
  PrintTo(myc, sizeof myc, "%s.myc", base);
  char path[kStageWhereSize];
  FormatStageWhere(path, sizeof path, myc, 0);
  char words[3][48];
  if (!ends) {
    ReportDataWarning(path, 0,
                      "no goal or boss arena: no script of what is placed here runs \"%s\", "
                      "\"%s\" or \"%s\"",
                      Cp932Text("ステージクリア", words[0], sizeof words[0]),
                      Cp932Text("ワールドクリア", words[1], sizeof words[1]),
                      Cp932Text("ゲームクリア", words[2], sizeof words[2]));
  }
  if (!player) {
    ReportDataWarning(path, 0, "no heroine start: no script of what is placed here runs \"%s\"",
                      Cp932Text("プレイヤー登録", words[0], sizeof words[0]));
  }
}

void CheckStage(int world, int stage) {
  char base[kStagePathSize];
  FormatStagePath(base, sizeof base, world, stage, "");
  char path[kStagePathSize];
  PrintTo(path, sizeof path, "%s.bmp", base);
  char where[kStageWhereSize];
  FormatStageWhere(where, sizeof where, path, 0);
  StageFacts facts;
  const int image = LoadPixelImage(path);
  if (image <= 0) {
    ReportDataProblem(where, 0,
                      "cannot be read as a map: the game reads PNG or BMP files of up to "
                      "4096 pixels a side");
  } else {
    GetPixelImageSize(image, &facts.map_w, &facts.map_h);
    FreePixelImage(image);
    if (facts.map_w > kMapMax || facts.map_h > kMapMax) {
      ReportDataProblem(where, 0, "the map is %d x %d tiles; only %d x %d fit and the rest is cut",
                        facts.map_w, facts.map_h, kMapMax, kMapMax);
    }
  }
  CheckPlacements(base, facts);
  CheckSettings(base);
  CheckStageGoals(base, facts);
  ++data_check_counts.stages;
}

}  // namespace

void CheckDataStages() {
  std::memset(stage_present, 0, sizeof stage_present);
  ListFolder("./data/stage/*.bmp", NoteStageMap, nullptr);
  ListFolder("./data/stage/*.myc", NoteStageText, const_cast<char*>(".myc"));
  ListFolder("./data/stage/*.mys", NoteStageText, const_cast<char*>(".mys"));
  CheckStageChain();
  for (int w = 0; w < kMaxWorlds; ++w) {
    for (int s = 0; s < kMaxStagesPerWorld; ++s) {
      if (stage_present[w][s]) CheckStage(w, s);
    }
  }
}
