// The data checker's reach: for every stage map W_S, whether the heroine can get from her start
// to a goal (the goal post, a boss) over the tile map with her jump reach. A goal neither
// heroine reaches is a problem at the goal's placement line; one only Rutile or only Mina
// reaches is a warning, since the player picks the heroine before the first stage.
#include <cstdio>
#include <cstring>

#include "kit/kit.h"
#include "shell/check_data.h"
#include "stage/stage.h"
#include "stage/stage_reach.h"

namespace {

constexpr int kMaxStageMaps = 1000;

struct StageList {
  int32_t world[kMaxStageMaps];
  int32_t stage[kMaxStageMaps];
  int32_t count;
};
StageList stages;

// "W_S.bmp" with plain decimal numbers, as the loader names the maps it reads.
void NoteMap(const char* name, void*) {
  int world = 0, stage = 0, used = 0;
  if (std::sscanf(name, "%4d_%4d.bmp%n", &world, &stage, &used) != 2 || name[used] != '\0') return;
  char again[32];
  PrintTo(again, sizeof again, "%d_%d.bmp", world, stage);
  if (std::strcmp(again, name) != 0 || stages.count == kMaxStageMaps) return;
  stages.world[stages.count] = world;
  stages.stage[stages.count++] = stage;
}

const char* HeroineName(int32_t heroine) {
  return heroine == kReachRutile ? "Rutile" : "Mina";
}

void CheckOneStage(int32_t world, int32_t stage) {
  char base[kStagePathSize];
  FormatStagePath(base, sizeof base, world, stage, "");
  StageReach reach[2];
  StageReachResult result[2];
  for (int32_t heroine = kReachMina; heroine <= kReachRutile; ++heroine)
    result[heroine] = CheckStageReach(base, heroine, &reach[heroine]);
  if (result[0] == kStageNotChecked) return;  // the stage checks report what is missing
  char path[kStagePathSize];
  PrintTo(path, sizeof path, "%s.myc", base);
  char why[256];
  if (result[0] == kStageUnreachable && result[1] == kStageUnreachable) {
    DescribeReach(reach[0].answer, why, sizeof why);
    ReportDataProblem(path, reach[0].goal_line,
                      "the goal cannot be reached from the heroine's start (line %d): %s",
                      reach[0].start_line, why);
    return;
  }
  for (int32_t heroine = kReachMina; heroine <= kReachRutile; ++heroine) {
    if (result[heroine] != kStageUnreachable) continue;
    DescribeReach(reach[heroine].answer, why, sizeof why);
    ReportDataWarning(path, reach[heroine].goal_line,
                      "%s cannot reach the goal from her start (line %d), %s can: %s",
                      HeroineName(heroine), reach[heroine].start_line, HeroineName(1 - heroine),
                      why);
  }
}

}  // namespace

void CheckDataReach() {
  stages.count = 0;
  ListFolder("./data/stage/*.bmp", NoteMap, nullptr);
  for (int32_t i = 0; i < stages.count; ++i) CheckOneStage(stages.world[i], stages.stage[i]);
}
