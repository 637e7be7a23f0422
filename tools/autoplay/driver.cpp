// The game in-process: a scratch data folder, the engine started as the binary starts it, and
// passes of the scene loop driven with recorded pad bits.
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "autoplay.h"
#include "kit/kit.h"
#include "shell/shell.h"
#include "world/input.h"
#include "world/world.h"

namespace autoplay {

namespace fs = std::filesystem;

namespace {
std::vector<uint16_t> pass_input;
}  // namespace

std::string MakeGameFolder(const std::string& data, const std::string& first) {
  // The scratch folder goes where TMPDIR says, else in /tmp.
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/autoplay-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a scratch folder " + pattern);
  const fs::path dir = pattern;
  try {
    const fs::path target = dir / "data";
    const fs::path source = fs::absolute(data);
    fs::create_directories(target / "stage");
    for (const auto& entry : fs::directory_iterator(source)) {
      const std::string name = entry.path().filename().string();
      if (name == "stage" || name == "save.dat") continue;
      fs::create_directory_symlink(entry.path(), target / name);
    }
    for (const auto& entry : fs::directory_iterator(source / "stage"))
      fs::copy_file(entry.path(), target / "stage" / entry.path().filename());
    if (!first.empty() && first != "0_0") {
      for (const char* ext : {".bmp", ".myc", ".mys"})
        fs::copy_file(source / "stage" / (first + ext),
                      target / "stage" / (std::string("0_0") + ext),
                      fs::copy_options::overwrite_existing);
    }
    fs::current_path(dir);
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(dir, ignored);  // nothing is left behind
    throw;
  }
  return dir.string();
}

void StartGame() {
  // SDL would otherwise catch SIGINT and SIGTERM and wait for a quit event that the search never
  // reads: Ctrl-C and kill must end a search at once. The hint is read from the environment.
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  kit_options.headless = true;
  kit_options.unpaced = true;
  kit_options.skip_drawing = true;
  kit_options.seed = 1;
  SeedRandom(1);
  InitKeyMasks();
  InitCharacterTemplate();
  OpenScreen(kScreenWidth, kScreenHeight, 32, 60);
  StartLibrary();
  pass_input.clear();
}

void StartAtStage(const Options& options) {
  RequestStageStart(options.world, options.stage_no, options.heroine, options.level);
}

void Pass(int bits) {
  SetPadInput(bits);
  DispatchScenes();
  pass_input.push_back(static_cast<uint16_t>(bits));
}

int64_t PassCount() {
  return static_cast<int64_t>(pass_input.size());
}

std::vector<uint16_t>& PassInput() {
  return pass_input;
}

bool InPlay() {
  return scene == kScenePlay && play_state == kPlayRunning;
}

void PlayMenus(int level, int heroine) {
  // The schedule of the content replays: START at 100, `level` presses of down from 120, the
  // level at 140, right for the second heroine at 160, the heroine at 180; two passes each.
  std::vector<int> bits(190, 0);
  const auto press = [&](int at, int b) { bits[at] = bits[at + 1] = b; };
  press(100, kShot);
  for (int i = 0; i < level; ++i) press(120 + 6 * i, kDown);
  press(140, kShot);
  if (heroine == 1) press(160, kRight);
  press(180, kShot);
  for (int b : bits) Pass(b);
  for (int guard = 0; !InPlay() && guard < 2000; ++guard) Pass(0);
}

}  // namespace autoplay
