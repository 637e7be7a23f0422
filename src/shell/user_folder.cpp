// The per-user game folder of an installed game. An installed program keeps its data read-only
// under <prefix>/share/awdn/data; each player gets $XDG_DATA_HOME/awdn with a data folder of
// links to those files beside a real save.dat, and the game runs there, so the save, awdn.log
// and the developer screenshot never go under the prefix.
#include "shell/user_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/kit.h"
#include "shell/shell.h"

namespace {

constexpr size_t kPathMax = PATH_MAX;
constexpr int kMaxDepth = 8;  // the data folder is two levels deep; more is not ours
constexpr const char kInstalledTail[] = "/share/awdn/data";

// a + "/" + b into out; false when it does not fit.
bool Join(char* out, size_t size, const char* a, const char* b) {
  const int n = a[0] ? std::snprintf(out, size, "%s/%s", a, b) : std::snprintf(out, size, "%s", b);
  return n >= 0 && static_cast<size_t>(n) < size;
}

bool IsDir(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsDotName(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Files of the player that no installed file may replace.
bool IsPlayerFile(const char* rel) {
  return std::strcmp(rel, "save.dat") == 0;
}

void Problem(LinkRefresh* counts, const char* rel, const char* what) {
  const char* reason = std::strerror(errno);
  char name[kPathMax];
  if (Utf8ToCp932(rel, name, sizeof name) < 0) std::snprintf(name, sizeof name, "(a file)");
  char line[kPathMax + 160];
  std::snprintf(line, sizeof line, "user data folder: data%s%s %s (%s)", name[0] ? "/" : "", name,
                what, reason);
  AppendErrorLog(line);
  ++counts->problems;
}

// A link the game made: it names the installed file of the same relative name, of this
// installation or of one under another prefix.
bool IsOurLink(const char* target, const char* rel) {
  char tail[kPathMax];
  if (!Join(tail, sizeof tail, kInstalledTail, rel)) return false;
  const size_t t = std::strlen(target);
  const size_t n = std::strlen(tail);
  return t >= n && std::strcmp(target + t - n, tail) == 0;
}

bool ReadLink(int dir, const char* name, char* out, size_t size) {
  const ssize_t n = readlinkat(dir, name, out, size - 1);
  if (n < 0) return false;
  out[n] = '\0';
  return true;
}

// Points dir/name at `target` in one step, whatever link was there.
bool ReplaceLink(int dir, const char* name, const char* target) {
  char temp[NAME_MAX + 1];
  const int n = std::snprintf(temp, sizeof temp, ".awdn-link-%d", static_cast<int>(getpid()));
  if (n < 0 || static_cast<size_t>(n) >= sizeof temp) return false;
  unlinkat(dir, temp, 0);
  if (symlinkat(target, dir, temp) != 0) return false;
  if (renameat(dir, temp, dir, name) == 0) return true;
  unlinkat(dir, temp, 0);
  return false;
}

// One installed file: a missing entry becomes a link, an old link of ours is pointed at the
// file again, a real file or a link of the player's stays.
void LinkFile(LinkRefresh* counts, const char* from, int dir, const char* name, const char* rel) {
  struct stat info;
  if (fstatat(dir, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return Problem(counts, rel, "cannot be read");
    if (symlinkat(from, dir, name) != 0) return Problem(counts, rel, "cannot be linked");
    ++counts->made;
    return;
  }
  char target[kPathMax];
  if (!S_ISLNK(info.st_mode)) {
    ++counts->kept;
  } else if (!ReadLink(dir, name, target, sizeof target)) {
    Problem(counts, rel, "is a link that cannot be read");
  } else if (std::strcmp(target, from) == 0) {
    // already right
  } else if (!IsOurLink(target, rel) && fstatat(dir, name, &info, 0) == 0) {
    ++counts->kept;  // the player's own link to a file that exists
  } else if (!ReplaceLink(dir, name, from)) {
    Problem(counts, rel, "cannot be linked again");
  } else {
    ++counts->made;
  }
}

void RefreshFolder(LinkRefresh* counts, const char* src, int dir, const char* rel, int depth);

// A folder of the installed data: made in the user's data folder, entered only when it is a
// real folder there (never through a link).
void RefreshSubfolder(LinkRefresh* counts, const char* from, int dir, const char* name,
                      const char* rel, int depth) {
  if (depth >= kMaxDepth) return;
  if (mkdirat(dir, name, 0755) != 0 && errno != EEXIST) {
    return Problem(counts, rel, "cannot be made");
  }
  const int sub = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (sub < 0) return Problem(counts, rel, "is not a folder of its own; left as it is");
  RefreshFolder(counts, from, sub, rel, depth + 1);
  close(sub);
}

// Removes the links of ours that lead nowhere, here and in the real folders below that the
// installation no longer has.
void RemoveStaleLinks(LinkRefresh* counts, const char* src, int dir, const char* rel, int depth) {
  const int listing = dup(dir);
  DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
  if (entries == nullptr) {
    if (listing >= 0) close(listing);
    return Problem(counts, rel, "cannot be listed");
  }
  while (const dirent* entry = readdir(entries)) {
    char sub_rel[kPathMax];
    char from[kPathMax];
    struct stat info;
    if (IsDotName(entry->d_name) || !Join(sub_rel, sizeof sub_rel, rel, entry->d_name) ||
        !Join(from, sizeof from, src, entry->d_name) ||
        fstatat(dir, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
      continue;
    }
    char target[kPathMax];
    if (S_ISLNK(info.st_mode)) {
      if (fstatat(dir, entry->d_name, &info, 0) == 0 || errno != ENOENT) continue;
      if (!ReadLink(dir, entry->d_name, target, sizeof target) || !IsOurLink(target, sub_rel))
        continue;
      if (unlinkat(dir, entry->d_name, 0) == 0) ++counts->removed;
    } else if (S_ISDIR(info.st_mode) && !IsDir(from) && depth < kMaxDepth) {
      const int sub = openat(dir, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub < 0) continue;
      RemoveStaleLinks(counts, from, sub, sub_rel, depth + 1);
      close(sub);
    }
  }
  closedir(entries);
}

void RefreshFolder(LinkRefresh* counts, const char* src, int dir, const char* rel, int depth) {
  DIR* entries = opendir(src);
  if (entries == nullptr) return Problem(counts, rel, "has no installed folder");
  while (const dirent* entry = readdir(entries)) {
    char from[kPathMax];
    char sub_rel[kPathMax];
    struct stat info;
    if (IsDotName(entry->d_name)) continue;
    if (!Join(from, sizeof from, src, entry->d_name) ||
        !Join(sub_rel, sizeof sub_rel, rel, entry->d_name)) {
      errno = ENAMETOOLONG;
      Problem(counts, entry->d_name, "has too long a name");
      continue;
    }
    if (IsPlayerFile(sub_rel) || stat(from, &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      RefreshSubfolder(counts, from, dir, entry->d_name, sub_rel, depth);
    } else if (S_ISREG(info.st_mode)) {
      LinkFile(counts, from, dir, entry->d_name, sub_rel);
    }
  }
  closedir(entries);
  RemoveStaleLinks(counts, src, dir, rel, depth);
}

// The line that tells why the start folder was refused, logged in the folder played from.
char pending_line[3 * kPathMax];
bool pending_line_set = false;

// Copies of the relative file names of the command line, made absolute before the move.
char option_paths[kMaxScreenshots + 3][kPathMax];

bool MakeAbsolute(const char** path, char* storage, const char* cwd) {
  if (*path == nullptr || (*path)[0] == '/') return true;
  if (!Join(storage, kPathMax, cwd, *path)) return false;
  *path = storage;
  return true;
}

bool MakeOptionPathsAbsolute() {
  char cwd[kPathMax];
  if (getcwd(cwd, sizeof cwd) == nullptr) return false;
  bool fits = MakeAbsolute(&shell_options.input_file, option_paths[0], cwd) &&
              MakeAbsolute(&shell_options.record_file, option_paths[1], cwd) &&
              MakeAbsolute(&shell_options.trace_file, option_paths[2], cwd);
  for (int i = 0; i < shell_options.screenshot_count && fits; ++i) {
    fits = MakeAbsolute(&shell_options.screenshots[i].path, option_paths[3 + i], cwd);
  }
  return fits;
}

const char* HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : nullptr;
}

GameFolderResult Fail(const char* what, const char* folder) {
  std::fprintf(stderr, "awdn: %s %s: %s\n", what, folder, std::strerror(errno));
  return kGameFolderFailed;
}

// A group of the user's own (as a umask of 002 on a system of private user groups gives every
// folder): it has the user's name and no other member.
bool IsOwnGroup(gid_t gid) {
  const passwd* user = getpwuid(geteuid());
  const group* entry = getgrgid(gid);
  if (user == nullptr || entry == nullptr || std::strcmp(user->pw_name, entry->gr_name) != 0) {
    return false;
  }
  for (char* const* member = entry->gr_mem; *member; ++member) {
    if (std::strcmp(*member, user->pw_name) != 0) return false;
  }
  return true;
}

// Why a game folder may not be played from (see StartFolderProblem), for one folder of it.
bool FolderProblem(const char* folder, const char* shown, bool written, char* why, size_t size) {
  struct stat info;
  if (stat(folder, &info) != 0) {
    std::snprintf(why, size, "%s cannot be read (%s)", shown, std::strerror(errno));
  } else if (info.st_uid != geteuid()) {
    std::snprintf(why, size, "%s belongs to another user (uid %u)", shown,
                  static_cast<unsigned>(info.st_uid));
  } else if ((info.st_mode & S_IWOTH) != 0 ||
             ((info.st_mode & S_IWGRP) != 0 && !IsOwnGroup(info.st_gid))) {
    std::snprintf(why, size, "%s can be written by other users (mode %04o)", shown,
                  static_cast<unsigned>(info.st_mode & 07777));
  } else if (written && access(folder, W_OK) != 0) {
    std::snprintf(why, size, "%s cannot be written (%s)", shown, std::strerror(errno));
  } else {
    return false;
  }
  return true;
}

// Tells why the start folder is not played from: on stderr now, in the log once it is open.
void TellStartFolderRefused(const char* why, const char* folder) {
  char cwd[kPathMax];
  if (getcwd(cwd, sizeof cwd) == nullptr) std::snprintf(cwd, sizeof cwd, ".");
  PrintTo(pending_line, sizeof pending_line,
          "the game in %s is not played from there: %s; playing from %s instead", cwd, why, folder);
  std::fprintf(stderr, "awdn: %s\n", pending_line);
  pending_line_set = true;
}

}  // namespace

bool FindInstalledData(const char* exe_path, char* out, size_t size) {
  char exe[kPathMax];
  if (exe_path == nullptr || realpath(exe_path, exe) == nullptr) return false;
  char* slash = std::strrchr(exe, '/');
  if (slash == nullptr) return false;
  *slash = '\0';
  char guess[kPathMax];
  char found[kPathMax];
  if (!Join(guess, sizeof guess, exe, "../share/awdn/data") || realpath(guess, found) == nullptr ||
      !IsDir(found) || std::strlen(found) >= size) {
    return false;
  }
  std::memcpy(out, found, std::strlen(found) + 1);
  return true;
}

bool UserFolderPath(const char* xdg_data_home, const char* home, char* out, size_t size) {
  if (xdg_data_home && xdg_data_home[0] == '/') return Join(out, size, xdg_data_home, "awdn");
  if (home == nullptr || home[0] != '/') return false;
  return Join(out, size, home, ".local/share/awdn");
}

bool MakeFolders(const char* folder) {
  char path[kPathMax];
  const size_t length = std::strlen(folder);
  if (length == 0 || length >= sizeof path) return false;
  std::memcpy(path, folder, length + 1);
  for (char* p = path + 1; *p; ++p) {
    if (*p != '/') continue;
    *p = '\0';
    if (mkdir(path, 0700) != 0 && errno != EEXIST) return false;
    *p = '/';
  }
  if (mkdir(path, 0700) != 0 && errno != EEXIST) return false;
  if (!IsDir(path)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

bool HasGameData(const char* folder) {
  char chr[kPathMax];
  return Join(chr, sizeof chr, folder, "data/chr") && IsDir(chr);
}

bool StartFolderProblem(const char* folder, char* why, size_t size) {
  char data[kPathMax];
  if (!Join(data, sizeof data, folder, "data")) {
    std::snprintf(why, size, "its name is too long");
    return true;
  }
  // A data folder the player keeps read-only is theirs to keep so: the save is told as not written.
  return FolderProblem(folder, "the folder", true, why, size) ||
         FolderProblem(data, "its data folder", false, why, size);
}

LinkRefresh RefreshDataLinks(const char* installed, const char* user_data) {
  LinkRefresh counts;
  if (mkdir(user_data, 0755) != 0 && errno != EEXIST) {
    Problem(&counts, "", "cannot be made");
    return counts;
  }
  const int dir = open(user_data, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) {
    Problem(&counts, "", "is not a folder of its own; its contents are left as they are");
    return counts;
  }
  RefreshFolder(&counts, installed, dir, "", 0);
  close(dir);
  return counts;
}

GameFolderResult EnterGameFolder() {
  char folder[kPathMax];
  const bool has_user_folder =
      UserFolderPath(std::getenv("XDG_DATA_HOME"), HomeFolder(), folder, sizeof folder);
  if (has_user_folder) SetPlayerFolder(folder);
  char installed[kPathMax];
  const bool is_installed = FindInstalledData("/proc/self/exe", installed, sizeof installed);
  char why[2 * kPathMax];
  if (HasGameData(".")) {
    if (!StartFolderProblem(".", why, sizeof why)) return kGameFolderHere;
    if (!has_user_folder || (!is_installed && !HasGameData(folder))) {
      std::fprintf(stderr,
                   "awdn: the game in this folder is not played from here: %s; copy it to a "
                   "folder of your own, or install the game\n",
                   why);
      return kGameFolderFailed;
    }
    TellStartFolderRefused(why, folder);
  } else if (!is_installed) {
    return kGameFolderHere;
  }
  if (!has_user_folder) {
    std::fprintf(stderr, "awdn: no folder for the save and the log: HOME is not set\n");
    return kGameFolderFailed;
  }
  if (!MakeFolders(folder)) return Fail("cannot make the game folder", folder);
  if (!MakeOptionPathsAbsolute()) {
    errno = ENAMETOOLONG;
    return Fail("cannot keep the file names of the command line when moving to", folder);
  }
  if (chdir(folder) != 0) return Fail("cannot enter the game folder", folder);
  if (pending_line_set) AppendErrorLogUtf8(pending_line);
  if (is_installed) RefreshDataLinks(installed, "data");
  return kGameFolderUser;
}
