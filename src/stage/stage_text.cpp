// The stage source text: reading it (legend, placements, settings, map), turning it into the
// three stage files' content, and writing an edited stage back over the original text.
#include "stage/stage_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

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

// Blank- and tab-separated tokens; a token starting with ';' starts a comment. `comment`, when
// given, receives the column where the comment starts (npos without one).
std::vector<std::string> Tokens(const std::string& line, size_t* comment = nullptr) {
  std::vector<std::string> out;
  size_t i = 0;
  if (comment) *comment = std::string::npos;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    if (line[i] == ';') {
      if (comment) *comment = i;
      break;
    }
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

bool ToInt(const std::string& token, int* value) {
  char* end = nullptr;
  long v = std::strtol(token.c_str(), &end, 10);
  if (token.empty() || *end != '\0') return false;
  *value = static_cast<int>(v);
  return true;
}

struct Reader {
  StageText* st;
  StageTextError* error;
  int line = 0;  // 1-based, for messages
  bool Fail(const std::string& what) {
    if (error) *error = StageTextError{line, what};
    return false;
  }
  bool Int(const std::string& token, int* v) {
    return ToInt(token, v) || Fail("not an integer: " + token);
  }
  bool Channel(const std::string& token, int* v) {
    if (!Int(token, v)) return false;
    return (*v >= 0 && *v <= 255) || Fail("channel values are 0..255");
  }
};

bool ParseLegend(Reader& r, const std::vector<std::string>& t) {
  if (t.size() < 2 || t[1].size() != 1) return r.Fail("legend <one character> key=value...");
  StageLegend l;
  l.symbol = t[1][0];
  l.line = r.line - 1;
  for (size_t k = 2; k < t.size(); ++k) {
    size_t eq = t[k].find('=');
    if (eq == std::string::npos) return r.Fail("expected key=value: " + t[k]);
    std::string key = t[k].substr(0, eq), val = t[k].substr(eq + 1);
    bool ok = true;
    if (key == "block")
      ok = r.Channel(val, &l.red);
    else if (key == "back")
      ok = r.Channel(val, &l.green);
    else if (key == "blue")
      ok = r.Channel(val, &l.blue);
    else if (key == "place")
      l.place = val;
    else
      return r.Fail("unknown legend key " + key);
    if (!ok) return false;
  }
  r.st->legend.push_back(l);
  return true;
}

bool ParsePlace(Reader& r, const std::vector<std::string>& t) {
  if (t.size() < 4) return r.Fail("place KIND COLUMN ROW [blue=N]");
  StagePlaceLine p;
  p.kind = t[1];
  p.line = r.line - 1;
  if (!r.Int(t[2], &p.col) || !r.Int(t[3], &p.row)) return false;
  if (t.size() > 4) {
    if (t[4].rfind("blue=", 0) != 0) return r.Fail("expected blue=N");
    if (!r.Channel(t[4].substr(5), &p.blue)) return false;
    p.has_blue = true;
  }
  r.st->places.push_back(p);
  return true;
}

bool ParseStatement(Reader& r, const std::vector<std::string>& t) {
  if (t[0] == "legend") return ParseLegend(r, t);
  if (t[0] == "place") return ParsePlace(r, t);
  if (t[0] == "set" && t.size() == 3) {
    r.st->settings.push_back(StageSettingLine{t[1], t[2], r.line - 1});
    return true;
  }
  if (t[0] == "map") {
    r.st->map_line = r.line - 1;
    return true;
  }
  return r.Fail("expected legend, place, set or map");
}

// The legend in force for each byte: a later line for a symbol overrides an earlier one, and
// a blank reads as '.'.
struct LegendTable {
  std::array<const StageLegend*, 256> by_symbol{};
  StageLegend dot;
  explicit LegendTable(const StageText& st) {
    by_symbol['.'] = &dot;
    for (const StageLegend& l : st.legend) by_symbol[static_cast<uint8_t>(l.symbol)] = &l;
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
    if (in_map) {
      if (line == "end")
        in_map = false;
      else
        out->map.push_back(line);
      continue;
    }
    std::vector<std::string> t = Tokens(line);
    if (!t.empty() && !ParseStatement(r, t)) return false;
    if (out->map_line == static_cast<int>(i)) in_map = true;
  }
  r.line = 0;
  return !in_map || r.Fail("map without end");
}

bool CompileStageText(const StageText& st, StageData* out, StageTextError* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = StageTextError{0, what};
    return false;
  };
  StageData d;
  d.height = static_cast<int>(st.map.size());
  for (const std::string& l : st.map) d.width = std::max(d.width, static_cast<int>(l.size()));
  if (d.width == 0 || d.height == 0 || d.width > kStageTextMaxSide || d.height > kStageTextMaxSide)
    return fail("the map must be 1..512 tiles on each side");
  const size_t n = static_cast<size_t>(d.width) * d.height;
  d.red.assign(n, 0), d.green.assign(n, 0), d.blue.assign(n, 0);
  for (const StagePlaceLine& p : st.places) {
    if (p.col < 0 || p.row < 0 || p.col >= d.width || p.row >= d.height)
      return fail("placement outside the map: " + p.kind);
    d.places.push_back(StagePlacement{p.kind, p.col, p.row});
  }
  LegendTable legend(st);
  for (int y = 0; y < d.height; ++y) {
    for (int x = 0; x < static_cast<int>(st.map[y].size()); ++x) {
      const StageLegend* l = legend.Find(st.map[y][x]);
      if (l == nullptr) return fail(std::string("map character without legend: ") + st.map[y][x]);
      d.red[d.At(x, y)] = static_cast<uint8_t>(l->red);
      d.green[d.At(x, y)] = static_cast<uint8_t>(l->green);
      d.blue[d.At(x, y)] = static_cast<uint8_t>(l->blue);
      if (!l->place.empty()) d.places.push_back(StagePlacement{l->place, x, y});
    }
  }
  for (const StagePlaceLine& p : st.places)
    if (p.has_blue) d.blue[d.At(p.col, p.row)] = static_cast<uint8_t>(p.blue);
  for (const StageSettingLine& s : st.settings) d.settings.push_back({s.key, s.value});
  *out = std::move(d);
  return true;
}

std::vector<uint8_t> StageBmpBytes(const StageData& d) {
  const int w = d.width, h = d.height;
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
  u32(size), u32(0), u32(54), u32(40), u32(static_cast<uint32_t>(w)), u32(static_cast<uint32_t>(h));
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
  for (const StagePlacement& p : d.places)
    out += p.kind + ":" + std::to_string(p.col) + ":" + std::to_string(p.row) + "\n";
  return out;
}

std::string StageMysText(const StageData& d) {
  std::string out;
  for (const StageSetting& s : d.settings) out += s.key + " " + s.value + "\n";
  return out;
}
