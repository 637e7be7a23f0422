// The stages of a data folder, read from its stage/W_S.myc files, in play order (by world, then
// by stage): tests that walk every stage read them here, so a stage added to the content needs
// no edit in them, and tests that keep a list of their own check it against this one.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace stage_list {

struct Stage {
  int world = 0, stage = 0;
  std::string name;  // "W_S"
};

// The stages in `stage_folder` (a data folder's stage/); empty when it cannot be read.
inline std::vector<Stage> StagesIn(const std::filesystem::path& stage_folder) {
  std::vector<Stage> stages;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(stage_folder, error)) {
    if (entry.path().extension() != ".myc") continue;
    Stage s;
    s.name = entry.path().stem().string();
    int used = 0;
    if (std::sscanf(s.name.c_str(), "%d_%d%n", &s.world, &s.stage, &used) != 2 ||
        used != static_cast<int>(s.name.size()) || s.world < 0 || s.stage < 0 ||
        s.name != std::to_string(s.world) + "_" + std::to_string(s.stage))
      continue;
    stages.push_back(s);
  }
  std::sort(stages.begin(), stages.end(), [](const Stage& a, const Stage& b) {
    return a.world != b.world ? a.world < b.world : a.stage < b.stage;
  });
  return stages;
}

// True for the last stage of its world (the one with the boss).
inline bool LastOfWorld(const std::vector<Stage>& stages, const Stage& s) {
  for (const Stage& other : stages)
    if (other.world == s.world && other.stage > s.stage) return false;
  return true;
}

// The stage after which the game ends: the last stage of the last world.
inline std::string LastStage(const std::vector<Stage>& stages) {
  return stages.empty() ? std::string() : stages.back().name;
}

}  // namespace stage_list
