// The stage source text: reading it (legend, placements, settings, map), turning it into the
// three stage files' content, and writing an edited stage back over the original text.
#include "stage/stage_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>

// Counts the UTF-8 characters in bytes [from, to) by skipping continuation bytes (10xxxxxx). For
// "é x", whose bytes are C3 A9 20 78, the range 0..3 gives 2; message columns are built from this
// count.
int Utf8Characters(const std::string& text, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from; i < to && i < text.size(); ++i)
    n += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
  return n;
}

// Returns the rest of a token from byte `from` with its column kept right: for "blue=12" at column
// 7, the tail from 5 is "12" at column 12.
Token TokenTail(const Token& t, size_t from) {
  Token tail;
  tail.assign(t, std::min(from, t.size()));
  tail.column = t.column + Utf8Characters(t, 0, from);
  return tail;
}

// Splits on spaces and tabs only. A ';' that starts a token ends the line as a comment, while one
// inside a token, as in "a;b", stays part of it. Columns are 1-based and counted in characters.
std::vector<Token> Tokens(const std::string& line) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == ';') break;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    Token t;
    t.assign(line, i, j - i);
    t.column = 1 + Utf8Characters(line, 0, i);
    out.push_back(t);
    i = j;
  }
  return out;
}

namespace {

// A trailing empty line is kept: "a\nb\n" gives "a", "b" and "", and empty text gives one empty
// line. This way index i of the vector is always source line i + 1.
std::vector<std::string> SplitRawLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string WithoutCr(const std::string& line) {
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// Accepts only a token made wholly of a base-10 number; "12x" fails because end stops short of the
// terminator, and "" fails through the empty test.
bool ToInt(const std::string& token, int* value) {
  char* end = nullptr;
  long v = std::strtol(token.c_str(), &end, 10);
  if (token.empty() || *end != '\0') return false;
  *value = static_cast<int>(v);
  return true;
}

bool Fault(StageTextError* error, int line, int column, const std::string& what) {
  if (error) *error = StageTextError{line, column, what};
  return false;
}

// Holds the parse state the statement parsers share: the output text, where errors go, and the
// current 1-based line, which Fail pairs with the token's column.
struct Reader {
  StageText* st;
  StageTextError* error;
  int line = 0;  // 1-based, for messages
  bool Fail(const Token& at, const std::string& what) {
    return Fault(error, line, at.column, what);
  }
  bool Int(const Token& token, int* v) {
    return ToInt(token, v) || Fail(token, "not an integer: \"" + token +
                                              "\" (a whole number such as 12 or -3 is wanted)");
  }
  // A legend or blue= value becomes one byte of the map image, which is why it must stay in
  // 0..255.
  bool Channel(const Token& token, int* v) {
    if (!Int(token, v)) return false;
    return (*v >= 0 && *v <= 255) || Fail(token, "channel values are 0..255");
  }
};

bool ParseLegend(Reader& r, const std::vector<Token>& t) {
  if (t.size() < 2 || t[1].size() != 1 || static_cast<unsigned char>(t[1][0]) >= 0x80)
    return r.Fail(t.size() < 2 ? t[0] : t[1],
                  "legend <one character> key=value... (the map character is one ASCII "
                  "character, followed by block=N, back=N, blue=N or place=KIND)");
  StageLegend l;
  l.symbol = t[1][0];
  l.line = r.line - 1;
  for (size_t k = 2; k < t.size(); ++k) {
    size_t eq = t[k].find('=');
    if (eq == std::string::npos) return r.Fail(t[k], "expected key=value: " + t[k]);
    std::string key = t[k].substr(0, eq);
    Token val = TokenTail(t[k], eq + 1);
    bool ok = true;
    // The keys block, back and blue fill the red, green and blue channels of every tile drawn with
    // this symbol.
    if (key == "block")
      ok = r.Channel(val, &l.red);
    else if (key == "back")
      ok = r.Channel(val, &l.green);
    else if (key == "blue")
      ok = r.Channel(val, &l.blue);
    else if (key == "place")
      l.place = val;
    else
      return r.Fail(t[k],
                    "unknown legend key " + key + " (the keys are block, back, blue and place)");
    if (!ok) return false;
  }
  r.st->legend.push_back(l);
  return true;
}

bool ParsePlace(Reader& r, const std::vector<Token>& t) {
  if (t.size() < 4)
    return r.Fail(t[0], "place KIND COLUMN ROW [blue=N] (a column and a row are wanted)");
  StagePlaceLine p;
  p.kind = t[1];
  p.line = r.line - 1;
  // The kind's column is stored so that a placement-outside-the-map message points at the kind
  // name.
  p.column = t[1].column;
  if (!r.Int(t[2], &p.col) || !r.Int(t[3], &p.row)) return false;
  if (t.size() > 4) {
    // The fifth token must begin with blue=; the text after those five bytes is read as a channel.
    if (t[4].rfind("blue=", 0) != 0) return r.Fail(t[4], "expected blue=N");
    if (!r.Channel(TokenTail(t[4], 5), &p.blue)) return false;
    p.has_blue = true;
  }
  r.st->places.push_back(p);
  return true;
}

bool ParseStatement(Reader& r, const std::vector<Token>& t) {
  if (t[0] == "legend") return ParseLegend(r, t);
  if (t[0] == "place") return ParsePlace(r, t);
  if (t[0] == "set") {
    if (t.size() != 3) return r.Fail(t[0], "set KEY VALUE (one key and one value)");
    r.st->settings.push_back(StageSettingLine{t[1], t[2], r.line - 1, t[1].column});
    return true;
  }
  if (t[0] == "map") {
    // Setting map_line here is what makes ParseStageText switch into map mode after this line.
    r.st->map_line = r.line - 1;
    return true;
  }
  return r.Fail(t[0], "expected legend, place, set or map, not \"" + t[0] + "\"");
}

// The legend in force for each byte: a later line for a symbol overrides an earlier one, and
// a blank reads as '.'.
struct LegendTable {
  // The entries point into st.legend and at dot, so the table must not outlive st. It also must
  // not be copied, because a copy's '.' entry would still point at the original's dot. Symbols
  // with no legend stay null, and CompileTiles reports them.
  std::array<const StageLegend*, 256> by_symbol{};
  StageLegend dot;
  explicit LegendTable(const StageText& st) {
    by_symbol['.'] = &dot;
    for (const StageLegend& l : st.legend) by_symbol[static_cast<uint8_t>(l.symbol)] = &l;
    // This is set after the loop, so a blank always means whatever '.' means, including a legend
    // line given for '.'.
    by_symbol[' '] = by_symbol['.'];
  }
  const StageLegend* Find(char symbol) const { return by_symbol[static_cast<uint8_t>(symbol)]; }
};

}  // namespace

bool ParseStageText(const std::string& text, StageText* out, StageTextError* error) {
  *out = StageText{};
  out->lines = SplitRawLines(text);
  Reader r{out, error};
  bool in_map = false;
  for (size_t i = 0; i < out->lines.size(); ++i) {
    r.line = static_cast<int>(i) + 1;
    const std::string line = WithoutCr(out->lines[i]);
    // Map rows are taken raw, without tokenizing, so spaces and ';' count as map characters there;
    // only a line that is exactly "end" closes the map.
    if (in_map) {
      if (line == "end")
        in_map = false;
      else
        out->map.push_back(line), out->map_lines.push_back(static_cast<int>(i));
      continue;
    }
    std::vector<Token> t = Tokens(line);
    if (!t.empty() && !ParseStatement(r, t)) return false;
    if (out->map_line == static_cast<int>(i)) in_map = true;
  }
  // Fault returns false, so an unclosed map fails with its message at the map statement's line.
  return !in_map ||
         Fault(error, out->map_line + 1, 1, "map without end (a line \"end\" closes the map)");
}

namespace {

// The 1-based source line of map row y.
int RowLine(const StageText& st, size_t y) {
  // map_lines holds 0-based indices; for a row with no recorded line, the fallback counts on from
  // the map statement.
  return (y < st.map_lines.size() ? st.map_lines[y] : st.map_line + 1 + static_cast<int>(y)) + 1;
}

// Every row as long as the first; rows of ASCII characters.
bool CheckMapRows(const StageText& st, StageTextError* error) {
  if (st.map.empty() || st.map.size() > kStageTextMaxSide || st.map[0].empty() ||
      st.map[0].size() > kStageTextMaxSide)
    return Fault(error, st.map_line + 1, 1, "the map must be 1..512 tiles on each side");
  const size_t w = st.map[0].size();
  for (size_t y = 0; y < st.map.size(); ++y) {
    const std::string& row = st.map[y];
    for (size_t x = 0; x < row.size(); ++x)
      if (static_cast<unsigned char>(row[x]) >= 0x80)
        return Fault(error, RowLine(st, y), Utf8Characters(row, 0, x) + 1,
                     "map rows are ASCII characters only");
    if (row.size() == w) continue;
    // This is the column of the first missing or extra character: with a first row of 10, a row of
    // 8 points at 9 and a row of 12 at 11. Bytes equal characters here because the ASCII check
    // above ran first.
    const size_t at = std::min(row.size(), w) + 1;
    return Fault(error, RowLine(st, y), static_cast<int>(at),
                 "map row " + std::to_string(y) + " is " + std::to_string(row.size()) +
                     " characters long, the first row " + std::to_string(w) + " (" +
                     (row.size() < w ? std::to_string(w - row.size()) + " missing"
                                     : std::to_string(row.size() - w) + " too many") +
                     "; every row of the map has the same length)");
  }
  return true;
}

// The placement lines, checked against the map.
bool CompilePlaces(const StageText& st, StageData& d, StageSource& source, StageTextError* error) {
  for (const StagePlaceLine& p : st.places) {
    if (p.col < 0 || p.row < 0 || p.col >= d.width || p.row >= d.height)
      return Fault(error, p.line + 1, p.column,
                   "placement outside the map: " + p.kind + " at column " + std::to_string(p.col) +
                       ", row " + std::to_string(p.row) + " (the map has columns 0.." +
                       std::to_string(d.width - 1) + " and rows 0.." +
                       std::to_string(d.height - 1) + ")");
    // Explicit placements are pushed before CompileTiles adds the legend ones, and source.places
    // grows in step. Entry i of the .myc text and entry i of its source map therefore describe the
    // same placement.
    d.places.push_back(StagePlacement{p.kind, p.col, p.row});
    source.places.push_back({p.line + 1, p.column});
  }
  return true;
}

// The map's tiles, and the placements legend symbols with place= make, row by row.
bool CompileTiles(const StageText& st, StageData& d, StageSource& source, StageTextError* error) {
  LegendTable legend(st);
  for (int y = 0; y < d.height; ++y) {
    const int line = RowLine(st, y);
    source.rows.push_back({line, 1});
    for (int x = 0; x < d.width; ++x) {
      const char symbol = st.map[y][x];
      const StageLegend* l = legend.Find(symbol);
      if (l == nullptr)
        return Fault(error, line, x + 1,
                     std::string("map character without legend: ") + symbol +
                         " (add a line \"legend " + symbol +
                         " block=N\" (or back=N, blue=N, place=KIND) above the map)");
      d.red[d.At(x, y)] = static_cast<uint8_t>(l->red);
      d.green[d.At(x, y)] = static_cast<uint8_t>(l->green);
      d.blue[d.At(x, y)] = static_cast<uint8_t>(l->blue);
      if (l->place.empty()) continue;
      d.places.push_back(StagePlacement{l->place, x, y});
      source.places.push_back({line, x + 1});
    }
  }
  return true;
}

}  // namespace

bool CompileStageText(const StageText& st, StageData* out, StageTextError* error,
                      StageSource* source) {
  if (!CheckMapRows(st, error)) return false;
  // The result is built in locals, so a failing check leaves *out and *source as they were.
  StageData d;
  StageSource from;
  d.height = static_cast<int>(st.map.size());
  d.width = static_cast<int>(st.map[0].size());
  const size_t n = static_cast<size_t>(d.width) * d.height;
  d.red.assign(n, 0), d.green.assign(n, 0), d.blue.assign(n, 0);
  if (!CompilePlaces(st, d, from, error) || !CompileTiles(st, d, from, error)) return false;
  // This is applied after the tiles, so a placement's blue= overrides the legend's blue on its
  // tile; CompilePlaces has already checked that the position lies in the map.
  for (const StagePlaceLine& p : st.places)
    if (p.has_blue) d.blue[d.At(p.col, p.row)] = static_cast<uint8_t>(p.blue);
  for (const StageSettingLine& s : st.settings) {
    d.settings.push_back({s.key, s.value});
    from.settings.push_back({s.line + 1, s.column});
  }
  *out = std::move(d);
  if (source) *source = std::move(from);
  return true;
}

std::vector<uint8_t> StageBmpBytes(const StageData& d) {
  const int w = d.width, h = d.height;
  // Each BMP row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes of pixels and a
  // row of 16.
  const int row = (w * 3 + 3) / 4 * 4;
  const uint32_t data = static_cast<uint32_t>(row * h), size = 54 + data;
  std::vector<uint8_t> out;
  out.reserve(size);
  auto u32 = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(v & 0xFF), out.push_back(static_cast<uint8_t>(v >> 8));
  };
  out.push_back('B'), out.push_back('M');
  // A 14-byte file header and a 40-byte info header put the pixels at offset 54; the positive
  // height makes the rows bottom-up.
  u32(size), u32(0), u32(54), u32(40), u32(static_cast<uint32_t>(w)), u32(static_cast<uint32_t>(h));
  // Writes one plane, 24 bits per pixel, no compression, 2835 pixels per metre (about 72 dpi) both
  // ways, and no palette.
  u16(1), u16(24), u32(0), u32(data), u32(2835), u32(2835), u32(0), u32(0);
  for (int y = h - 1; y >= 0; --y) {  // bottom-up rows, blue-green-red pixels
    for (int x = 0; x < w; ++x) {
      const size_t at = d.At(x, y);
      out.push_back(d.blue[at]), out.push_back(d.green[at]), out.push_back(d.red[at]);
    }
    for (int k = w * 3; k < row; ++k) out.push_back(0);
  }
  return out;
}

std::string StageMycText(const StageData& d) {
  std::string out;
  // Writes one "kind:col:row" line per placement in d.places order; NextStageToken splits on ':',
  // so the loader reads back the same three fields.
  for (const StagePlacement& p : d.places)
    out += p.kind + ":" + std::to_string(p.col) + ":" + std::to_string(p.row) + "\n";
  return out;
}

std::string StageMysText(const StageData& d) {
  std::string out;
  // Writes one "key value" line per setting, as ApplyStageSettingsFile reads them; set took
  // exactly three tokens, so neither part holds a space.
  for (const StageSetting& s : d.settings) out += s.key + " " + s.value + "\n";
  return out;
}

namespace {

// Writes "kind index line column" lines. `first` is 1 for the file lines of .myc and .mys and 0
// for bmp map rows, and ReadSourceMap looks entries up by that index.
std::string SourceLines(const char* file, const std::vector<StageSourceAt>& at, int first) {
  std::string text;
  for (size_t i = 0; i < at.size(); ++i)
    text += std::string(file) + " " + std::to_string(i + first) + " " + std::to_string(at[i].line) +
            " " + std::to_string(at[i].column) + "\n";
  return text;
}

// Empty parts are skipped, so "a//b/" gives a and b.
std::vector<std::string> PathParts(const std::string& p) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    if (j > i) out.push_back(p.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

}  // namespace

std::string StageSourceMapText(const std::string& source, const std::string& shown,
                               const StageSource& from) {
  // The first line starts with ';' and matches none of the prefixes ReadSourceMap looks for, so it
  // is passed over.
  return "; awdn-build: the source line (and column) of every built line and map row of this "
         "stage\nsource " +
         source + "\nshown " + shown + "\n" + SourceLines("myc", from.places, 1) +
         SourceLines("mys", from.settings, 1) + SourceLines("bmp", from.rows, 0);
}

// from is taken as a folder, and each of its parts past the shared prefix adds one "../". From
// "data/stage" to "data/src/1_1.txt", one part is shared, which gives "../src/1_1.txt".
std::string StageRelativePath(const std::string& from, const std::string& to) {
  std::vector<std::string> a = PathParts(from), b = PathParts(to);
  size_t common = 0;
  while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
  std::string rel;
  for (size_t k = common; k < a.size(); ++k) rel += "../";
  for (size_t k = common; k < b.size(); ++k) rel += b[k] + (k + 1 < b.size() ? "/" : "");
  return rel;
}
