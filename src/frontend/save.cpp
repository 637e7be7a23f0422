// The ranking tables and the save file that holds them byte for byte (480 bytes). Saving locks
// the file, reads it again, places this run's new entries into what it holds now (another game
// may have saved meanwhile), writes a new file of a unique name beside it and renames it into
// place: an interrupted save never leaves a truncated ranking behind, and two games finishing
// together keep both entries. A player's save.dat that is a link stays one: its target is written.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "frontend/frontend.h"
#include "kit/kit.h"

RankingEntry ranking[kRankingTables][kRankingEntries];

namespace {
constexpr int kSaveSize = static_cast<int>(sizeof(ranking));
static_assert(sizeof(ranking) == 480, "the save file is 480 bytes");
using Tables = RankingEntry[kRankingTables][kRankingEntries];

// What the file held at the last read or write: the entries of `ranking` beyond these are the
// ones this run added.
Tables saved;
bool told_stderr = false;

// "ファイルロードでエラー発生" in CP932: the one line for a save that cannot be read or written.
const char kFileErrorText[] =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x83\x8d\x81\x5b\x83\x68\x82\xc5\x83\x47\x83\x89\x81\x5b"
    "\x94\xad\x90\xb6";

// The file error line, the reason on a line of its own, and the reason once on stderr.
void Fail(const char* reason) {
  AppendErrorLog(kFileErrorText);
  char line[PATH_MAX + 200];
  PrintTo(line, sizeof line, "%s: %s", kSaveFilePath, reason);
  AppendErrorLog(line);
  if (told_stderr) return;
  told_stderr = true;
  std::fprintf(stderr, "awdn: the ranking cannot be saved: %s\n", line);
}

void FailErrno(const char* what) {
  char reason[256];
  PrintTo(reason, sizeof reason, "%s (%s)", what, std::strerror(errno));
  Fail(reason);
}

// The start values: every score 0, every name eight underscores.
void StartValues(Tables& tables) {
  for (auto& table : tables) {
    for (RankingEntry& entry : table) {
      entry.score = 0;
      std::memset(entry.name, 0x5F, sizeof entry.name);
      std::memset(entry.terminator, 0, sizeof entry.terminator);
    }
  }
}

// Places `entry` in `table` as the ranking entry does: before the first entry it beats
// (strictly), the entries below moving down and the last dropped; nowhere when it beats none.
void PlaceEntry(RankingEntry* table, const RankingEntry& entry) {
  for (int k = 0; k < kRankingEntries; ++k) {
    if (entry.score <= table[k].score) continue;
    for (int j = kRankingEntries - 1; j > k; --j) table[j] = table[j - 1];
    table[k] = entry;
    return;
  }
}

// Adds to `now` every entry of `ranking` that `saved` does not hold (counted one for one).
void MergeNewEntries(Tables& now) {
  for (int t = 0; t < kRankingTables; ++t) {
    bool matched[kRankingEntries] = {};
    for (const RankingEntry& entry : ranking[t]) {
      int k = 0;
      while (k < kRankingEntries &&
             (matched[k] || std::memcmp(&saved[t][k], &entry, sizeof entry) != 0)) {
        ++k;
      }
      if (k < kRankingEntries) {
        matched[k] = true;
      } else {
        PlaceEntry(now[t], entry);
      }
    }
  }
}

void Keep(const Tables& now) {
  std::memcpy(ranking, now, kSaveSize);
  std::memcpy(saved, now, kSaveSize);
}

// Reads the tables from an open file over the start values; the bytes read.
long ReadTables(int fd, Tables& tables) {
  StartValues(tables);
  auto* bytes = reinterpret_cast<char*>(tables);
  long done = 0;
  while (done < kSaveSize) {
    const ssize_t n = read(fd, bytes + done, kSaveSize - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? -1 : done;
    done += n;
  }
  return done;
}

enum SaveStep { kSaved, kAgain, kFailed };

// No save file at all: this run's tables as they are, unless another game makes one meanwhile.
SaveStep SaveNew(const char* path) {
  if (WriteWholeFile(path, ranking, kSaveSize, false)) {
    std::memcpy(saved, ranking, kSaveSize);
    return kSaved;
  }
  if (errno == EEXIST) return kAgain;
  FailErrno("a new file cannot be written");
  return kFailed;
}

// One try under the lock of the file `path` holds now; kAgain when it was replaced meanwhile.
SaveStep SaveLocked(const char* path, int fd) {
  struct stat held, now;
  if (flock(fd, LOCK_EX) != 0 || fstat(fd, &held) != 0) {
    FailErrno("the file cannot be locked");
    return kFailed;
  }
  if (S_ISDIR(held.st_mode)) {
    Fail("is a folder, not a save file; the ranking is not saved");
    return kFailed;
  }
  if (stat(path, &now) != 0 || now.st_ino != held.st_ino || now.st_dev != held.st_dev) {
    return kAgain;
  }
  Tables fresh;
  if (ReadTables(fd, fresh) < 0) {
    FailErrno("the file cannot be read again");
    return kFailed;
  }
  MergeNewEntries(fresh);
  if (!WriteWholeFile(path, fresh, kSaveSize, true)) {
    FailErrno("the new file cannot be written");
    return kFailed;
  }
  Keep(fresh);
  return kSaved;
}

SaveStep SaveOnce(const char* path) {
  const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return SaveNew(path);
    FailErrno("the file cannot be opened");
    return kFailed;
  }
  const SaveStep step = SaveLocked(path, fd);
  close(fd);  // lets the next game's save go on
  return step;
}

// Where the save is written: data/save.dat, or the target of the player's link to it.
bool SavePath(char* path, size_t size) {
  const WritePathResult where = ResolveWritePath(kSaveFilePath, path, size);
  char reason[PATH_MAX + 160];
  if (where == kWritePathOutside) {
    PrintTo(reason, sizeof reason,
            "is a link to %s, outside the game folder and the player's folder: not written there",
            path);
  } else if (where == kWritePathUnreadable) {
    PrintTo(reason, sizeof reason, "is a link that leads to no folder (%s)", std::strerror(errno));
  } else {
    return true;
  }
  Fail(reason);
  return false;
}

// A save file the player made read-only is kept as it is (even for a user who could replace it).
bool SaveIsReadOnly() {
  struct stat info;
  if (stat(kSaveFilePath, &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return access(kSaveFilePath, W_OK) != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void LogSize(long bytes) {
  char line[160];
  PrintTo(line, sizeof line,
          bytes < kSaveSize ? "%s holds %ld of %d bytes: the missing entries start blank"
                            : "%s holds %ld bytes: only the first %d are read",
          kSaveFilePath, bytes, kSaveSize);
  AppendErrorLog(line);
}

// A missing save file is made with the start values.
void CreateSaveFile() {
  char path[PATH_MAX];
  if (!SavePath(path, sizeof path)) return;
  SaveNew(path);  // made meanwhile by another game: that one is read at the next save
}
}  // namespace

void LoadSaveFile() {
  std::memcpy(saved, ranking, kSaveSize);  // the start values, until the file says otherwise
  struct stat info;
  const bool exists = stat(kSaveFilePath, &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    Fail("is a folder, not a save file; the ranking starts blank and is not saved");
    return;
  }
  FILE* file = OpenFile(kSaveFilePath, "rb");
  if (file != nullptr) {
    // A shorter file replaces only the bytes it holds.
    const long read = static_cast<long>(std::fread(ranking, 1, kSaveSize, file));
    long size = read;
    if (read == kSaveSize && std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    std::fclose(file);
    if (size != kSaveSize) LogSize(size);
    std::memcpy(saved, ranking, kSaveSize);
    return;
  }
  // Only a missing file is created; one that exists but cannot be read is left alone.
  if (exists) return FailErrno("the file cannot be read");
  CreateSaveFile();
}

void WriteSaveFile() {
  if (SaveIsReadOnly()) return Fail("the file is read-only: the ranking is kept as it is");
  char path[PATH_MAX];
  if (!SavePath(path, sizeof path)) return;
  for (int attempt = 0; attempt < 32; ++attempt) {
    const SaveStep step = SaveOnce(path);
    if (step != kAgain) return;
  }
  Fail("the file kept changing while the ranking was saved; it is not saved");
}
