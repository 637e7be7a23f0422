// One line of the --trace file, written after every pass of the scene loop, as a record with its
// writer and its reader, so that the game and everything reading its traces agree on the format:
//   frame=12 scene=11 play_state=0 world=1 stage=1 score=300 lives=3 chars=42
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TraceLine {
  long frame = 0;  // the pass of the scene loop, from 0
  int32_t scene = 0;
  int32_t play_state = 0;
  int32_t world = 0;
  int32_t stage = 0;
  int32_t score = 0;
  int32_t lives = 0;
  int32_t chars = 0;  // live characters
};

// The line without its newline, cut to fit `size` bytes with its terminator. Returns the length
// of the whole line (as snprintf does).
int FormatTraceLine(const TraceLine& line, char* out, size_t size);
// Reads one line as FormatTraceLine writes it; a newline (or CR LF) at its end is allowed.
// False, with `line` unchanged, for anything else: a missing or misnamed field, a number that
// is not one or does not fit its field, text after the last field.
bool ParseTraceLine(const char* text, TraceLine* line);
// Every line of a trace file that ParseTraceLine reads, in order (lines it refuses are left out);
// empty when the file cannot be read.
std::vector<TraceLine> ReadTraceFile(const std::string& path);
