// A built stage's goal checked for reach: the kinds of the compiled store sorted into heroine
// starts, goals and block characters, the stage's map and placements read as the loader reads
// them, and the static reachability check asked with them.
#include "stage/stage_reach.h"

#include <cstring>

#include "kit/kit.h"
#include "script/script.h"
#include "script/source_map.h"
#include "stage/stage.h"
#include "world/world.h"

namespace {

constexpr int32_t kDefaultTravel = 4;  // a platform's travel in tiles when its blue value is 0

struct KindFacts {
  bool goal[kMaxKinds];
  bool start[kMaxKinds];
  bool block[kMaxKinds];
  bool uses[kMaxKinds][kMaxKinds];
};
KindFacts facts;

int32_t map_cells[kMapMax * kMapMax];
ReachGoal goals[kMaxCharacters];
ReachRect bridges[kMaxCharacters];

bool Literal(const ScriptCommand& c, int arg, int32_t* value) {
  if (c.args[arg].kind != 1) return false;
  *value = c.args[arg].value;
  return true;
}

void NoteUse(int32_t kind, const ScriptCommand& cmd, int arg) {
  int32_t other = 0;
  if (Literal(cmd, arg, &other) && other >= 0 && other < kMaxKinds) facts.uses[kind][other] = true;
}

void ScanCommand(int32_t kind, const ScriptCommand& cmd) {
  int32_t bits = 0;
  if (cmd.handler == PFSF_S_RegisterPlayer) facts.start[kind] = true;
  if (cmd.handler == PFSF_S_StageClear || cmd.handler == PFSF_S_WorldClear ||
      cmd.handler == PFSF_S_GameClear)
    facts.goal[kind] = true;
  if (cmd.handler == PFSF_S_AddAttribute && Literal(cmd, 0, &bits) && (bits & BlockCharacter))
    facts.block[kind] = true;
  if (cmd.handler == PFSF_S_CreateChar) NoteUse(kind, cmd, 0);
  if (cmd.handler == PFSF_S_CreateShot) NoteUse(kind, cmd, 12);
  if (cmd.handler == PFSF_S_StartCharTask) NoteUse(kind, cmd, 1);
}

// A kind ends the stage (or registers the heroine) when it or a kind it makes or starts does.
void Spread(bool (&fact)[kMaxKinds]) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int32_t k = 0; k < kMaxKinds; ++k)
      for (int32_t o = 0; o < kMaxKinds && !fact[k]; ++o)
        if (facts.uses[k][o] && fact[o]) fact[k] = changed = true;
  }
}

// Read afresh on every question (a scan of the store takes well under a millisecond), so a
// recompiled store is never answered from old facts.
void ReadKindFacts() {
  const int32_t count = CompiledScriptStore.command_count;
  std::memset(&facts, 0, sizeof facts);
  for (int32_t c = 0; c < count && c < kMaxCommands; ++c) {
    const int32_t kind = command_source_kind[c];
    if (kind >= 0 && kind < kMaxKinds) ScanCommand(kind, CompiledScriptStore.commands[c]);
  }
  Spread(facts.goal);
  Spread(facts.start);
}

bool ReadMap(int image, int32_t* w, int32_t* h) {
  int iw = 0, ih = 0;
  GetPixelImageSize(image, &iw, &ih);
  *w = iw > kMapMax ? kMapMax : iw;
  *h = ih > kMapMax ? kMapMax : ih;
  if (*w <= 0 || *h <= 0) return false;
  for (int32_t y = 0; y < *h; ++y)
    for (int32_t x = 0; x < *w; ++x) {
      int r = 0, g = 0, b = 0, a = 0;
      ReadPixel(image, x, y, &r, &g, &b, &a);
      map_cells[y * kMapMax + x] = r;
    }
  return true;
}

int32_t BlueAt(int image, int32_t w, int32_t h, int32_t col, int32_t row) {
  if (col < 0 || row < 0 || col >= w || row >= h) return 0;
  int r = 0, g = 0, b = 0, a = 0;
  ReadPixel(image, col, row, &r, &g, &b, &a);
  return b;
}

// One placement line: the heroine's start, a goal or a bridge.
void ReadPlacement(char* text, int32_t line, int image, int32_t w, int32_t h, ReachQuery& q,
                   StageReach* out) {
  char* cursor = text;
  const char* name = NextStageToken(&cursor);
  if (name == nullptr) return;
  const int32_t kind = FindCharacterKind(name);
  if (kind < 0) return;
  const char* col_token = NextStageToken(&cursor);
  const char* row_token = col_token ? NextStageToken(&cursor) : nullptr;
  const int32_t col = col_token ? StageTokenInt(col_token) : 0;
  const int32_t row = row_token ? StageTokenInt(row_token) : 0;
  if (facts.start[kind]) {
    if (out->start_line == 0) out->start_line = line, q.start_col = col, q.start_row = row;
  } else if (facts.goal[kind]) {
    if (out->goal_line == 0) out->goal_line = line;
    goals[q.goal_count++] = ReachGoal{col, row};
  }
  if (facts.block[kind])
    bridges[q.bridge_count++] = ReachBridgeOf(col, row, BlueAt(image, w, h, col, row));
}

}  // namespace

ReachRect ReachBridgeOf(int32_t col, int32_t row, int32_t blue) {
  const int32_t travel = blue > 0 ? blue : kDefaultTravel;
  return ReachRect{col - travel - 1, row - travel - 1, col + travel + 1, row + travel + 1};
}

bool KindIsGoal(int32_t kind) {
  ReadKindFacts();
  return kind >= 0 && kind < kMaxKinds && facts.goal[kind];
}

bool KindIsHeroineStart(int32_t kind) {
  ReadKindFacts();
  return kind >= 0 && kind < kMaxKinds && facts.start[kind];
}

bool KindIsBlockCharacter(int32_t kind) {
  ReadKindFacts();
  return kind >= 0 && kind < kMaxKinds && facts.block[kind];
}

StageReachResult CheckStageReach(const char* base, int32_t heroine, StageReach* out) {
  *out = StageReach{};
  ReadKindFacts();
  char path[kStagePathSize];
  PrintTo(path, sizeof path, "%s.bmp", base);
  const int image = LoadPixelImage(path);
  if (image <= 0) return kStageNotChecked;
  int32_t w = 0, h = 0;
  ReachQuery q;
  if (!ReadMap(image, &w, &h)) {
    FreePixelImage(image);
    return kStageNotChecked;
  }
  PrintTo(path, sizeof path, "%s.myc", base);
  FILE* file = OpenFile(path, "r");
  char text[kStageLineSize];
  bool cut = false;
  for (int32_t line = 1; file && line <= kMaxCharacters && ReadStageLineCut(file, text, &cut);
       ++line)
    ReadPlacement(text, line, image, w, h, q, out);
  if (file) std::fclose(file);
  FreePixelImage(image);
  out->goal_count = q.goal_count;
  out->bridge_count = q.bridge_count;
  if (out->start_line == 0 || q.goal_count == 0) return kStageNotChecked;
  q.map = ReachMap{map_cells, w, h, kMapMax};
  q.goals = goals;
  q.bridges = bridges;
  q.heroine = heroine;
  if (CheckReach(q, &out->answer)) return kStageReachable;
  // A start inside a block is for the stage checks to judge; the search cannot begin there.
  return out->answer.why == kReachBadStart ? kStageNotChecked : kStageUnreachable;
}
