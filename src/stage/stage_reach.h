// Whether a built stage's goal can be reached, from its files and the compiled scripts: the
// static reachability check (world/reach.h) asked with the stage's own map, start, goals and
// moving platforms.
//
// How to call it (the compiled store must hold the stage's kinds, as after a game start or the
// data checker's compilation; it reads nothing of the running world and changes nothing):
//   StageReach r;
//   if (CheckStageReach("data/stage/1_1", kReachMina, &r) == kStageUnreachable) {
//     char text[256];
//     DescribeReach(r.answer, text, sizeof text);  // the column and row where reach stops
//     ... report it at r.goal_line of data/stage/1_1.myc ...
//   }
// What the placements mean to it:
// - the start: the first placement whose kind (or a kind its scripts create or start) runs
//   "プレイヤー登録" (register as player);
// - the goals: every other placement whose kind, or a kind it creates or starts, ends the stage
//   ("ステージクリア", "ワールドクリア", "ゲームクリア"): the goal post, a boss;
// - bridges: placements whose kind adds the block-character attribute; each spans its blue value
//   in tiles (4 when 0) to every side of its tile, which covers a ferry's, a lift's and a
//   crumbling ledge's travel.
// A stage editor with a map in memory calls CheckReach itself, with goals and bridges from
// ReachBridgeOf and the same rules.
#pragma once

#include <cstdint>

#include "world/reach.h"

enum StageReachResult {
  kStageReachable,
  kStageUnreachable,
  kStageNotChecked,  // no readable map, no heroine start or no goal: nothing to say
};

struct StageReach {
  int32_t start_line = 0;  // 1-based line of the heroine's placement; 0 = none
  int32_t goal_line = 0;   // line of the first goal's placement; 0 = none
  int32_t goal_count = 0;
  int32_t bridge_count = 0;
  ReachAnswer answer;
};

// Checks the stage whose files are <base>.bmp and <base>.myc (base as FormatStagePath makes it).
StageReachResult CheckStageReach(const char* base, int32_t heroine, StageReach* out);

// The tiles a block character placed at (col, row) with the map's blue value `blue` may carry
// the heroine over.
ReachRect ReachBridgeOf(int32_t col, int32_t row, int32_t blue);

// Per kind of the compiled store, from literal arguments of its commands and of the kinds it
// creates or starts: true when it ends the stage, registers a player, or is a block character.
bool KindIsGoal(int32_t kind);
bool KindIsHeroineStart(int32_t kind);
bool KindIsBlockCharacter(int32_t kind);
