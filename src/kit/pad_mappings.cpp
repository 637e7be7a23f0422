// Extra game-controller mappings a player keeps in gamecontrollerdb.txt in the game folder
// (SDL's format, one controller a line), so an unusual pad works without rebuilding the game.
#include <sys/stat.h>

#include <cstdio>

#include "kit/kit_internal.h"

namespace {

// The community database is well under a megabyte; anything far larger is not such a file.
constexpr long long kMaxMappingBytes = 16ll << 20;

void LogMappings(const char* path, const char* what) {
  char line[1024];
  std::snprintf(line, sizeof line, "%s: %s", path, what);
  AppendErrorLogUtf8(line);
}

}  // namespace

int LoadPadMappings(const char* path) {
  struct stat info;
  if (path == nullptr || stat(path, &info) != 0) return 0;  // no file: nothing to add
  if (!S_ISREG(info.st_mode) || info.st_size > kMaxMappingBytes) {
    LogMappings(path, "not a controller mapping file; no extra mappings are used");
    return -1;
  }
  const int added = SDL_GameControllerAddMappingsFromFile(path);
  char what[640];
  if (added < 0) {
    std::snprintf(what, sizeof what, "cannot be read (%s); no extra mappings are used",
                  SDL_GetError());
  } else if (added == 0) {
    std::snprintf(what, sizeof what,
                  "adds no new controller mapping for this system (a line reads "
                  "GUID,name,a:b0,...,platform:Linux,)");
  } else {
    std::snprintf(what, sizeof what, "%d controller mappings added", added);
  }
  LogMappings(path, what);
  return added < 0 ? -1 : added;
}
