// Writing an edited stage back over its source text: the lines the edit left alone stay as they
// were (comments, blank lines, legend, unchanged placements and settings), changed placement and
// setting lines keep their comment, map tiles keep their symbol where it still says the same
// tile, and new tiles get a legend line of their own after the last one.
#include <algorithm>
#include <array>
#include <map>

#include "stage/stage_text.h"

namespace {

std::string CommentOf(const std::string& line) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    if (line[i] == ';') {
      std::string c = line.substr(i);
      if (!c.empty() && c.back() == '\r') c.pop_back();
      return c;
    }
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  return "";
}

bool HasCr(const std::string& line) {
  return !line.empty() && line.back() == '\r';
}

// The symbols of the map: what each one says (the legend in force), the order to try them in,
// and new symbols made for tiles no legend line says.
struct Symbols {
  struct Tile {
    int red, green, blue;
    bool place;  // places a character: not used for other tiles
    bool known;
  };
  std::array<Tile, 256> says{};
  std::vector<char> order;  // legend order, '.' first when the legend does not define it
  std::vector<StageLegend> added;
  std::string error;

  explicit Symbols(const StageText& st) {
    says['.'] = Tile{0, 0, 0, false, true};
    for (const StageLegend& l : st.legend)
      says[static_cast<uint8_t>(l.symbol)] = Tile{l.red, l.green, l.blue, !l.place.empty(), true};
    says[' '] = says['.'];
    order.push_back('.');
    for (const StageLegend& l : st.legend)
      if (std::find(order.begin(), order.end(), l.symbol) == order.end()) order.push_back(l.symbol);
  }
  bool Fits(char s, int r, int g, int b, bool blue_free) const {
    const Tile& t = says[static_cast<uint8_t>(s)];
    return t.known && !t.place && t.red == r && t.green == g && (t.blue == b || blue_free);
  }
  int BlueOf(char s) const { return says[static_cast<uint8_t>(s)].blue; }
  char Add(int r, int g, int b) {
    for (int c = 33; c < 127; ++c) {
      if (c == ';' || says[c].known) continue;
      says[c] = Tile{r, g, b, false, true};
      order.push_back(static_cast<char>(c));
      added.push_back(StageLegend{static_cast<char>(c), r, g, b, "", -1});
      return static_cast<char>(c);
    }
    error = "more different tiles than the map has symbols for";
    return '.';
  }
  // The symbol for a tile: the one it had where that still fits, else the first that fits.
  char Choose(int have, int r, int g, int b, bool blue_free) {
    if (have >= 0 && Fits(static_cast<char>(have), r, g, b, blue_free))
      return static_cast<char>(have);
    for (char s : order)
      if (Fits(s, r, g, b, false)) return s;
    if (blue_free)
      for (char s : order)
        if (Fits(s, r, g, b, true)) return s;
    return Add(r, g, b);
  }
};

std::string LegendLine(const StageLegend& l) {
  std::string out = std::string("legend ") + l.symbol;
  if (l.red) out += " block=" + std::to_string(l.red);
  if (l.green) out += " back=" + std::to_string(l.green);
  if (l.blue) out += " blue=" + std::to_string(l.blue);
  return out;
}

struct PlaceOut {
  StagePlacement p;
  int origin;  // index into the original places, -1 new
  bool has_blue = false;
  int blue = 0;
};

// The map rows, each tile with the symbol it keeps or gets, every row as wide as the map (the
// reader takes rows of different lengths for a mistake); `tile_has_place` marks tiles whose
// blue a place line can set.
std::vector<std::string> WriteMap(const StageText& st, const StageData& d,
                                  const std::vector<bool>& tile_has_place, Symbols& symbols) {
  std::vector<std::string> rows;
  for (int y = 0; y < d.height; ++y) {
    const std::string* old = y < static_cast<int>(st.map.size()) ? &st.map[y] : nullptr;
    std::string row;
    for (int x = 0; x < d.width; ++x) {
      const size_t at = d.At(x, y);
      int have = old && x < static_cast<int>(old->size()) ? static_cast<uint8_t>((*old)[x]) : -1;
      row += symbols.Choose(have, d.red[at], d.green[at], d.blue[at], tile_has_place[at]);
    }
    rows.push_back(row);
  }
  return rows;
}

// Gives the place lines the blue values the map's symbols do not say: the last line on a tile
// that carries a blue takes the tile's value; with none, the last line on the tile gets one.
void SetPlaceBlues(std::vector<PlaceOut>& places, const StageData& d,
                   const std::vector<std::string>& rows, const Symbols& symbols) {
  std::map<size_t, int> last_any, last_blue;
  for (int i = 0; i < static_cast<int>(places.size()); ++i) {
    const size_t at = d.At(places[i].p.col, places[i].p.row);
    last_any[at] = i;
    if (places[i].has_blue) last_blue[at] = i;
  }
  for (auto [at, i] : last_any) {
    const int want = d.blue[at];
    const int col = static_cast<int>(at % d.width), row = static_cast<int>(at / d.width);
    const char s = col < static_cast<int>(rows[row].size()) ? rows[row][col] : '.';
    auto found = last_blue.find(at);
    if (found != last_blue.end()) {
      places[found->second].blue = want;
    } else if (symbols.BlueOf(s) != want) {
      places[i].has_blue = true;
      places[i].blue = want;
    }
  }
}

std::string PlaceText(const PlaceOut& o, const std::string& comment) {
  std::string out =
      "place " + o.p.kind + " " + std::to_string(o.p.col) + " " + std::to_string(o.p.row);
  if (o.has_blue) out += " blue=" + std::to_string(o.blue);
  if (!comment.empty()) out += " " + comment;
  return out;
}

// True when the origins run in text order (an edit never reorders lines; a reordered list is
// written as new lines).
bool Increasing(const std::vector<int>& origins) {
  int last = -1;
  for (int o : origins) {
    if (o < 0) continue;
    if (o <= last) return false;
    last = o;
  }
  return true;
}

// New lines, by the original line they follow (-1: before the first line).
struct Writer {
  std::map<int, std::vector<std::string>> after;
  void Emit(int anchor, const std::string& line) { after[anchor].push_back(line); }
};

int LastLineOf(const std::vector<int>& lines, int fallback) {
  return lines.empty() ? fallback : *std::max_element(lines.begin(), lines.end());
}

}  // namespace

bool WriteStageText(const StageText& st, const StageData& d, const StageOrigins& origins_in,
                    std::string* out_text, std::string* error) {
  if (d.width < 1 || d.height < 1 || d.width > kStageTextMaxSide || d.height > kStageTextMaxSide) {
    *error = "the map must be 1..512 tiles on each side";
    return false;
  }
  StageOrigins origins = origins_in;
  origins.places.resize(d.places.size(), -1);
  origins.settings.resize(d.settings.size(), -1);
  if (!Increasing(origins.places)) std::fill(origins.places.begin(), origins.places.end(), -1);
  if (!Increasing(origins.settings))
    std::fill(origins.settings.begin(), origins.settings.end(), -1);

  std::vector<PlaceOut> places;
  std::vector<bool> tile_has_place(d.red.size(), false);
  for (size_t i = 0; i < d.places.size(); ++i) {
    PlaceOut o{d.places[i], origins.places[i]};
    if (o.origin >= static_cast<int>(st.places.size())) o.origin = -1;
    if (o.origin >= 0) {
      o.has_blue = st.places[o.origin].has_blue;
      o.blue = st.places[o.origin].blue;
    }
    places.push_back(o);
    tile_has_place[d.At(o.p.col, o.p.row)] = true;
  }
  Symbols symbols(st);
  std::vector<std::string> rows = WriteMap(st, d, tile_has_place, symbols);
  if (!symbols.error.empty()) {
    *error = symbols.error;
    return false;
  }
  SetPlaceBlues(places, d, rows, symbols);

  // Anchors: new lines of each kind follow the last original line of their kind.
  std::vector<int> legend_lines, place_lines, set_lines;
  for (const StageLegend& l : st.legend) legend_lines.push_back(l.line);
  for (const StagePlaceLine& p : st.places) place_lines.push_back(p.line);
  for (const StageSettingLine& s : st.settings) set_lines.push_back(s.line);
  const int map_line = st.map_line >= 0 ? st.map_line : static_cast<int>(st.lines.size());
  const int before_map = map_line - 1;
  const int legend_anchor = LastLineOf(legend_lines, before_map);
  const int set_anchor = LastLineOf(set_lines, LastLineOf(legend_lines, before_map));
  const int place_anchor = LastLineOf(place_lines, before_map);

  Writer w;
  for (const StageLegend& l : symbols.added) w.Emit(legend_anchor, LegendLine(l));

  // Original line index -> the text it becomes ("" marks a dropped line with `drop`).
  std::map<int, std::string> replace;
  std::map<int, bool> drop;
  for (int line : place_lines) drop[line] = true;
  for (int line : set_lines) drop[line] = true;
  {
    size_t emitted = 0;
    for (size_t i = 0; i < places.size(); ++i) {
      const PlaceOut& o = places[i];
      if (o.origin < 0) continue;
      const StagePlaceLine& was = st.places[o.origin];
      for (; emitted < i; ++emitted) w.Emit(was.line - 1, PlaceText(places[emitted], ""));
      emitted = i + 1;
      drop[was.line] = false;
      const bool same = was.kind == o.p.kind && was.col == o.p.col && was.row == o.p.row &&
                        was.has_blue == o.has_blue && (!o.has_blue || was.blue == o.blue);
      if (!same) replace[was.line] = PlaceText(o, CommentOf(st.lines[was.line]));
    }
    for (; emitted < places.size(); ++emitted) w.Emit(place_anchor, PlaceText(places[emitted], ""));
  }
  {
    size_t emitted = 0;
    for (size_t i = 0; i < d.settings.size(); ++i) {
      int origin = origins.settings[i];
      if (origin < 0 || origin >= static_cast<int>(st.settings.size())) continue;
      const StageSettingLine& was = st.settings[origin];
      for (; emitted < i; ++emitted)
        w.Emit(was.line - 1, "set " + d.settings[emitted].key + " " + d.settings[emitted].value);
      emitted = i + 1;
      drop[was.line] = false;
      if (was.key != d.settings[i].key || was.value != d.settings[i].value) {
        std::string comment = CommentOf(st.lines[was.line]);
        replace[was.line] = "set " + d.settings[i].key + " " + d.settings[i].value +
                            (comment.empty() ? "" : " " + comment);
      }
    }
    for (; emitted < d.settings.size(); ++emitted)
      w.Emit(set_anchor, "set " + d.settings[emitted].key + " " + d.settings[emitted].value);
  }

  // The map section: the "map" line, the rows, "end"; lines after it stay.
  int map_end = map_line;
  if (st.map_line >= 0) map_end = st.map_line + static_cast<int>(st.map.size()) + 1;
  std::vector<std::string> text;
  auto flush = [&](int anchor) {
    auto it = w.after.find(anchor);
    if (it == w.after.end()) return;
    for (const std::string& l : it->second) text.push_back(l);
    w.after.erase(it);
  };
  flush(-1);
  const int total = static_cast<int>(st.lines.size());
  for (int i = 0; i < std::min(map_line, total); ++i) {
    if (drop[i]) {
    } else if (replace.count(i)) {
      text.push_back(replace[i] + (HasCr(st.lines[i]) ? "\r" : ""));
    } else {
      text.push_back(st.lines[i]);
    }
    flush(i);
  }
  for (auto& [anchor, lines] : w.after)
    for (const std::string& l : lines) text.push_back(l);
  const bool cr = st.map_line >= 0 && HasCr(st.lines[st.map_line]);
  const std::string eol = cr ? "\r" : "";
  text.push_back(st.map_line >= 0 ? st.lines[st.map_line] : "map");
  for (const std::string& r : rows) text.push_back(r + eol);
  text.push_back("end" + eol);
  if (st.map_line >= 0) {
    for (int i = map_end + 1; i < total; ++i) text.push_back(st.lines[i]);
  } else {
    text.push_back("");
  }
  std::string joined;
  for (size_t i = 0; i < text.size(); ++i) joined += text[i] + (i + 1 < text.size() ? "\n" : "");

  // The text must say exactly the edited stage.
  StageText again;
  StageData check;
  StageTextError fault;
  if (!ParseStageText(joined, &again, &fault) || !CompileStageText(again, &check, &fault) ||
      !(check == d)) {
    *error = "the written text would not give the edited stage" +
             (fault.what.empty() ? std::string() : ": " + fault.what);
    return false;
  }
  *out_text = joined;
  return true;
}
