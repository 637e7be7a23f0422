// The found run as an input file (its header, how the game binary starts it), the damage and
// hit count, and the check by the game binary: its trace must show the clear (or the whole game
// with the score ranked) as the search saw it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "autoplay.h"
#include "frontend/frontend.h"
#include "shell/trace_line.h"
#include "world/world.h"

namespace autoplay {

// Heroine 1 is named "rutile"; every other value falls back to "mina".
const char* HeroineName(int heroine) {
  return heroine == 1 ? "rutile" : "mina";
}

// The same flags VerifyWithBinary passes to the game binary for a stage run, shown in the header
// so a reader can start the game as the search did.
std::string StageArguments(const Options& o) {
  return "--stage " + o.stage + " --heroine " + HeroineName(o.heroine) + " --level " +
         std::to_string(o.level);
}

// ReplayStartsAtTitle looks for the phrase "from the first title pass" and ReplayPlayStart reads
// the number after "# play from pass ", so both phrases must stay word for word.
std::string ReplayHeaderText(const Options& o, int64_t play_from) {
  const std::string how =
      o.game ? "the whole game from the first title pass"
             : "stage " + o.stage + " from the first pass of `awdn " + StageArguments(o) + "`";
  return "# Found by autoplay (" + std::string(HeroineName(o.heroine)) + ", level " +
         std::to_string(o.level) + "): pad bits per pass of " + how +
         "\n# (0x1 down, 0x2 left, 0x4 right, 0x8 up, 0x10 jump, 0x40 shot).\n# play from pass " +
         std::to_string(play_from) + "\n";
}

// Takes the baseline that Step compares against: which slots are live with what hp, and the
// heroine's slot and hp. It must run before the first Step.
void HitCounter::Begin() {
  for (int c = 0; c < kMaxCharacters; ++c) {
    live[c] = characters[c].state == 1;
    hp[c] = characters[c].hp;
  }
  player = player_slots[0];
  player_hp = IsLiveCharacter(player) ? characters[player].hp : 0;
}

void HitCounter::Step(RunStats* stats) {
  for (int c = 0; c < kMaxCharacters; ++c) {
    const Character& ch = characters[c];
    const bool now = ch.state == 1;
    // Counts one hit per pass for each group 1 character other than the heroine that was live in
    // both passes and lost hp, however much it lost.
    if (now && live[c] && ch.group == 1 && ch.hp < hp[c] && c != player) ++stats->hits;
    live[c] = now;
    hp[c] = ch.hp;
  }
  const int32_t p = player_slots[0];
  if (IsLiveCharacter(p)) {
    // Damage is counted only while the same slot still holds the heroine. A new slot becomes the
    // baseline without damage, and while she is not live the old baseline is kept.
    if (p == player && characters[p].hp < player_hp) stats->damage += player_hp - characters[p].hp;
    player = p;
    player_hp = characters[p].hp;
  }
}

// Each line "pass bits" (bits in hex) holds the pad from that pass on. For example, "0 0x10" then
// "5 0x0" gives passes 0 to 4 at 0x10, and the final push_back adds pass 5 at 0. A missing file
// yields a single 0 pass.
std::vector<uint16_t> ReadReplay(const std::string& path) {
  std::vector<uint16_t> input;
  std::ifstream in(path);
  std::string line;
  int bits = 0;
  while (std::getline(in, line)) {
    long pass = 0;
    int next = 0;
    if (line.empty() || line[0] == '#' || std::sscanf(line.c_str(), "%ld %x", &pass, &next) != 2)
      continue;
    // Lines that go back before the passes already filled, or jump past 10,000,000, are skipped. A
    // line repeating the current pass overrides the one before it.
    if (pass < static_cast<long>(input.size()) || pass > 10000000) continue;
    input.resize(pass, static_cast<uint16_t>(bits));
    bits = next;
  }
  input.push_back(static_cast<uint16_t>(bits));
  return input;
}

namespace {

// The header's comment lines, up to the first line of input.
std::string ReplayHeader(const std::string& path) {
  std::ifstream in(path);
  std::string header, line;
  while (std::getline(in, line) && !line.empty() && line[0] == '#') header += line + "\n";
  return header;
}

}  // namespace

bool ReplayStartsAtTitle(const std::string& path) {
  return ReplayHeader(path).find("from the first title pass") != std::string::npos;
}

int64_t ReplayPlayStart(const std::string& path) {
  const std::string header = ReplayHeader(path);
  const size_t at = header.find("# play from pass ");
  if (at == std::string::npos) return -1;
  // Returns -1 when the header has no such line; atoll reads the digits that follow it.
  return std::atoll(header.c_str() + at + std::strlen("# play from pass "));
}

// Writes a line only where the bits change, the form ReadReplay expands. If the last bits are
// nonzero, a closing "size 0x0" line releases the pad, and reading the file back adds one zero
// pass for it.
bool WriteReplay(const std::string& path, const std::vector<uint16_t>& input,
                 const std::string& header) {
  std::ofstream out(path);
  if (!out) return false;
  out << header;
  int last = -1;
  for (size_t pass = 0; pass < input.size(); ++pass) {
    // last starts at -1, so pass 0 is always written.
    if (input[pass] == last) continue;
    char line[32];
    std::snprintf(line, sizeof line, "%zu 0x%X\n", pass, input[pass]);
    out << line;
    last = input[pass];
  }
  if (last != 0) out << input.size() << " 0x0\n";
  return static_cast<bool>(out);
}

namespace {

std::string Describe(const TraceLine& t) {
  std::ostringstream s;
  s << "pass " << t.frame << ": scene " << t.scene << ", play state " << t.play_state << ", stage "
    << t.world << "_" << t.stage << ", lives " << t.lives;
  return s.str();
}

// The stage run: the stage where play starts is left by a clear with every life kept (the last
// stage's clear leads into the ending).
bool CheckStageTrace(const std::vector<TraceLine>& lines, std::string* why) {
  size_t i = 0;
  while (i < lines.size() && lines[i].scene != kScenePlay) ++i;
  if (i == lines.size()) return *why = "play never started", false;
  // The first play line fixes the lives, world and stage the run must keep. Leaving that world or
  // stage, or reaching the ending, counts as the clear.
  const int lives = lines[i].lives, world = lines[i].world, stage = lines[i].stage;
  for (; i < lines.size(); ++i) {
    const TraceLine& t = lines[i];
    // A drop in lives is checked before the clear on the same line, so losing a life while leaving
    // still fails.
    if (t.lives < lives) return *why = "a life was lost at " + Describe(t), false;
    if (t.scene == kSceneEndingSetup || t.scene == kSceneEnding || t.world != world ||
        t.stage != stage)
      return true;
  }
  return *why = "the stage was not cleared; last " + Describe(lines.back()), false;
}

// The whole game: no life lost in play, the ending, the name entry, the title again, and the
// final score in the ranking of data/save.dat.
bool CheckGameTrace(const std::vector<TraceLine>& lines, const Options& options, std::string* why) {
  int lives = -1, final_score = -1;
  bool ending = false, entry = false, title = false;
  for (const TraceLine& t : lines) {
    // Lives are taken from the first play line. A later rise, such as an extra life, raises the
    // baseline, so a loss is measured from the highest count seen.
    if (t.scene == kScenePlay && lives < 0) lives = t.lives;
    if (t.scene == kScenePlay && t.lives < lives)
      return *why = "a life was lost at " + Describe(t), false;
    if (t.scene == kScenePlay && t.lives > lives) lives = t.lives;
    if (t.scene == kSceneContinue)
      return *why = "the continue prompt came up at " + Describe(t), false;
    // The ending, the ranking and then the title must come in that order. The final score is the
    // one on the first ending line.
    if (t.scene == kSceneEnding && !ending) ending = true, final_score = t.score;
    if (t.scene == kSceneRanking && ending) entry = true;
    if (t.scene == kSceneTitle && entry) title = true;
  }
  if (!title)
    return *why = "the game did not end at the title; last " + Describe(lines.back()), false;
  std::ifstream save("data/save.dat", std::ios::binary);
  RankingEntry table[kRankingTables][kRankingEntries] = {};
  // A missing or short save file leaves entries zeroed, so no entry matches unless the file held
  // the full table.
  save.read(reinterpret_cast<char*>(table), sizeof table);
  for (const RankingEntry& e : table[options.level])
    if (e.score == final_score && std::memcmp(e.name, "AUTOPLAY", 8) == 0) return true;
  return *why = "the score " + std::to_string(final_score) + " is not in data/save.dat", false;
}

}  // namespace

// Runs the game binary with `args` (no shell between: a path may hold any character), its
// output to out.txt. "" when it ran and exited with 0, else what went wrong.
static std::string RunGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers point into `args`, which outlives the spawn; the cast only meets the char*
  // const[] that posix_spawnp takes.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // stderr is made a copy of the stdout opened on out.txt, so both streams land in one file.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return std::string("it cannot be started: ") + std::strerror(failed);
  int status = 0;
  // An interrupted wait is retried; any other error gives up on the child.
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return std::string("waiting for it failed: ") + std::strerror(errno);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  return "it ended with " +
         (WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                            : "signal " + std::to_string(WTERMSIG(status))) +
         " (its output is in out.txt)";
}

bool VerifyWithBinary(const Options& options, const std::string& replay, int64_t frames,
                      std::string* why) {
  // Removing the save first means the ranking check can only find an entry this run wrote.
  std::remove("data/save.dat");
  std::vector<std::string> args = {options.binary, "--headless", "--seed", "1"};
  // For the whole game or a run from the title, no stage flags are passed, so the binary starts at
  // its title.
  if (!options.game && !options.from_title)
    args.insert(args.end(), {"--stage", options.stage, "--heroine", HeroineName(options.heroine),
                             "--level", std::to_string(options.level)});
  args.insert(args.end(),
              {"--frames", std::to_string(frames), "--input", replay, "--trace", "trace.txt"});
  const std::string failed = RunGame(args);
  if (!failed.empty()) {
    std::string command;
    for (const std::string& a : args) command += (command.empty() ? "" : " ") + a;
    return *why = "the game binary failed: " + command + ": " + failed, false;
  }
  const std::vector<TraceLine> lines = ReadTraceFile("trace.txt");
  if (lines.empty()) return *why = "the game wrote no trace", false;
  return options.game ? CheckGameTrace(lines, options, why) : CheckStageTrace(lines, why);
}

}  // namespace autoplay
