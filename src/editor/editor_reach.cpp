// "Can it be cleared?" (F9): the static reachability check asked with the edited map in
// memory, the heroine chosen in the editor, the goals and the moving platforms placed. The
// answer comes at once; where reach stops is marked on the map until the next edit.
#include <chrono>

#include "editor/editor_internal.h"
#include "editor/editor_layout.h"
#include "kit/kit.h"
#include "stage/stage.h"
#include "stage/stage_reach.h"

namespace {

ReachGoal goals[kMaxCharacters];
ReachRect bridges[kMaxCharacters];
bool marked = false;
ReachAnswer last;
int32_t marked_steps = -1;  // the undo depth the mark belongs to

}  // namespace

void EdCheckReach() {
  if (EdSearchRunning()) return EdStopSearch();
  ReachQuery q;
  q.map = ReachMap{&map_block[0][0], ed_stage.width, ed_stage.height, kMapMax};
  q.heroine = ed_view.heroine == 1 ? kReachRutile : kReachMina;
  bool have_start = false;
  int32_t goal_count = 0, bridge_count = 0;
  for (int32_t i = 0; i < ed_stage.place_count; ++i) {
    const EdPlace& p = ed_stage.places[i];
    const int32_t kind = FindCharacterKind(p.kind);
    if (kind < 0) continue;
    if (!have_start && KindIsHeroineStart(kind)) {
      have_start = true;
      q.start_col = p.col, q.start_row = p.row;
    } else if (KindIsGoal(kind)) {
      goals[goal_count++] = ReachGoal{p.col, p.row};
    }
    if (KindIsBlockCharacter(kind))
      bridges[bridge_count++] = ReachBridgeOf(p.col, p.row, EdTileAt(p.col, p.row).blue);
  }
  q.goals = goals, q.goal_count = goal_count;
  q.bridges = bridges, q.bridge_count = bridge_count;
  marked = false;
  if (!have_start) return EdMessage("can it be cleared? no heroine start is placed", true);
  if (goal_count == 0)
    return EdMessage("can it be cleared? no goal (goal post or boss) is placed", true);
  const auto t0 = std::chrono::steady_clock::now();
  CheckReach(q, &last);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  char text[384], reason[256];
  if (last.reachable) {
    PrintTo(text, sizeof text,
            "a goal can be reached (static check, %.1f ms); the automatic player searches a run",
            ms);
    EdMessage(text);
    EdStartSearch();
    return;
  }
  DescribeReach(last, reason, sizeof reason);
  PrintTo(text, sizeof text, "cannot be cleared: %s (%.1f ms)", reason, ms);
  EdMessage(text, true);
  marked = true;
  marked_steps = EdUndoSteps();
}

void EdDrawReachMark() {
  if (!marked) return;
  if (EdUndoSteps() != marked_steps) {  // the map changed: the answer is old
    marked = false;
    return;
  }
  const unsigned red = MakeColor(255, 40, 40);
  const int x = last.stop_col * kTileSize - ed_view.cam_x,
            y = last.stop_row * kTileSize - ed_view.cam_y;
  for (int k = 0; k < 3; ++k)
    DrawRectangle(x - k, y - k, x + kTileSize + k, y + kTileSize + k, red, 0);
  DrawTextF(x, y - 18, red, "reach stops here");
  if (last.at_col >= 0 && last.size > 0) {
    const int ax = last.at_col * kTileSize - ed_view.cam_x;
    SetBlend(1, 80);
    DrawRectangle(ax, y, ax + last.size * kTileSize, y + kTileSize, red, 1);
    SetBlend(0, 255);
  }
}
