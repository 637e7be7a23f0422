// A scratch folder for runs of the real game binary over the built data folder, in which single
// files can be removed, cut short or replaced without touching the build; the run's exit
// status, trace, log and save file are read back.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../content/game_run.h"

namespace soak {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines of a text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class GameFolder {
 public:
  explicit GameFolder(const std::string& first_stage = "")
      : dir_(game_run::MakeGameFolder(first_stage)) {}
  ~GameFolder() {
    if (!testing::Test::HasFailure()) fs::remove_all(dir_);
  }
  const fs::path& Dir() const { return dir_; }
  fs::path Data() const { return dir_ / "data"; }

  // Makes data/<sub> a folder of its own holding links to the built files, so that single
  // files in it can be changed.
  void Own(const std::string& sub) {
    const fs::path folder = Data() / sub;
    if (!fs::is_symlink(folder)) return;
    const fs::path built = fs::read_symlink(folder);
    fs::remove(folder);
    fs::create_directory(folder);
    for (const auto& entry : fs::directory_iterator(built))
      fs::create_symlink(entry.path(), folder / entry.path().filename());
  }
  // `path` is relative to data/, for example "img/font.png".
  void Remove(const std::string& path) {
    Own(fs::path(path).parent_path().string());
    ASSERT_TRUE(fs::remove(Data() / path)) << path;
  }
  // Keeps only the first `bytes` bytes of the file.
  void CutShort(const std::string& path, size_t bytes) {
    Own(fs::path(path).parent_path().string());
    const std::string text = ReadText(Data() / path);
    ASSERT_GT(text.size(), bytes) << path;
    fs::remove(Data() / path);
    std::ofstream(Data() / path, std::ios::binary).write(text.data(), static_cast<long>(bytes));
  }
  void Write(const std::string& path, const std::string& bytes) {
    Own(fs::path(path).parent_path().string());
    fs::remove(Data() / path);
    std::ofstream(Data() / path, std::ios::binary) << bytes;
  }

  // Runs the game headless for `frames` passes with this input (replay format); `before` is
  // put in front of the command (settings, limits). Returns the exit code, -1 for a signal.
  int Run(const std::string& input, int frames, const std::string& before = "",
          const std::string& options = "--headless", unsigned seed = 7) {
    std::ofstream(dir_ / "input.txt") << input;
    const std::string command = "cd '" + dir_.string() + "' && " + before + " '" +
                                game_run::GameBinary().string() + "' " + options + " --seed " +
                                std::to_string(seed) + " --frames " + std::to_string(frames) +
                                " --input input.txt --trace trace.txt > out.txt 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<game_run::TraceLine> Trace() const { return game_run::ReadTrace(dir_ / "trace.txt"); }
  std::string Log() const { return ReadText(dir_ / "awdn.log"); }
  std::string Output() const { return ReadText(dir_ / "out.txt"); }
  std::string Save() const { return ReadText(Data() / "save.dat"); }

 private:
  fs::path dir_;
};

// The menus (START, the level, the heroine), then a new random pad state every 1..12 passes:
// any mix of the directions, jump, shot and the weapon buttons, from pass 200 to `until`.
inline std::string PlayInput(int level, int heroine, unsigned seed, int until) {
  std::string text = game_run::MenuInput(level, heroine);
  std::mt19937 rng(seed);
  static const int kBits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x40, 0x100, 0x200};
  for (int frame = 200; frame < until; frame += 1 + static_cast<int>(rng() % 12)) {
    int bits = 0;
    for (int b : kBits) bits |= rng() % 3 == 0 ? b : 0;
    char line[32];
    std::snprintf(line, sizeof line, "%d 0x%x\n", frame, bits);
    text += line;
  }
  return text;
}

// The ranking tables of a save file: 480 bytes, every table's scores never increasing.
inline ::testing::AssertionResult RankingIsWhole(const std::string& save) {
  if (save.size() != 480) {
    return ::testing::AssertionFailure() << "save.dat holds " << save.size() << " bytes";
  }
  for (int t = 0; t < 3; ++t) {
    for (int k = 1; k < 10; ++k) {
      int32_t above = 0, below = 0;
      std::memcpy(&above, save.data() + 160 * t + 16 * (k - 1), 4);
      std::memcpy(&below, save.data() + 160 * t + 16 * k, 4);
      if (below > above) {
        return ::testing::AssertionFailure()
               << "table " << t << " entry " << k << " scores " << below << " after " << above;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A save file whose tables hold sorted, recognisable scores.
inline std::string SortedSave() {
  std::string save(480, '\0');
  for (int t = 0; t < 3; ++t) {
    for (int k = 0; k < 10; ++k) {
      const int32_t score = 100 * (10 - k);
      std::memcpy(&save[160 * t + 16 * k], &score, 4);
      std::memcpy(&save[160 * t + 16 * k + 4], "KEEPME__", 8);
    }
  }
  return save;
}

}  // namespace soak
