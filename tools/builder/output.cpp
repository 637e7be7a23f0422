// The builder's output, made atomic: everything is written into a scratch folder beside the data
// folder ("<parent>/.<name>.new"); the files of the data folder that this build does not make (the
// player's save, files of his own, the parts not rebuilt by --only) are linked into it; the
// completion mark is written last; then the scratch folder and the data folder change places in
// one step and the old folder is removed. A failure removes only the scratch folder.
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "builder.h"

namespace {

// The files a build makes, by folder and extension, with the part that makes them. Anything
// else in the data folder belongs to someone else and is kept.
struct GeneratedKind {
  const char* folder;
  const char* ext;
  BuildPart part;
};

constexpr GeneratedKind kGenerated[] = {
    {"stage", ".bmp", kPartStages}, {"stage", ".myc", kPartStages},
    {"stage", ".mys", kPartStages}, {"stage", ".source", kPartStages},
    {"chr", ".rsc", kPartScripts},  {"chrh", ".rsc", kPartScripts},
    {"chrg", ".rsc", kPartScripts}, {"img", ".png", kPartImages},
    {"back", ".png", kPartImages},  {"sound", ".wav", kPartSounds},
    {"bgm", ".mid", kPartMusic},
};

constexpr int kMaxDepth = 16;
int lock_fd = -1;  // the data folder's parent, locked for the whole run

std::string Reason() {
  return std::strerror(errno);
}

bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() > n && s.compare(s.size() - n, n, tail) == 0;
}

// The part that makes data/<folder>/<name>; -1 for a file no build makes.
int PartOf(const std::string& folder, const std::string& name) {
  for (const GeneratedKind& g : kGenerated)
    if (folder == g.folder && EndsWith(name, g.ext)) return g.part;
  return -1;
}

int RemoveEntry(const char* path, const struct stat*, int, FTW*) {
  return remove(path) == 0 || errno == ENOENT ? 0 : -1;
}

// Removes a folder and everything in it; links are removed, never followed.
void RemoveTree(const std::string& path) {
  nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

bool CopyFile(const std::string& from, const std::string& to, mode_t mode) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (in < 0) return false;
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777);
  bool ok = out >= 0;
  char buf[65536];
  ssize_t n = 0;
  while (ok && (n = read(in, buf, sizeof buf)) > 0) ok = write(out, buf, n) == n;
  ok = ok && n == 0;
  close(in);
  if (out >= 0) ok = close(out) == 0 && ok;
  return ok;
}

// One file or link of the old data folder, into the scratch folder: a hard link where the
// system allows it, otherwise a copy of the file or of the link.
void Carry(const std::string& from, const std::string& to, const struct stat& info) {
  if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0) return;
  if (S_ISLNK(info.st_mode)) {
    char target[PATH_MAX];
    const ssize_t n = readlink(from.c_str(), target, sizeof target - 1);
    if (n >= 0) {
      target[n] = '\0';
      if (symlink(target, to.c_str()) == 0) return;
    }
  } else if (S_ISREG(info.st_mode) && CopyFile(from, to, info.st_mode)) {
    return;
  } else if (!S_ISREG(info.st_mode)) {
    return;  // sockets, pipes and devices are not data
  }
  Fail(from, "cannot be kept in the new data folder: " + Reason());
}

void CarryFolder(const BuildContext& ctx, const std::string& old_root, const std::string& rel,
                 int depth) {
  const std::string from_dir = rel.empty() ? old_root : old_root + "/" + rel;
  DIR* dir = opendir(from_dir.c_str());
  if (dir == nullptr) Fail(from_dir, "cannot be read: " + Reason());
  std::vector<std::string> names;
  while (const dirent* e = readdir(dir))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      names.push_back(e->d_name);
  closedir(dir);
  for (const std::string& name : names) {
    const std::string sub = rel.empty() ? name : rel + "/" + name;
    const std::string from = old_root + "/" + sub, to = ctx.out + "/" + sub;
    struct stat info, here;
    if (lstat(from.c_str(), &info) != 0) continue;
    if (rel.empty() && name == kBuiltMark) continue;
    const int part = depth == 1 ? PartOf(rel, name) : -1;
    if (part >= 0 && ctx.parts[part]) continue;  // made again by this build
    const bool exists = lstat(to.c_str(), &here) == 0;
    if (S_ISDIR(info.st_mode) && depth < kMaxDepth) {
      if (!exists && mkdir(to.c_str(), info.st_mode & 07777) != 0)
        Fail(to, "cannot create the folder: " + Reason());
      if (!exists || S_ISDIR(here.st_mode)) CarryFolder(ctx, old_root, sub, depth + 1);
    } else if (!exists) {
      Carry(from, to, info);
    }
  }
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string Scratch(const BuildContext& ctx) {
  const size_t slash = ctx.final_out.rfind('/');
  return ctx.final_out.substr(0, slash + 1) + "." + ctx.final_out.substr(slash + 1) + ".new";
}

}  // namespace

std::string StartOutput(BuildContext& ctx, const std::string& data) {
  std::string path = WithoutTrailingSlashes(data);
  char real[PATH_MAX];
  struct stat info;
  // A data folder that is a link stays one: the folder it leads to is replaced.
  if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    if (realpath(path.c_str(), real) == nullptr) Fail(path, "is a link that leads nowhere");
    path = real;
  }
  if (stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) Fail(path, "is not a folder");
  const size_t slash = path.rfind('/');
  const std::string parent =
      slash == std::string::npos ? "." : path.substr(0, slash + (slash == 0));
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") Fail(path, "name the data folder itself");
  MakeFolder(parent);
  if (realpath(parent.c_str(), real) == nullptr) Fail(parent, "cannot be found: " + Reason());
  ctx.final_out = std::string(real) + (std::strcmp(real, "/") == 0 ? "" : "/") + name;
  lock_fd = open(real, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock_fd < 0 || flock(lock_fd, LOCK_EX) != 0) Fail(parent, "cannot be locked: " + Reason());
  ctx.out = Scratch(ctx);
  RemoveTree(ctx.out);  // left by a build that was stopped
  if (mkdir(ctx.out.c_str(), 0755) != 0) Fail(ctx.out, "cannot create the folder: " + Reason());
  if (stat(ctx.final_out.c_str(), &info) == 0) chmod(ctx.out.c_str(), info.st_mode & 07777);
  return ctx.out;
}

bool HasCompleteBuild(const std::string& data) {
  struct stat info;
  return stat((WithoutTrailingSlashes(data) + "/" + kBuiltMark).c_str(), &info) == 0 &&
         S_ISREG(info.st_mode);
}

void FinishOutput(const BuildContext& ctx) {
  struct stat info;
  if (stat(ctx.final_out.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    CarryFolder(ctx, ctx.final_out, "", 0);
  std::string mark =
      "awdn-build: this data folder is complete; the game's --watch reloads when this file "
      "changes\nmade";
  for (int p = 0; p < kPartCount; ++p) {
    if (ctx.parts[p]) mark += std::string(" ") + kPartNames[p];
  }
  mark += "\n";
  WriteOrFail(ctx.out + "/" + kBuiltMark, std::vector<uint8_t>(mark.begin(), mark.end()));
}

void SwapOutput(const BuildContext& ctx) {
  struct stat info;
  if (lstat(ctx.final_out.c_str(), &info) != 0) {
    if (rename(ctx.out.c_str(), ctx.final_out.c_str()) != 0)
      Fail(ctx.final_out, "cannot be put in place: " + Reason());
    return;
  }
  if (renameat2(AT_FDCWD, ctx.out.c_str(), AT_FDCWD, ctx.final_out.c_str(), RENAME_EXCHANGE) != 0) {
    // A file system without the exchange: two renames, the old folder first out of the way.
    const std::string old = ctx.out + ".old";
    RemoveTree(old);
    if (rename(ctx.final_out.c_str(), old.c_str()) != 0)
      Fail(ctx.final_out, "cannot be replaced: " + Reason());
    if (rename(ctx.out.c_str(), ctx.final_out.c_str()) != 0) {
      rename(old.c_str(), ctx.final_out.c_str());
      Fail(ctx.final_out, "cannot be replaced: " + Reason());
    }
    rename(old.c_str(), ctx.out.c_str());
  }
  // A save written by a running game after it was linked over is the newer one.
  const std::string old_save = ctx.out + "/save.dat", new_save = ctx.final_out + "/save.dat";
  struct stat a, b;
  if (lstat(old_save.c_str(), &a) == 0 &&
      (lstat(new_save.c_str(), &b) != 0 || a.st_ino != b.st_ino || a.st_dev != b.st_dev))
    rename(old_save.c_str(), new_save.c_str());
  RemoveTree(ctx.out);
}

void AbandonOutput(const BuildContext& ctx) {
  if (!ctx.out.empty() && ctx.out != ctx.final_out) RemoveTree(ctx.out);
}
