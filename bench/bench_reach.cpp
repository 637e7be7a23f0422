// Speed of the static reachability check on the largest map, 512 x 512 tiles: floors every
// fifth row with holes to drop through, walls of two tiles to jump, and the goal walled off in the
// far corner so every place she can get to is searched before the answer "unreachable".
#include <benchmark/benchmark.h>

#include <vector>

#include "world/reach.h"

namespace {

std::vector<int32_t> LargestMap() {
  std::vector<int32_t> cells(512 * 512, 0);
  for (int r = 0; r < 512; ++r)
    for (int c = 0; c < 512; ++c) {
      const bool border = r == 0 || c == 0 || c == 511 || r == 511;
      const bool floor = r % 5 == 0 && c % 17 != 5;
      const bool wall = c % 29 == 0 && r % 5 >= 3;
      cells[r * 512 + c] = border || floor || wall || (c == 500 && r > 400) ? 1 : 0;
    }
  return cells;
}

void BM_ReachLargestMap(benchmark::State& state) {
  const std::vector<int32_t> cells = LargestMap();
  const ReachGoal goal{505, 509};
  ReachQuery q;
  q.map = ReachMap{cells.data(), 512, 512, 512};
  q.start_col = 3;
  q.start_row = 2;
  q.goals = &goal;
  q.goal_count = 1;
  q.heroine = static_cast<int32_t>(state.range(0));
  ReachAnswer a;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CheckReach(q, &a));
  }
  state.counters["states"] = static_cast<double>(a.states);
  if (a.reachable) state.SkipWithError("the walled-off goal was reached");
}
BENCHMARK(BM_ReachLargestMap)->Arg(kReachMina)->Arg(kReachRutile)->Unit(benchmark::kMillisecond);

}  // namespace
