// Files the game writes: every one is opened here, never through a link at its last component
// and close-on-exec; whole-file replacements go through a temporary file of a unique name made
// exclusively beside the file, then a rename; a player's link is followed for a write only into
// the game folder or the player's own folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/kit.h"

namespace {

constexpr mode_t kNewFileMode = 0644;
char player_folder[PATH_MAX];
bool run_output_failed = false;

// The folder part of `path` ("." for a bare name) and its last component.
void SplitPath(const char* path, char* folder, size_t size, const char** base) {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) {
    std::snprintf(folder, size, ".");
    *base = path;
    return;
  }
  const int length = slash == path ? 1 : static_cast<int>(slash - path);
  std::snprintf(folder, size, "%.*s", length, path);
  *base = slash + 1;
}

bool WriteAll(int fd, const void* bytes, size_t size) {
  const char* p = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Whether the resolved `path` lies in `root` (resolved too) or is it.
bool IsInside(const char* path, const char* root) {
  char real_root[PATH_MAX];
  if (root == nullptr || root[0] == '\0' || realpath(root, real_root) == nullptr) return false;
  const size_t n = std::strlen(real_root);
  if (n == 1) return true;  // the root folder of the system
  return std::strncmp(path, real_root, n) == 0 && (path[n] == '/' || path[n] == '\0');
}

// The temporary file beside `path`: "<folder>/.<name>.XXXXXX", created exclusively.
int MakeTemporary(const char* path, char* temp, size_t size) {
  char folder[PATH_MAX];
  const char* base = nullptr;
  SplitPath(path, folder, sizeof folder, &base);
  const int n = std::snprintf(temp, size, "%s/.%s.XXXXXX", folder, base);
  if (n < 0 || static_cast<size_t>(n) >= size) {
    errno = ENAMETOOLONG;
    return -1;
  }
  return mkostemp(temp, O_CLOEXEC);
}

}  // namespace

void SetPlayerFolder(const char* utf8_path) {
  std::snprintf(player_folder, sizeof player_folder, "%s", utf8_path ? utf8_path : "");
}

int OpenWriteFd(const char* utf8_path, int flags) {
  if (utf8_path == nullptr || utf8_path[0] == '\0') {
    errno = ENOENT;
    return -1;
  }
  int fd;
  do {
    fd = open(utf8_path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | flags, kNewFileMode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

FILE* OpenWriteStream(const char* utf8_path, const char* mode) {
  if (mode == nullptr) return nullptr;
  const bool append = mode[0] == 'a';
  const int fd = OpenWriteFd(utf8_path, append ? O_APPEND : O_TRUNC);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, append ? "a" : "w");
  if (file == nullptr) close(fd);
  return file;
}

bool FlushRunOutput(FILE* stream, const char* what, const char* utf8_path) {
  errno = 0;
  const bool flushed = std::fflush(stream) == 0;
  if (flushed && !std::ferror(stream)) return true;
  const int error = errno != 0 ? errno : EIO;
  run_output_failed = true;
  char line[PATH_MAX + 160];
  std::snprintf(line, sizeof line, "%s: cannot write %s: %s", what,
                utf8_path ? utf8_path : "(no name)", std::strerror(error));
  AppendErrorLogUtf8(line);
  std::fprintf(stderr, "awdn: %s\n", line);
  return false;
}

bool RunOutputFailed() {
  return run_output_failed;
}

bool WriteWholeFile(const char* utf8_path, const void* bytes, size_t size, bool replace) {
  char temp[PATH_MAX];
  const int fd = MakeTemporary(utf8_path, temp, sizeof temp);
  if (fd < 0) return false;
  struct stat old;
  const mode_t mode = stat(utf8_path, &old) == 0 ? (old.st_mode & 0777) : kNewFileMode;
  bool done = fchmod(fd, mode) == 0 && WriteAll(fd, bytes, size) && fsync(fd) == 0;
  done = close(fd) == 0 && done;
  // A new file never replaces one another program made meanwhile: link() fails instead.
  if (done) done = replace ? rename(temp, utf8_path) == 0 : link(temp, utf8_path) == 0;
  const int reason = errno;
  if (!done || !replace) unlink(temp);
  errno = reason;
  return done;
}

WritePathResult ResolveWritePath(const char* utf8_path, char* out, size_t size) {
  struct stat info;
  if (lstat(utf8_path, &info) != 0 || !S_ISLNK(info.st_mode)) {
    std::snprintf(out, size, "%s", utf8_path);
    return kWritePathPlain;
  }
  char target[PATH_MAX];
  const ssize_t n = readlink(utf8_path, target, sizeof target - 1);
  if (n < 0) return kWritePathUnreadable;
  target[n] = '\0';
  char joined[PATH_MAX * 2];
  char folder[PATH_MAX];
  const char* base = nullptr;
  SplitPath(utf8_path, folder, sizeof folder, &base);
  std::snprintf(joined, sizeof joined, "%s%s%s", target[0] == '/' ? "" : folder,
                target[0] == '/' ? "" : "/", target);
  char resolved[PATH_MAX];
  if (realpath(joined, resolved) == nullptr) {
    // A link to a file not made yet: its folder must exist.
    char target_folder[PATH_MAX];
    char real_folder[PATH_MAX];
    SplitPath(joined, target_folder, sizeof target_folder, &base);
    if (realpath(target_folder, real_folder) == nullptr || std::strcmp(base, "..") == 0 ||
        std::strcmp(base, ".") == 0 || base[0] == '\0') {
      std::snprintf(out, size, "%s", joined);
      return kWritePathUnreadable;
    }
    const int n = std::snprintf(resolved, sizeof resolved, "%s/%s", real_folder, base);
    if (n < 0 || static_cast<size_t>(n) >= sizeof resolved) {
      errno = ENAMETOOLONG;
      return kWritePathUnreadable;
    }
  }
  std::snprintf(out, size, "%s", resolved);
  if (IsInside(resolved, ".") || IsInside(resolved, player_folder)) return kWritePathLink;
  return kWritePathOutside;
}
