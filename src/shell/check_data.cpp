// The data checker's driver and its reporting: findings printed one per line in UTF-8 with
// their file and line, counted as problems or warnings, and the closing summary.
#include "shell/check_data.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kit/kit.h"

// Reset at the start of each CheckData run; every report adds one to problems or warnings, and the
// media checks add to the file tallies.
DataCheckCounts data_check_counts;

namespace {

// Byte size of one formatted finding; a longer text is cut by vsnprintf to 1023 bytes plus the
// terminator.
constexpr int kFindingSize = 1024;

// UTF-8 of a CP932 text; bytes that do not convert are shown as \xNN so nothing is lost.
void PrintCp932(const char* text) {
  // Three UTF-8 bytes per CP932 byte is room for any character of a text up to kFindingSize bytes.
  char utf8[kFindingSize * 3];
  if (Cp932ToUtf8(text, utf8, sizeof utf8) >= 0) {
    std::fputs(utf8, stdout);
    return;
  }
  // When the conversion fails, the whole text is written byte by byte: ASCII as it is, and every
  // byte of 0x80 or above as \xNN.
  for (const char* p = text; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x80) {
      std::fputc(c, stdout);
    } else {
      std::printf("\\x%02x", c);
    }
  }
}

void Count(bool warning) {
  if (warning) {
    ++data_check_counts.warnings;
  } else {
    ++data_check_counts.problems;
  }
}

void PrintWhere(bool warning, const char* file, int line) {
  PrintCp932(file);
  if (line > 0) std::printf(":%d", line);
  std::fputs(warning ? ": warning: " : ": ", stdout);
}

void Report(bool warning, const char* file, int line, const char* format, va_list args) {
  char text[kFindingSize];
  std::vsnprintf(text, sizeof text, format, args);
  PrintWhere(warning, file, line);
  PrintCp932(text);
  std::fputc('\n', stdout);
  Count(warning);
}

// An n of 0 takes the plural, so the summary reads "0 problems".
const char* Plural(int32_t n, const char* one, const char* many) {
  return n == 1 ? one : many;
}

}  // namespace

void ReportDataProblem(const char* file, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Report(false, file, line, format, args);
  va_end(args);
}

void ReportDataWarning(const char* file, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Report(true, file, line, format, args);
  va_end(args);
}

void ReportDataFinding(bool warning, const char* file, int line, const char* utf8_text) {
  // The text is printed without conversion; only the path goes through PrintCp932.
  PrintWhere(warning, file, line);
  std::fputs(utf8_text, stdout);
  std::fputc('\n', stdout);
  Count(warning);
}

const char* Cp932Text(const char* utf8, char* out, int size) {
  // The converter's result is not checked; returning out lets the call sit inside a report's
  // argument list.
  Utf8ToCp932(utf8, out, size);
  return out;
}

int CheckData() {
  // Zeroed first so a second run does not add to the counts of the first.
  data_check_counts = DataCheckCounts{};
  // The order matters: the script checks leave the first level's store compiled, and the stage
  // checks read it.
  CheckDataScripts();
  CheckDataStages();
  CheckDataReach();
  CheckDataImages();
  CheckDataSounds();
  CheckDataMusic();
  CheckDataSaveFile();
  const DataCheckCounts& n = data_check_counts;
  std::printf(
      "check-data: %d %s, %d %s (%d script files over 3 levels, %d stages, %d images, %d "
      "sounds, %d music files)\n",
      n.problems, Plural(n.problems, "problem", "problems"), n.warnings,
      Plural(n.warnings, "warning", "warnings"), n.script_files, n.stages, n.images, n.sounds,
      n.songs);
  std::fflush(stdout);
  // Warnings never change the exit status.
  return n.problems > 0 ? 1 : 0;
}
