// The search's measure of progress through a stage.
#pragma once

#include <vector>

#include "autoplay.h"

namespace autoplay {

// Builds the distance field of the current stage toward its goal; false when no goal
// character was found (the field then leads to the right end of the map).
bool BuildGoalField();
// Pixels along open tiles from (x, y) to the goal; large where the field does not reach.
double GoalDistance(float x, float y);

}  // namespace autoplay
