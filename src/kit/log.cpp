// The run's log file awdn.log (started afresh by each run of the game, held locked while it runs,
// its lines escaped) and screenshots.
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "kit/kit_internal.h"

namespace {

constexpr char kLogName[] = "awdn.log";
FILE* log_file = nullptr;
bool log_failed = false;    // no log this run: told on stderr once
bool write_failed = false;  // a line did not reach the log: told on stderr once
char log_name[64] = "awdn.log";

void TellNoLog(const char* name) {
  std::fprintf(stderr, "awdn: cannot write the log %s: %s; the game goes on without it\n", name,
               std::strerror(errno));
}

// The log of this run, held under an exclusive lock. A log another game in the same folder
// holds is left to it: this run writes a file of its own.
int OpenLockedLog() {
  int fd = OpenWriteFd(kLogName, 0);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    std::snprintf(log_name, sizeof log_name, "awdn-%d.log", static_cast<int>(getpid()));
    fd = OpenWriteFd(log_name, O_TRUNC);
    if (fd < 0) return -1;
    flock(fd, LOCK_EX | LOCK_NB);
    std::fprintf(stderr, "awdn: another game in this folder is writing %s; this one logs to %s\n",
                 kLogName, log_name);
    return fd;
  }
  if (ftruncate(fd, 0) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void OpenLog() {
  const int fd = OpenLockedLog();
  log_file = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (log_file == nullptr) {
    if (fd >= 0) close(fd);
    log_failed = true;
    TellNoLog(log_name);
  }
}

FILE* LogFile() {
  if (log_file == nullptr && !log_failed) OpenLog();
  return log_file;
}

// The line with every control character written as an escape: \n, \r, \t, or \xHH (C0
// controls, DEL, and the C1 controls U+0080..U+009F of UTF-8). A final line end is dropped.
size_t EscapeLine(const char* text, char* out, size_t size) {
  static const char kHex[] = "0123456789abcdef";
  size_t n = 0;
  const size_t length = std::strlen(text);
  const size_t end = length > 0 && text[length - 1] == '\n' ? length - 1 : length;
  for (size_t i = 0; i < end && n + 9 < size; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool c1 =
        c == 0xC2 && i + 1 < end && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80;
    if (c >= 0x20 && c != 0x7F && !c1) {
      out[n++] = static_cast<char>(c);
      continue;
    }
    out[n++] = '\\';
    if (c == '\n' || c == '\r' || c == '\t') {
      out[n++] = c == '\n' ? 'n' : c == '\r' ? 'r' : 't';
      continue;
    }
    const unsigned char shown = c1 ? static_cast<unsigned char>(text[++i]) : c;
    if (c1) {
      std::memcpy(out + n, "xc2\\", 4);
      n += 4;
    }
    out[n++] = 'x';
    out[n++] = kHex[shown >> 4];
    out[n++] = kHex[shown & 15];
  }
  out[n] = '\0';
  return n;
}

}  // namespace

void StartLog() {
  // Already opened afresh by this run (lines written while the game folder was set up): keep them.
  if (log_file || log_failed) return;
  OpenLog();
}

void CloseLog() {
  if (log_file) std::fclose(log_file);
  log_file = nullptr;
  log_failed = write_failed = false;
  std::snprintf(log_name, sizeof log_name, "%s", kLogName);
}

const char* LogFileName() {
  return log_name;
}

void AppendErrorLogUtf8(const char* text) {
  if (text == nullptr || text[0] == '\0') return;  // an empty text adds nothing, not an empty line
  FILE* file = LogFile();
  if (file == nullptr) return;
  char line[8192];
  const size_t length = EscapeLine(text, line, sizeof line - 1);
  line[length] = '\n';
  const bool written =
      std::fwrite(line, 1, length + 1, file) == length + 1 && std::fflush(file) == 0;
  if (!written && !write_failed) {
    write_failed = true;
    TellNoLog(log_name);
  }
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

int SaveScreenPngUtf8(int x1, int y1, int x2, int y2, const char* utf8_path) {
  x1 = std::clamp(x1, 0, kScreenWidth);
  x2 = std::clamp(x2, 0, kScreenWidth);
  y1 = std::clamp(y1, 0, kScreenHeight);
  y2 = std::clamp(y2, 0, kScreenHeight);
  if (x2 <= x1 || y2 <= y1 || utf8_path == nullptr) return -1;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(&back_buffer[y1 * kScreenWidth + x1], x2 - x1, y2 - y1, 32,
                                         kScreenWidth * 4, SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) return -1;
  FILE* file = OpenWriteStream(utf8_path, "wb");
  SDL_RWops* out = file ? SDL_RWFromFP(file, SDL_FALSE) : nullptr;
  int result = out ? IMG_SavePNG_RW(surface, out, 0) : -1;
  if (out) SDL_RWclose(out);
  if (file && std::fclose(file) != 0) result = -1;
  SDL_FreeSurface(surface);
  return result == 0 ? 0 : -1;
}

int SaveScreenPng(int x1, int y1, int x2, int y2, const char* path, int /*compression*/) {
  char utf8[1024];
  if (path == nullptr || Cp932ToUtf8(path, utf8, sizeof utf8) < 0) return -1;
  return SaveScreenPngUtf8(x1, y1, x2, y2, utf8);
}
