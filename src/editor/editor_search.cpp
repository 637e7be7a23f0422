// The automatic player's search on the edited stage, run as a child process: the engine keeps
// its whole world in global cells, so a search in a thread of this process would overwrite the
// editor's world and the scripts' state under it. The edited stage goes into a scratch data
// folder (links to the game's data, the edited stage's three files written fresh), `autoplay`
// (beside the game binary) searches it and has this binary verify the run, and a thread reads
// its progress from a pipe; the editor stays responsive and shows the progress line, then the
// result, with the spot where an open search stalled marked on the map.
#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "editor/editor.h"
#include "editor/editor_internal.h"
#include "editor/editor_layout.h"
#include "kit/kit.h"

extern char** environ;

namespace {

constexpr int kLineSize = 256;

struct Search {
  std::mutex lock;
  char progress[kLineSize];  // the last progress line
  char result[kLineSize];    // "W_S heroine level frames damage hits nodes seconds result"
  char stalled[kLineSize];   // "... NOT cleared ... the heroine at column C, row R"
  std::atomic<bool> running{false};
  std::atomic<bool> finished{false};
  pid_t child = -1;
  int pipe_fd = -1;
  std::thread reader;
  char folder[kEdPathSize];
  std::chrono::steady_clock::time_point started;
};
Search search;
int32_t search_heroine = 0, search_level = 0;
bool stall_marked = false;
int32_t stall_col = -1, stall_row = -1;

void ReadChildOutput() {
  FILE* in = fdopen(search.pipe_fd, "r");
  char line[kLineSize];
  while (in && std::fgets(line, sizeof line, in)) {
    line[std::strcspn(line, "\n")] = '\0';
    std::lock_guard<std::mutex> hold(search.lock);
    if (std::strstr(line, " gen ")) {
      PrintTo(search.progress, kLineSize, "%s", line);
    } else if (std::strstr(line, "NOT cleared")) {
      PrintTo(search.stalled, kLineSize, "%s", line);
    } else if (std::strstr(line, " cleared") || std::strstr(line, " open") ||
               std::strstr(line, " FAILED")) {
      PrintTo(search.result, kLineSize, "%s", line);
    }
  }
  if (in) std::fclose(in);
  int status = 0;
  waitpid(search.child, &status, 0);
  search.finished = true;
}

// data/ of the scratch folder: every entry of the game's data linked, the stage folder's files
// linked one by one, and the edited stage written in it.
bool MakeScratch(char* stage_base, int size) {
  PrintTo(search.folder, sizeof search.folder, "/tmp/awdn-edit-XXXXXX");
  if (!mkdtemp(search.folder)) return false;
  char data[kEdPathSize + 16], real[PATH_MAX];
  if (!realpath("data", real)) return false;
  PrintTo(data, sizeof data, "%s/data", search.folder);
  if (mkdir(data, 0755) != 0) return false;
  for (const char* sub : {"", "/stage"}) {
    char from[PATH_MAX + 16], to[kEdPathSize + 32];
    PrintTo(from, sizeof from, "%s%s", real, sub);
    if (sub[0] && mkdir((std::string(data) + sub).c_str(), 0755) != 0) return false;
    DIR* dir = opendir(from);
    if (!dir) return false;
    while (dirent* e = readdir(dir)) {
      if (e->d_name[0] == '.' || (!sub[0] && std::strcmp(e->d_name, "stage") == 0)) continue;
      if (!sub[0] && std::strcmp(e->d_name, "save.dat") == 0) continue;
      PrintTo(to, sizeof to, "%s%s/%s", data, sub, e->d_name);
      const std::string target = std::string(from) + "/" + e->d_name;
      if (symlink(target.c_str(), to) != 0) {
        closedir(dir);
        return false;
      }
    }
    closedir(dir);
  }
  PrintTo(stage_base, size, "%s/stage/%s", data, ed_files.name);
  for (const char* ext : {".bmp", ".myc", ".mys"}) unlink((std::string(stage_base) + ext).c_str());
  return EdWriteDataFilesTo(stage_base);
}

bool Spawn(const char* autoplay, const char* self) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  char data[kEdPathSize + 16], out[kEdPathSize + 16], level[8];
  PrintTo(data, sizeof data, "%s/data", search.folder);
  PrintTo(out, sizeof out, "%s/run.txt", search.folder);
  PrintTo(level, sizeof level, "%d", ed_view.level);
  char seconds[16];
  PrintTo(seconds, sizeof seconds, "%d", ed_search_seconds);
  const char* argv[] = {
      autoplay,    "--stage", ed_files.name, "--heroine", ed_view.heroine == 1 ? "rutile" : "mina",
      "--level",   level,     "--data",      data,        "--binary",
      self,        "--out",   out,           "--seconds", seconds,
      "--verbose", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  const int failed = posix_spawn(&search.child, autoplay, &actions, nullptr,
                                 const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (failed != 0) {
    close(fds[0]);
    return false;
  }
  search.pipe_fd = fds[0];
  return true;
}

void Finish() {
  if (search.reader.joinable()) search.reader.join();
  search.running = false;
  char text[kLineSize * 2];
  std::lock_guard<std::mutex> hold(search.lock);
  char stage[32], heroine[16], result[16];
  long long frames = 0, nodes = 0;
  int level = 0, damage = 0, hits = 0;
  double seconds = 0;
  const bool parsed =
      std::sscanf(search.result, "%31s %15s %d %lld %d %d %lld %lf %15s", stage, heroine, &level,
                  &frames, &damage, &hits, &nodes, &seconds, result) == 9;
  if (parsed && std::strcmp(result, "cleared") == 0) {
    char run[kEdPathSize + 16];
    PrintTo(run, sizeof run, "%s/run.txt", search.folder);
    EdSetFoundRun(run, search_heroine, search_level);
    PrintTo(text, sizeof text,
            "cleared: %lld frames, damage %d, hits %d (%.0f s); F10 watches the run (%s)", frames,
            damage, hits, seconds, run);
    EdMessage(text, false, 3600);  // a minute: long enough to read and copy
    AppendErrorLog(text);
    return;
  }
  // autoplay names the spot in tiles: "... the heroine at column C, row R".
  int col = -1, row = -1;
  const char* at = std::strstr(search.stalled, "heroine at column ");
  if (at && std::sscanf(at, "heroine at column %d, row %d", &col, &row) == 2 && col >= 0) {
    stall_marked = true;
    stall_col = col;
    stall_row = row;
    PrintTo(text, sizeof text, "open: the search stalled at column %d, row %d (marked)", stall_col,
            stall_row);
  } else {
    PrintTo(text, sizeof text, "the search ended without an answer: %s",
            search.result[0] ? search.result : search.progress);
  }
  EdMessage(text, true, 3600);
}

}  // namespace

int ed_search_seconds = 60;

void EdStartSearch() {
  if (search.running) return;
  char self[PATH_MAX], autoplay[PATH_MAX + 16];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return EdMessage("the search cannot find the game binary", true);
  self[n] = '\0';
  PrintTo(autoplay, sizeof autoplay, "%s", self);
  char* slash = std::strrchr(autoplay, '/');
  PrintTo(slash ? slash + 1 : autoplay, 16, "autoplay");
  if (access(autoplay, X_OK) != 0)
    return EdMessage("the automatic player (autoplay beside the game) is not here", true);
  char base[kEdPathSize + 32];
  if (!MakeScratch(base, sizeof base)) return EdMessage("the search cannot make its folder", true);
  search.progress[0] = search.result[0] = search.stalled[0] = '\0';
  search_heroine = ed_view.heroine;
  search_level = ed_view.level;
  EdForgetFoundRun();
  search.finished = false;
  if (!Spawn(autoplay, self)) return EdMessage("the automatic player cannot be started", true);
  search.running = true;
  stall_marked = false;
  search.started = std::chrono::steady_clock::now();
  search.reader = std::thread(ReadChildOutput);
}

void EdStopSearch() {
  if (!search.running) return;
  kill(search.child, SIGTERM);
  if (search.reader.joinable()) search.reader.join();
  search.running = false;
  EdMessage("search stopped");
}

bool EdSearchRunning() {
  return search.running;
}

void EdServeSearch() {
  // A replayed input file sees the answer on the pass after F9 every time: the search is
  // waited for instead of raced against passes that are not paced.
  if (search.running && kit_options.input_file && search.reader.joinable()) search.reader.join();
  if (search.running && search.finished) Finish();
}

void SetEditorSearchSeconds(int seconds) {
  ed_search_seconds = seconds;
}

void EdDrawSearch() {
  if (stall_marked) {
    const int x = stall_col * kTileSize - ed_view.cam_x, y = stall_row * kTileSize - ed_view.cam_y;
    const unsigned c = MakeColor(255, 128, 0);
    for (int k = 0; k < 3; ++k)
      DrawRectangle(x - k, y - k, x + kTileSize + k, y + kTileSize + k, c, 0);
    DrawTextF(x, y - 18, c, "the search stalled here");
  }
  if (!search.running) return;
  const double s =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - search.started).count();
  float best = 0;
  {
    std::lock_guard<std::mutex> hold(search.lock);
    const char* b = std::strstr(search.progress, "gen ");
    if (b) std::sscanf(b, "gen %*d pass %*d width %*d best %*f x %f", &best);
  }
  SetBlend(1, 200);
  DrawRectangle(0, 0, kEdViewWidth, 20, MakeColor(0, 0, 0), 1);
  SetBlend(0, 255);
  DrawTextF(6, 2, MakeColor(255, 220, 120),
            "searching a run (F9 stops): %.0f s, the best run is at column %d", s,
            static_cast<int>(best) / kTileSize);
}
