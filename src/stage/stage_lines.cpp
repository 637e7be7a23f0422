// Reading the stage text files: stage paths, bounded lines, tokens and token integers.
#include <cstdlib>
#include <cstring>

#include "kit/kit.h"
#include "stage/stage.h"

void FormatStagePath(char* out, int size, int32_t world, int32_t stage, const char* suffix) {
  PrintTo(out, size, "data/stage/%d_%d%s", world, stage, suffix);
}

bool ReadStageLineCut(FILE* file, char (&line)[kStageLineSize], bool* cut) {
  *cut = false;
  if (!std::fgets(line, kStageLineSize, file)) return false;
  size_t length = std::strlen(line);
  if (length + 1 < sizeof line || line[length - 1] == '\n') return true;
  // The buffer filled up before the line ended: drop the rest of it, so that its tail is not
  // read as a line of its own.
  int c = std::fgetc(file);
  if (c == EOF || c == '\n') return true;
  while (c != EOF && c != '\n') c = std::fgetc(file);
  *cut = true;
  return true;
}

bool ReadStageLine(FILE* file, char (&line)[kStageLineSize], const char* path) {
  bool cut = false;
  if (!ReadStageLineCut(file, line, &cut)) return false;
  if (!cut) return true;
  char message[kStageWhereSize + 64];
  PrintTo(message, sizeof message, "%s: a line longer than %d bytes was cut there",
          StageLineNotedIn(path) ? StageLineWhere() : path, kStageLineSize - 1);
  AppendErrorLog(message);
  return true;
}

namespace {
bool IsSeparator(char c) {
  return c == ':' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

char* NextStageToken(char** cursor) {
  char* p = *cursor;
  while (*p != '\0' && IsSeparator(*p)) ++p;
  if (*p == '\0') {
    *cursor = p;
    return nullptr;
  }
  char* token = p;
  while (*p != '\0' && !IsSeparator(*p)) ++p;
  if (*p != '\0') *p++ = '\0';
  *cursor = p;
  return token;
}

int32_t StageTokenInt(const char* token) {
  constexpr long kLimit = 16777216;
  long value = std::strtol(token, nullptr, 10);
  if (value > kLimit) return kLimit;
  if (value < -kLimit) return -kLimit;
  return static_cast<int32_t>(value);
}
