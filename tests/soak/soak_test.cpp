// The soak: the real game binary, headless, driven for thousands of passes by seeded random
// input that reacts to the game's trace (through two named pipes), so that it reaches play
// and every screen: the title and its menus (options, music room, key configuration, key
// reset), play in all nine stages (the developer keys skip stages), misses, the continue
// prompt answered both ways, the credits and the name entry. A game clear is brought about
// by one extra event character placed in the scratch copy of the last stage.
// At the end: exit 0, a whole and sorted save file, no unexpected log line, and no pass
// slower than a generous bound. AWDN_SOAK_PASSES sets the length (default 20000).
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <set>

#include "../content/stage_list.h"
#include "game_folder.h"

namespace {

namespace fs = std::filesystem;
using game_run::TraceLine;

constexpr double kSlowestPassSeconds = 10.0;  // generous: sanitizers on a busy machine
constexpr int kClearWait = 300;               // passes the extra event waits in the last stage

// Scan codes of the developer keys.
constexpr int kKey1 = 2, kKey3 = 4, kKey4 = 5, kKey5 = 6, kKey6 = 7, kKey7 = 8;
constexpr int kBackspace = 14, kUnlockA = 15, kUnlockB = 68;
constexpr int kDown = 0x1, kLeft = 0x2, kRight = 0x4, kUp = 0x8, kJump = 0x10, kX = 0x20,
              kShot = 0x40, kWeaponL = 0x100, kWeaponR = 0x200;

struct Input {
  int pad = 0;
  std::vector<int> keys;
};

// One press in a planned menu walk: at `offset` passes after the title appeared, for 2 passes.
struct Press {
  int offset;
  int pad;
};

// The main menu takes input from pass 89 of the title. Each walk ends by starting a game.
// Options tour: the music room (a track started, the cursor moved), the key configuration
// (shot bound to C+X, left with that chord), the key reset (confirmed with the chord, which
// puts C alone back), then START.
const std::vector<Press> kOptionsTour = {
    {100, kDown}, {106, kShot},      {112, kShot},      {118, kDown}, {124, kDown},
    {130, kShot}, {136, kUp},        {142, kJump},      {150, kShot}, {156, kDown},
    {162, kShot}, {168, kShot | kX}, {174, kDown},      {180, kDown}, {186, kDown},
    {192, kDown}, {198, kShot | kX}, {206, kShot | kX},  // options again
    {212, kDown}, {218, kDown},      {224, kShot | kX}, {230, kDown}, {236, kShot | kX},
    {244, kJump}, {250, kUp},        {256, kShot},      {262, kShot}, {268, kShot},
};
// Straight into a game: START, the level, the heroine (both chosen by the walk's number).
std::vector<Press> StartWalk(int level, int heroine) {
  std::vector<Press> walk = {{100, kShot}};
  int at = 110;
  for (int i = 0; i < level; ++i, at += 6) walk.push_back({at, kDown});
  walk.push_back({at, kShot});
  at += 8;
  if (heroine == 1) walk.push_back({at, kRight}), at += 6;
  walk.push_back({at, kShot});
  return walk;
}
// The tour ends in the main menu with the cursor on START; the same walk then starts a game.
std::vector<Press> TourThenStart(int level, int heroine) {
  std::vector<Press> walk = kOptionsTour;
  walk.resize(walk.size() - 3);  // the tour's own START presses
  for (Press p : StartWalk(level, heroine)) walk.push_back({p.offset + 170, p.pad});
  return walk;
}

class Driver {
 public:
  explicit Driver(unsigned seed) : rng_(seed) {}

  // The input of the pass after next, from the state at the end of the last pass.
  Input Next(const TraceLine& t) {
    const bool entered = t.scene != last_scene_;
    if (entered) OnEnter(t);
    last_scene_ = t.scene;
    ++in_scene_;
    Input in;
    switch (t.scene) {
      case kSceneTitle:
        in = Title();
        break;
      case kScenePlay:
        in = Play(t);
        break;
      case kSceneContinue:
        in = Continue();
        break;
      case kSceneEnding:
        in = Credits();
        break;
      case kSceneRanking:
        in = NameEntry();
        break;
      default:
        break;
    }
    return in;
  }

  // What the run went through.
  std::set<std::pair<int, int>> stages_played;
  int continue_yes = 0, continue_no = 0, credits = 0, name_entries = 0, games = 0, tours = 0;
  int misses = 0;

 private:
  bool Chance(int one_in) { return rng_() % static_cast<unsigned>(one_in) == 0; }

  void OnEnter(const TraceLine& t) {
    if (last_scene_ == kSceneContinue)
      (t.scene == kSceneLoadStage ? continue_yes : continue_no) += 1;
    if (t.scene == kSceneTitle) {
      walk_ = (title_visits_++ % 3 == 0) ? TourThenStart(games % 3, games % 2)
                                         : StartWalk(games % 3, (games / 3) % 2);
      if (title_visits_ % 3 == 1) ++tours;
    }
    if (t.scene == kSceneEnding) ++credits;
    if (t.scene == kSceneRanking) ++name_entries;
    if (t.scene == kSceneContinue) answer_no_ = (continue_yes + continue_no) % 2 == 1;
    if (t.scene == kSceneLoadStage && last_scene_ == kSceneTitle) {
      ++games;
      game_over_game_ = games % 2 == 0;
    }
    in_scene_ = 0;
  }

  Input Title() {
    Input in;
    for (const Press& p : walk_)
      if (in_scene_ >= p.offset && in_scene_ < p.offset + 2) in.pad = p.pad;
    return in;
  }

  // Mostly running right, jumping and shooting; now and then the developer keys.
  Input Play(const TraceLine& t) {
    Input in;
    const std::pair<int, int> stage = {t.world, t.stage};
    if (stage != stage_) {
      stage_ = stage;
      stage_passes_ = 0;
      stage_budget_ = 300 + static_cast<int>(rng_() % 500);
      lives_zeroed_ = false;
    }
    if (t.lives < last_lives_) ++misses;
    last_lives_ = t.lives;
    if (t.play_state != kPlayRunning) return in;
    stages_played.insert(stage);
    ++stage_passes_;
    if (!debug_open_) {
      in.keys = {kUnlockA, kUnlockB};
      if (stage_passes_ >= 3) in.keys.push_back(kKey1);
      if (stage_passes_ >= 5) debug_open_ = true;
      return in;
    }
    if (action_passes_ > 0) {
      --action_passes_;
      in.keys = action_;
    } else {
      PickAction(t);
    }
    if (Chance(8)) run_ = Chance(5) ? kLeft : kRight;
    if (Chance(4)) jump_ = !jump_;
    if (Chance(6)) shoot_ = !Chance(4);
    in.pad = run_ | (jump_ ? kJump : 0) | (shoot_ ? kShot : 0);
    if (Chance(20)) in.pad |= Chance(2) ? kUp : kDown;
    if (Chance(150)) in.pad |= Chance(2) ? kWeaponL : kWeaponR;
    return in;
  }

  void Act(std::vector<int> keys) {
    action_ = std::move(keys);
    action_passes_ = 2;
  }

  void PickAction(const TraceLine& t) {
    const bool last_stage = t.world == 2 && t.stage == 2;
    if (game_over_game_ && stage_passes_ > 200 && !lives_zeroed_) {
      lives_zeroed_ = true;
      return Act({kKey7});  // no lives left: the next miss ends the game
    }
    if (stage_passes_ > stage_budget_ && !last_stage) {
      stage_passes_ = 0;
      return Act({t.world < 2 && Chance(6) ? kKey4 : kKey3});  // never past the last world
    }
    if (Chance(1500)) return Act({kKey1});  // overlay on or off
    if (Chance(2500)) return Act({kKey5});  // next slow-motion level
    if (Chance(4000)) return Act({kKey6});  // screenshot
    if (Chance(5000)) return Act({kBackspace});
  }

  Input Continue() {
    Input in;
    if (in_scene_ == 70 && answer_no_) in.pad = kRight;
    if (in_scene_ >= 80 && in_scene_ % 10 < 2) in.pad = kShot;
    return in;
  }

  Input Credits() {
    Input in;
    in.pad = in_scene_ % 200 < 190 ? kDown : 0;
    if (in_scene_ > 300 && in_scene_ % 10 == 0) in.pad = kShot;
    return in;
  }

  // A few moves and letters, then decide until the name is done and the table is left.
  Input NameEntry() {
    Input in;
    const int step = in_scene_ % 6;
    if (step >= 2) return in;
    const int choice = static_cast<int>(rng_() % 10);
    in.pad = choice < 6 ? kShot : choice < 8 ? kRight : choice < 9 ? kLeft : kJump;
    return in;
  }

  std::mt19937 rng_;
  int last_scene_ = -2, in_scene_ = 0, title_visits_ = 0;
  std::vector<Press> walk_;
  bool answer_no_ = false, game_over_game_ = false, debug_open_ = false, lives_zeroed_ = false;
  std::pair<int, int> stage_ = {-1, -1};
  int stage_passes_ = 0, stage_budget_ = 0, last_lives_ = 0;
  std::vector<int> action_;
  int action_passes_ = 0;
  int run_ = kRight;
  bool jump_ = false, shoot_ = true;
};

std::string InputLine(int pass, const Input& in) {
  char head[32];
  std::snprintf(head, sizeof head, "%d 0x%x", pass, in.pad);
  std::string line = head;
  for (int k : in.keys) line += " " + std::to_string(k);
  return line + "\n";
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The event that ends the game in the last stage once the heroine has stayed there a while (a
// CP932 script: "待機" waits, "ゲームクリア" clears the game).
std::string ClearEvent() {
  const std::string wait = "\x91\xd2\x8b\x40";
  return "soak_clear.rsc: brings the game clear about for the soak.\n#script 0\n" + wait + "(" +
         std::to_string(kClearWait) + ")\n\x83\x51\x81\x5b\x83\x80\x83\x4e\x83\x8a\x83\x41\n" +
         wait + "(-1)\n#end\n";
}

struct SoakResult {
  int status = -1;
  long passes = 0;
  double slowest = 0, seconds = 0;
  long slowest_pass = -1;
};

SoakResult RunSoak(soak::GameFolder& game, Driver& driver, long passes, unsigned seed) {
  const fs::path in_fifo = game.Dir() / "input.fifo", trace_fifo = game.Dir() / "trace.fifo";
  mkfifo(in_fifo.c_str(), 0600);
  mkfifo(trace_fifo.c_str(), 0600);
  // Read and write: never blocks, and the pipe keeps a reader, so no write ever fails.
  const int in_fd = open(in_fifo.c_str(), O_RDWR);
  SoakResult r;
  if (in_fd < 0) return r;
  WriteAll(in_fd, InputLine(0, {}) + InputLine(1, {}));
  const std::string command = "cd '" + game.Dir().string() + "' && exec '" +
                              game_run::GameBinary().string() + "' --headless --seed " +
                              std::to_string(seed) + " --frames " + std::to_string(passes) +
                              " --input input.fifo --trace trace.fifo > out.txt 2>&1";
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  FILE* trace = std::fopen(trace_fifo.c_str(), "r");  // waits for the game to open it
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto last = start;
  char line[256];
  while (trace && std::fgets(line, sizeof line, trace)) {
    TraceLine t;
    if (!ParseTraceLine(line, &t)) continue;
    const auto now = Clock::now();
    const double took = std::chrono::duration<double>(now - last).count();
    if (took > r.slowest) r.slowest = took, r.slowest_pass = t.frame;
    last = now;
    ++r.passes;
    WriteAll(in_fd, InputLine(t.frame + 2, driver.Next(t)));
  }
  if (trace) std::fclose(trace);
  int status = 0;
  waitpid(child, &status, 0);
  close(in_fd);
  r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The one line any soak run may log: the run has no sound device.
bool ExpectedLogLine(const std::string& line) {
  return line.rfind("music: no music device (the run has no sound output)", 0) == 0;
}

TEST(Soak, RandomInputThroughEveryScreen) {
  std::string why;
  if (!game_run::GameIsBuilt(&why)) GTEST_FAIL() << why;
  std::signal(SIGPIPE, SIG_IGN);
  const char* setting = std::getenv("AWDN_SOAK_PASSES");
  const long passes = setting ? std::atol(setting) : 20000;
  const unsigned seed = 16;
  soak::GameFolder game;
  game.Write("chr/soak_clear.rsc", ClearEvent());
  const std::string last = stage_list::LastStage(stage_list::StagesIn(game.Data() / "stage"));
  ASSERT_FALSE(last.empty()) << "no stages in " << game.Data() / "stage";
  std::ofstream(game.Data() / "stage" / (last + ".myc"), std::ios::app) << "soak_clear.rsc:1:1\n";
  game.Write("save.dat", soak::SortedSave());

  Driver driver(seed);
  const SoakResult r = RunSoak(game, driver, passes, seed);
  std::printf(
      "soak: %ld passes in %.1f s, slowest pass %ld took %.3f s; %d games, %d menu tours, "
      "%zu stages, %d misses, continue yes %d / no %d, %d credits, %d name entries\n",
      r.passes, r.seconds, r.slowest_pass, r.slowest, driver.games, driver.tours,
      driver.stages_played.size(), driver.misses, driver.continue_yes, driver.continue_no,
      driver.credits, driver.name_entries);

  EXPECT_EQ(r.status, 0) << game.Output();
  EXPECT_EQ(r.passes, passes);
  EXPECT_LT(r.slowest, kSlowestPassSeconds) << "pass " << r.slowest_pass;
  const std::string save = game.Save();
  EXPECT_TRUE(soak::RankingIsWhole(save));
  for (const std::string& line : soak::Lines(game.Log()))
    EXPECT_TRUE(ExpectedLogLine(line)) << "unexpected log line: " << line;
  // Every screen was reached.
  EXPECT_EQ(driver.stages_played.size(), 9u);
  EXPECT_GE(driver.tours, 1);
  EXPECT_GE(driver.continue_yes, 1);
  EXPECT_GE(driver.continue_no, 1);
  EXPECT_GE(driver.credits, 1);
  EXPECT_GE(driver.name_entries, 1);
  EXPECT_TRUE(save != soak::SortedSave()) << "a name was entered and saved";
}

}  // namespace
