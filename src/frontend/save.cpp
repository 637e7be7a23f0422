// The ranking tables and the save file that holds them byte for byte (480 bytes). Saving
// writes a new file beside the old one and renames it into place, so an interrupted save
// never leaves a truncated ranking behind.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "frontend/frontend.h"
#include "kit/kit.h"

RankingEntry ranking[kRankingTables][kRankingEntries];

namespace {
constexpr int kSaveSize = static_cast<int>(sizeof(ranking));
static_assert(sizeof(ranking) == 480, "the save file is 480 bytes");

// "ファイルロードでエラー発生" in CP932: the one line for a save that cannot be read or written.
const char kFileErrorText[] =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x83\x8d\x81\x5b\x83\x68\x82\xc5\x83\x47\x83\x89\x81\x5b"
    "\x94\xad\x90\xb6";

// Writes the tables to `path`; true when every byte reached the disk.
bool WriteRankingTo(const char* path) {
  FILE* file = OpenFile(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(ranking, 1, kSaveSize, file) == static_cast<size_t>(kSaveSize);
  const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  const bool closed = std::fclose(file) == 0;
  return written && flushed && closed;
}

// Writes a new file beside the old one and renames it into place; false (the old file
// untouched, nothing left beside it) when any step fails.
bool ReplaceSaveFile() {
  char temp_path[128];
  PrintTo(temp_path, sizeof temp_path, "%s.new", kSaveFilePath);
  if (WriteRankingTo(temp_path) && std::rename(temp_path, kSaveFilePath) == 0) return true;
  std::remove(temp_path);
  return false;
}

// A save file the player made read-only is kept as it is (even for a user who could replace it).
bool SaveIsReadOnly() {
  struct stat info;
  if (stat(kSaveFilePath, &info) != 0) return false;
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
}  // namespace

void LoadSaveFile() {
  FILE* file = OpenFile(kSaveFilePath, "rb");
  if (file != nullptr) {
    // A shorter file replaces only the bytes it holds.
    const long read = static_cast<long>(std::fread(ranking, 1, kSaveSize, file));
    long size = read;
    if (read == kSaveSize && std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    std::fclose(file);
    if (size != kSaveSize) LogSize(size);
    return;
  }
  // Only a missing file is created; one that exists but cannot be read is left alone.
  struct stat info;
  if (stat(kSaveFilePath, &info) == 0 || !ReplaceSaveFile()) AppendErrorLog(kFileErrorText);
}

void WriteSaveFile() {
  if (SaveIsReadOnly() || !ReplaceSaveFile()) AppendErrorLog(kFileErrorText);
}
