// The ranking tables and the save file that holds them byte for byte (480 bytes). Saving
// writes a new file beside the old one and renames it into place, so an interrupted save
// never leaves a truncated ranking behind.
#include <cstdio>
#include <cstring>

#include "frontend/frontend.h"
#include "kit/kit.h"

RankingEntry ranking[kRankingTables][kRankingEntries];

namespace {
constexpr int kSaveSize = static_cast<int>(sizeof(ranking));
static_assert(sizeof(ranking) == 480, "the save file is 480 bytes");

// "ファイルロードでエラー発生" in CP932.
const char kFileErrorText[] =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x83\x8d\x81\x5b\x83\x68\x82\xc5\x83\x47\x83\x89\x81\x5b"
    "\x94\xad\x90\xb6";

// Writes the tables to `path`; true when every byte reached the disk.
bool WriteRankingTo(const char* path) {
  FILE* file = OpenFile(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(ranking, 1, kSaveSize, file) == static_cast<size_t>(kSaveSize);
  const bool flushed = std::fflush(file) == 0;
  const bool closed = std::fclose(file) == 0;
  return written && flushed && closed;
}
}  // namespace

void LoadSaveFile() {
  FILE* file = OpenFile(kSaveFilePath, "rb");
  if (file != nullptr) {
    // A shorter file replaces only the bytes it holds.
    std::fread(ranking, 1, kSaveSize, file);
    std::fclose(file);
    return;
  }
  if (!WriteRankingTo(kSaveFilePath)) AppendErrorLog(kFileErrorText);
}

void WriteSaveFile() {
  char temp_path[128];
  PrintTo(temp_path, sizeof temp_path, "%s.new", kSaveFilePath);
  if (!WriteRankingTo(temp_path)) {
    std::remove(temp_path);
    AppendErrorLog(kFileErrorText);
    return;
  }
  if (std::rename(temp_path, kSaveFilePath) != 0) {
    std::remove(temp_path);
    AppendErrorLog(kFileErrorText);
  }
}
