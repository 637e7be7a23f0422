// The data checker behind `awdn --check-data`: it reads ./data the way the game does, without a
// window, and prints one line per problem or warning with its file and line, then a summary.
// The families of checks live in check_data_*.cpp and report through the calls below.
#pragma once

#include <cstdint>

// Runs every family of checks and prints the findings and the summary to standard output (UTF-8).
// Returns 0 when no problem was found (warnings do not count) and 1 otherwise.
int CheckData();

// ---- Reporting, shared by the families -------------------------------------------------------
// A finding about `file` (CP932 path as the game forms it) at a 1-based `line`, or about the
// whole file with line 0. The formatted text is CP932 (names read from the data may be
// Japanese) and is printed in UTF-8 as "file:line: text" or "file:line: warning: text".
void ReportDataProblem(const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void ReportDataWarning(const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// A problem or warning whose text is UTF-8 already (the script checks' findings); `file` is CP932.
void ReportDataFinding(bool warning, const char* file, int line, const char* utf8_text);
// Converts a UTF-8 text (a Japanese name written in our sources) to CP932 for a finding.
const char* Cp932Text(const char* utf8, char* out, int size);

struct DataCheckCounts {
  int32_t problems;
  int32_t warnings;
  int32_t script_files;  // files compiled over the three levels
  int32_t stages;
  int32_t images;
  int32_t sounds;
  int32_t songs;
};
extern DataCheckCounts data_check_counts;

// ---- The families, in the order CheckData runs them ----------------------------------------
// check_data_scripts.cpp: the character scripts of all three levels; leaves the store compiled
// for the first level, which the stage checks read. The facts below are the first level's.
void CheckDataScripts();
// Per character kind of the compiled store (the first level): whether its scripts register a
// player, end the stage, and which kinds they create or run.
bool KindRegistersPlayer(int32_t kind);
bool KindEndsStage(int32_t kind);
bool KindUsesKind(int32_t kind, int32_t other);
// True when the kind declared a "#script" with that number in the last compilation.
bool KindHasScript(int32_t kind, int32_t script);

// check_data_stages.cpp: every stage W_S, the chain of stages from 0_0.
void CheckDataStages();

// check_data_reach.cpp: every stage's goal within the heroine's reach from her start.
void CheckDataReach();

// check_data_media.cpp: image sheets and images, sounds, music files, the save file.
void CheckDataImages();
void CheckDataSounds();
void CheckDataMusic();
void CheckDataSaveFile();
// Checks one music file (CP932 path) as the music engine reads it; false after a problem.
bool CheckMusicFile(const char* path);
// Checks that an image file (CP932 path) decodes as the game loads it; false after a problem.
// The size read goes to *w and *h.
bool CheckImageFile(const char* path, int* w, int* h);
