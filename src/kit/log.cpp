// The run's log file awdn.log (started afresh by each run of the game) and screenshots.
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "kit/kit_internal.h"

namespace {

FILE* log_file = nullptr;
bool log_failed = false;

FILE* LogFile() {
  if (log_file == nullptr && !log_failed) {
    log_file = std::fopen("awdn.log", "w");
    log_failed = log_file == nullptr;
  }
  return log_file;
}

}  // namespace

void StartLog() {
  // Already opened afresh by this run (lines written while the game folder was set up): keep them.
  if (log_file) return;
  log_file = std::fopen("awdn.log", "w");
  log_failed = log_file == nullptr;
}

void AppendErrorLogUtf8(const char* text) {
  FILE* file = LogFile();
  if (file == nullptr || text == nullptr) return;
  const size_t length = std::strlen(text);
  if (length == 0) return;  // an empty text adds nothing, not an empty line
  std::fwrite(text, 1, length, file);
  if (length == 0 || text[length - 1] != '\n') std::fputc('\n', file);
  std::fflush(file);
}

int AppendErrorLog(const char* text) {
  if (text == nullptr) return -1;
  char utf8[4096];
  if (Cp932ToUtf8(text, utf8, sizeof utf8) < 0) {
    // Keep what converted and say that the rest did not.
    const size_t used = std::strlen(utf8);
    std::snprintf(utf8 + used, sizeof utf8 - used, " [the rest is not CP932 text]");
  }
  AppendErrorLogUtf8(utf8);
  return LogFile() ? 0 : -1;
}

int SaveScreenPng(int x1, int y1, int x2, int y2, const char* path, int /*compression*/) {
  x1 = std::clamp(x1, 0, kScreenWidth);
  x2 = std::clamp(x2, 0, kScreenWidth);
  y1 = std::clamp(y1, 0, kScreenHeight);
  y2 = std::clamp(y2, 0, kScreenHeight);
  char utf8[1024];
  if (x2 <= x1 || y2 <= y1 || path == nullptr || Cp932ToUtf8(path, utf8, sizeof utf8) < 0)
    return -1;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(&back_buffer[y1 * kScreenWidth + x1], x2 - x1, y2 - y1, 32,
                                         kScreenWidth * 4, SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) return -1;
  const int result = IMG_SavePNG(surface, utf8);
  SDL_FreeSurface(surface);
  return result == 0 ? 0 : -1;
}
