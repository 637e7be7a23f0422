// The trace line's writer and its strict reader.
#include "shell/trace_line.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

// The fields after `frame`, in the order of the line.
struct Field {
  const char* name;
  int32_t TraceLine::*cell;
};
// ParseTraceLine reads the fields in this order and FormatTraceLine writes them in its own format
// string; the two orders must match for a written line to read back.
constexpr Field kFields[] = {
    {"scene", &TraceLine::scene}, {"play_state", &TraceLine::play_state},
    {"world", &TraceLine::world}, {"stage", &TraceLine::stage},
    {"score", &TraceLine::score}, {"lives", &TraceLine::lives},
    {"chars", &TraceLine::chars},
};

// Reads "<name>=<number>" at *text into `value` if the number lies in [low, high]; moves *text
// past it.
bool ReadField(const char** text, const char* name, long long low, long long high,
               long long* value) {
  const size_t length = std::strlen(name);
  // The name must be followed directly by '=', so "scenes=1" does not pass as "scene".
  if (std::strncmp(*text, name, length) != 0 || (*text)[length] != '=') return false;
  const char* digits = *text + length + 1;
  const char* first = digits[0] == '-' ? digits + 1 : digits;
  if (*first < '0' || *first > '9') return false;  // also refuses spaces and a '+'
  char* end = nullptr;
  errno = 0;
  const long long number = std::strtoll(digits, &end, 10);
  // Each field's own range applies: score=2147483648 is refused because it does not fit int32_t.
  if (errno == ERANGE || number < low || number > high) return false;
  *value = number;
  *text = end;
  return true;
}

}  // namespace

// The result is snprintf's: the full length even when the text was cut to fit, or negative on an
// encoding error.
int FormatTraceLine(const TraceLine& line, char* out, size_t size) {
  return std::snprintf(
      out, size, "frame=%ld scene=%d play_state=%d world=%d stage=%d score=%d lives=%d chars=%d",
      line.frame, line.scene, line.play_state, line.world, line.stage, line.score, line.lives,
      line.chars);
}

// Fields go into a local record, so *line is written only once the whole line has passed.
bool ParseTraceLine(const char* text, TraceLine* line) {
  if (text == nullptr) return false;
  long long frame = 0;
  if (!ReadField(&text, "frame", LONG_MIN, LONG_MAX, &frame)) return false;
  TraceLine read;
  read.frame = static_cast<long>(frame);
  for (const Field& field : kFields) {
    long long value = 0;
    // Exactly one space separates fields; "frame=1  scene=0" with two spaces fails.
    if (*text++ != ' ' || !ReadField(&text, field.name, INT32_MIN, INT32_MAX, &value)) return false;
    read.*field.cell = static_cast<int32_t>(value);
  }
  // A CR is taken only when a LF or the end follows, so "…chars=3\r\n" and "…chars=3\r" both pass.
  if (*text == '\r') ++text;
  if (*text == '\n') ++text;
  if (*text != '\0') return false;
  *line = read;
  return true;
}

// getline drops the '\n' but keeps a CR, which ParseTraceLine accepts; a file that cannot be
// opened ends the loop at once, and refused lines leave gaps in the frames.
std::vector<TraceLine> ReadTraceFile(const std::string& path) {
  std::vector<TraceLine> lines;
  std::ifstream in(path);
  std::string text;
  while (std::getline(in, text)) {
    TraceLine t;
    if (ParseTraceLine(text.c_str(), &t)) lines.push_back(t);
  }
  return lines;
}
