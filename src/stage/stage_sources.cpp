// Where a built stage file's lines came from: the builder writes "data/stage/W_S.source" beside
// a stage's files, naming the source file (relative to that folder, and as messages show it) and
// for each line of the placement and settings files and each map row the source line. Read only
// when a message is given, line by line into fixed buffers.
#include <cstdlib>
#include <cstring>

#include "kit/kit.h"
#include "stage/stage.h"

namespace {

constexpr int kSourceLineSize = 512;

char noted_path[kStagePathSize];
int noted_line = 0;
char noted_where[kStageWhereSize];

// Splits "data/stage/0_0.myc" into the source map's path and the kind of lines ("myc").
bool SourceMapOf(const char* path, char* map_path, int size, char* kind) {
  const char* dot = std::strrchr(path, '.');
  const char* slash = std::strrchr(path, '/');
  if (dot == nullptr || (slash != nullptr && dot < slash) || std::strlen(dot + 1) != 3)
    return false;
  PrintTo(kind, 4, "%s", dot + 1);
  PrintTo(map_path, size, "%.*s.source", static_cast<int>(dot - path), path);
  return true;
}

void TrimEnd(char* text) {
  size_t n = std::strlen(text);
  while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r')) text[--n] = '\0';
}

// The source file named by a "source" line, relative to the map's folder, exists.
bool SourcePresent(const char* map_path, const char* relative) {
  char path[kSourceLineSize];
  const char* slash = std::strrchr(map_path, '/');
  const int folder = slash == nullptr ? 0 : static_cast<int>(slash - map_path + 1);
  PrintTo(path, sizeof path, "%.*s%s", folder, map_path, relative);
  FILE* file = OpenFile(path, "r");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// Reads the source map: the shown name of a present source and, when `line` is found among the
// lines of `kind`, its source line. False when there is no map or its source is gone.
bool ReadSourceMap(const char* map_path, const char* kind, int line, char* shown, int size,
                   int* source_line) {
  FILE* file = OpenFile(map_path, "r");
  if (file == nullptr) return false;
  char text[kSourceLineSize];
  bool present = false;
  shown[0] = '\0';
  *source_line = 0;
  while (std::fgets(text, sizeof text, file)) {
    TrimEnd(text);
    if (std::strncmp(text, "source ", 7) == 0) {
      present = SourcePresent(map_path, text + 7);
    } else if (std::strncmp(text, "shown ", 6) == 0) {
      PrintTo(shown, size, "%s", text + 6);
    } else if (std::strncmp(text, kind, 3) == 0 && text[3] == ' ' && line > 0 &&
               std::atoi(text + 4) == line) {
      const char* rest = std::strchr(text + 4, ' ');
      if (rest != nullptr) *source_line = std::atoi(rest + 1);
    }
  }
  std::fclose(file);
  return present && shown[0] != '\0';
}

}  // namespace

void FormatStageWhere(char* out, int size, const char* path, int line) {
  char map_path[kStagePathSize];
  char kind[4];
  char shown[kStagePathSize];
  char own[kStagePathSize + 16];
  int source_line = 0;
  if (line > 0) {
    PrintTo(own, sizeof own, "%s:%d", path, line);
  } else {
    PrintTo(own, sizeof own, "%s", path);
  }
  if (!SourceMapOf(path, map_path, sizeof map_path, kind) ||
      !ReadSourceMap(map_path, kind, line, shown, sizeof shown, &source_line)) {
    PrintTo(out, size, "%s", own);
  } else if (source_line > 0) {
    PrintTo(out, size, "%s (%s:%d)", own, shown, source_line);
  } else {
    PrintTo(out, size, "%s (%s)", own, shown);
  }
}

void NoteStageLine(const char* path, int line) {
  PrintTo(noted_path, sizeof noted_path, "%s", path);
  noted_line = line;
}

bool StageLineNotedIn(const char* path) {
  return std::strcmp(noted_path, path) == 0;
}

const char* StageLineWhere() {
  FormatStageWhere(noted_where, sizeof noted_where, noted_path, noted_line);
  return noted_where;
}
