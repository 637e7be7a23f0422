// The search's measure of progress through a stage: the weights of the score (one list), the
// score of a state, the bosses beaten along a run, the outcome of a segment of play and the
// distance field toward the stage's goal.
#pragma once

#include <cstdint>
#include <vector>

#include "autoplay.h"

namespace autoplay {

// ---- The weights of the score -----------------------------------------------------------------
// Scores are compared only between states of the same pass; larger is further along.
// Banked for good per boss beaten (or released), so that a run past a boss outranks every run
// where that boss still lives.
constexpr double kBossBeatenWeight = 1e6;
// Added while a boss is in the arena, so that any run fighting a boss outranks every run still
// on the way to it.
constexpr double kBossFoughtWeight = 100000.0;
// Per hp the boss in the arena has lost; a boss beaten banks its full hp at this weight too.
constexpr double kBossHpWeight = 40.0;
// Taken per pixel across between the heroine and the boss in the arena (stay within reach).
constexpr double kBossDistanceWeight = 0.05;
// Taken per pixel along open tiles between the heroine and the goal, while no boss is fought.
constexpr double kGoalDistanceWeight = 1.0;
// Per hp the heroine keeps: a hit costs as much as a few tiles of the way.
constexpr double kHeroineHpWeight = 100.0;
// Per point of the game's score: foes shot and items taken break ties, never the way.
constexpr double kGameScoreWeight = 0.02;

// ---- The score --------------------------------------------------------------------------------
// Progress toward beating the stage's bosses, carried along each run: a boss that falls (or is
// released) is banked for good, even before the next boss arrives.
struct BossTrack {
  double banked = 0;   // kBossBeatenWeight and the full hp per boss beaten
  int32_t boss = -1;   // the boss fought at the end of the segment
  int32_t max_hp = 0;  // its full hp
};
// The track after a segment: the boss fought then banked when it has gone or fallen, and the
// boss now in the arena taken up.
BossTrack AdvanceBossTrack(BossTrack track);

// What the score reads of a state.
struct ProgressView {
  double banked = 0;  // the run's bosses beaten
  bool boss = false;  // a boss with hp is in the arena
  int32_t boss_hp = 0, boss_max_hp = 0;
  bool heroine = false;  // the heroine is live
  int32_t heroine_hp = 0;
  double boss_distance = 0;  // pixels across between her and the boss (with a boss)
  double goal_distance = 0;  // pixels along open tiles to the goal (without a boss)
  int32_t game_score = 0;
};
double ProgressScore(const ProgressView& view);
// The view of the current state; `boss_phase` gets the boss in the arena, or -1.
ProgressView ViewProgress(const BossTrack& track, int32_t* boss_phase);
// The score of the current state.
double Score(const BossTrack& track, int32_t* boss_phase);

// ---- The outcome of play ----------------------------------------------------------------------
enum class Outcome { kGoing, kCleared, kLost };
// Where the search began: a stage left with these lives kept is cleared.
struct StageStart {
  int32_t world, stage, lives;
};
// A clear (the stage left, or its clear or the ending under way) ends the search at once, above
// every score; a life lost, the heroine down or the game over drops the run.
Outcome CheckOutcome(const StageStart& start);

// ---- The way to the goal ----------------------------------------------------------------------
// Builds the distance field of the current stage toward its goal; false when no goal
// character was found (the field then leads to the right end of the map).
bool BuildGoalField();
// Pixels along open tiles from (x, y) to the goal; large where the field does not reach.
double GoalDistance(float x, float y);

}  // namespace autoplay
