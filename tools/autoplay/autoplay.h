// autoplay: the game driven in-process without drawing, the search over held inputs, the
// replay file and the verification by the game binary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace autoplay {

// Pad bits of the input file format.
constexpr int kDown = 0x1, kLeft = 0x2, kRight = 0x4, kUp = 0x8, kJump = 0x10, kShot = 0x40;

struct Options {
  std::string stage;            // "W_S": that stage, started as `awdn --stage W_S` starts it
  int world = 0, stage_no = 0;  // its numbers
  bool game = false;            // the whole game from the title back to the title
  int heroine = 0;              // 0 Mina, 1 Rutile
  int level = 0;                // 0 NORMAL, 1 HARD, 2 GOD
  std::string data;             // the built data folder
  std::string out;              // the replay file to write
  std::string check;            // a replay to check instead of searching
  std::string hints;     // a whole game first tries the stage runs kept here (W_S_heroine.txt)
  std::string binary;    // the game binary that verifies the run ("" = none)
  double seconds = 600;  // CPU seconds one search of a stage may take (per try)
  int64_t nodes = 0;     // segments one search may simulate (0 = no bound but the time)
  int beam = 12;         // beam width at the start
  bool verbose = false;
  // The run starts at the first title pass with the stage copied over 0_0 (replays written
  // before `awdn --stage` existed; only --check reads them); else at the first pass of
  // `awdn --stage W_S --heroine H --level L`.
  bool from_title = false;
};

// ---- How the game binary is started and what a replay says (replay.cpp) -------------------------
// "--stage W_S --heroine NAME --level N": how the game binary starts a stage run.
std::string StageArguments(const Options& options);
// "mina" for 0, "rutile" for 1.
const char* HeroineName(int heroine);
// The header of a replay written by a search whose play begins at pass `play_from`: who played
// at which level, from where the game binary starts it, the pad bits and "# play from pass N".
std::string ReplayHeaderText(const Options& options, int64_t play_from);

// ---- The game in-process (driver.cpp) ------------------------------------------------------
// A scratch folder with data/ linked from `data` (stages copied; `first` also as stage 0_0);
// the working directory becomes that folder. Returns its path.
std::string MakeGameFolder(const std::string& data, const std::string& first);
// Starts the engine headless without drawing, as the game binary starts with --seed 1.
void StartGame();
// Makes the first pass start the game at that stage, as `awdn --stage` does.
void StartAtStage(const Options& options);
// One pass of the scene loop with these pad bits, recorded in the run's input.
void Pass(int bits);
// Passes run so far and their input (one entry per pass).
int64_t PassCount();
std::vector<uint16_t>& PassInput();
// The title from the first pass: START, the level, the heroine; then passes with no input
// until play runs with input on. The passes are recorded.
void PlayMenus(int level, int heroine);
// True on a pass where the stage is in play and reads the pad.
bool InPlay();

// ---- The search (search.cpp; its measure of progress in progress.h) -----------------------------
// Damage and hits along a run (replay.cpp counts them).
struct RunStats {
  int damage = 0;  // hp the heroine lost
  int hits = 0;    // hits that took hp from foes
};
// Counts damage and hits pass by pass: Begin once, then Step after every pass.
struct HitCounter {
  int32_t hp[1000];
  bool live[1000];
  int32_t player = -1, player_hp = 0;
  void Begin();
  void Step(RunStats* stats);
};
// What one search (or one hint followed) came to.
struct StageResult {
  RunStats stats;
  bool cleared = false;
  int64_t frames = 0;  // passes from the start of play to the clear
  int64_t nodes = 0;   // segments simulated
  double seconds = 0;
  std::string where;  // how far a failed search got
};
// From a state in play, finds inputs that clear the current stage (or beat the game) without
// a life lost; on success the state is the one right after the clear and the input is
// recorded, on failure the state is the furthest reached.
StageResult SearchStage(const Options& options);

// Plays the input (a run found for this stage on its own) from the current state; on a clear
// the state and input stay, otherwise both go back to where they were.
StageResult FollowHint(const std::vector<uint16_t>& input);

// ---- Replays and checks (replay.cpp) ---------------------------------------------------------
// The input of a replay file, one entry per pass up to its last line.
std::vector<uint16_t> ReadReplay(const std::string& path);
// From a replay's header: whether it starts at the first title pass (written before stage
// runs started as `awdn --stage` does).
bool ReplayStartsAtTitle(const std::string& path);
// From a replay's header: the pass where play begins (-1 when not told).
int64_t ReplayPlayStart(const std::string& path);
// Writes the recorded input as the header, then "PASS BITS" lines at the passes where the bits
// change, and a last line letting go of the pad when the input ends held; false when the file
// cannot be written.
bool WriteReplay(const std::string& path, const std::vector<uint16_t>& input,
                 const std::string& header);
// Runs the game binary on the replay in the scratch folder; true when its trace shows what
// `expect` names ("stage": the first stage cleared with no life lost; "game": the game beaten,
// the score ranked in data/save.dat and the title reached). `why` tells what went wrong.
bool VerifyWithBinary(const Options& options, const std::string& replay, int64_t frames,
                      std::string* why);

}  // namespace autoplay
