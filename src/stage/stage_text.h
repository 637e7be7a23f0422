// The stage source text (content/stage/W_S.stage): an ASCII map with a legend, placements and
// settings. One reader and one set of writers shared by the data builder, which turns the text
// into the game's three stage files, and the stage editor, which writes the text back keeping
// its comments, legend order and placement order. Plain C++ with the standard library only (no
// game state), UTF-8 throughout: callers convert the placement and settings text to CP932.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kStageTextMaxSide = 512;

// A word of a source line with the column it starts at (1 = first character of the line,
// counted in characters, not bytes). The data builder reads its other text sources with the
// same words.
struct Token : std::string {
  int column = 1;
};
// Splits on blanks and tabs; a token starting with ';' ends the line (a comment).
std::vector<Token> Tokens(const std::string& line);
// The token that is the rest of `t` from byte `from` (the value of "key=value").
Token TokenTail(const Token& t, size_t from);
// Characters of UTF-8 text in bytes [from, to): every byte but the continuation bytes.
int Utf8Characters(const std::string& text, size_t from, size_t to);

struct StageLegend {
  char symbol = '.';
  int red = 0, green = 0, blue = 0;
  std::string place;  // character kind placed on every tile of this symbol, if any
  int line = -1;      // index into StageText::lines
};

struct StagePlaceLine {
  std::string kind;
  int col = 0, row = 0, blue = 0;
  bool has_blue = false;
  int line = -1;
  int column = 1;  // where the kind starts on its line (1 = first character)
};

struct StageSettingLine {
  std::string key, value;
  int line = -1;
  int column = 1;  // where the key starts on its line
};

struct StageText {
  std::vector<std::string> lines;   // the text as read, without the '\n' (a '\r' stays)
  std::vector<StageLegend> legend;  // in text order; a later symbol overrides an earlier one
  std::vector<StagePlaceLine> places;
  std::vector<StageSettingLine> settings;
  std::vector<std::string> map;  // the map rows between "map" and "end"
  std::vector<int> map_lines;    // index of every map row's line
  int map_line = -1;             // index of the "map" line
};

// A fault in a stage text: the line and column (1-based; line 0 for the whole file) and what
// is wrong, followed by a short explanation in parentheses.
struct StageTextError {
  int line = 0;
  int column = 1;
  std::string what;
};

// What the game's three files hold: the map pixels, the placements in file order and the
// settings in file order.
struct StagePlacement {
  std::string kind;
  int col = 0, row = 0;
  bool operator==(const StagePlacement&) const = default;
};
struct StageSetting {
  std::string key, value;
  bool operator==(const StageSetting&) const = default;
};
struct StageData {
  int width = 0, height = 0;
  std::vector<uint8_t> red, green, blue;  // width * height each, row by row
  std::vector<StagePlacement> places;
  std::vector<StageSetting> settings;
  bool operator==(const StageData&) const = default;
  size_t At(int col, int row) const { return static_cast<size_t>(row) * width + col; }
};

// Where each line of the built files came from: a 1-based source line and column for every
// placement and setting of StageData (in its order) and every map row.
struct StageSourceAt {
  int line = 0, column = 1;
};
struct StageSource {
  std::vector<StageSourceAt> places;
  std::vector<StageSourceAt> settings;
  std::vector<StageSourceAt> rows;
};

bool ParseStageText(const std::string& text, StageText* out, StageTextError* error);
// Turns a parsed text into the three files' content, as the builder does; `source`, when given,
// receives where each built line came from.
bool CompileStageText(const StageText& text, StageData* out, StageTextError* error,
                      StageSource* source = nullptr);

// The source map "data/stage/W_S.source" the game reads to name source lines in its messages:
// "source PATH" (the text, relative to the data/stage folder), "shown PATH" (as messages show
// it), then "myc N LINE COLUMN", "mys N LINE COLUMN" (built line N, from 1) and
// "bmp Y LINE COLUMN" (map row Y, from 0).
std::string StageSourceMapText(const std::string& source, const std::string& shown,
                               const StageSource& from);
// The path of `to` as seen from the folder `from`, both absolute: "../../content/stage/x".
std::string StageRelativePath(const std::string& from, const std::string& to);

// The map bitmap: 24-bit, bottom-up rows, blue-green-red pixels.
std::vector<uint8_t> StageBmpBytes(const StageData& data);
// One "kind:column:row" line per placement.
std::string StageMycText(const StageData& data);
// One "KEY VALUE" line per setting.
std::string StageMysText(const StageData& data);

// Where each placement and setting of an edited stage came from: the index into the original
// text's places (or settings), or -1 for one the edit added. Placements made by a legend
// symbol's place= are not tracked; the writer turns them into place lines when it must.
struct StageOrigins {
  std::vector<int> places;
  std::vector<int> settings;
};

// The text of `edited`, written over `original`: comments, blank lines, legend lines and every
// placement or setting line the edit left alone stay as they were, changed lines keep their
// comment, new legend symbols follow the last legend line. The result always compiles to
// `edited`; false (and a reason) only when no text can say it (a map wider than 512 tiles, more
// distinct tiles than there are symbols).
bool WriteStageText(const StageText& original, const StageData& edited, const StageOrigins& origins,
                    std::string* out, std::string* error);
