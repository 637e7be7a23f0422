// Stages: each content/stage/W_S.stage (an ASCII map with a legend, placements and settings)
// becomes data/stage/W_S.bmp (red = block cell, green = back cell, blue = placement parameter),
// W_S.myc (one "kind:column:row" line per character) and W_S.mys (settings), both CP932, and
// W_S.source, which names the source line every built line and map row came from.
#include <climits>
#include <cstdlib>

#include "builder.h"

namespace {

constexpr int kMaxMapSide = 512;

struct Legend {
  int red = 0, green = 0, blue = 0;
  std::string place;  // character kind placed on this tile, if any
};

// A line of the source: its number and the column of what it gave.
struct SourceAt {
  int line = 0, column = 1;
};

struct Placement {
  std::string kind;
  int col, row, blue;
  bool has_blue;
  SourceAt at;
};

struct Stage {
  std::string path;
  std::map<char, Legend> legend;
  std::vector<std::string> map;
  std::vector<int> map_lines;  // source line of every map row
  int map_line = 0;            // the "map" line
  std::vector<Placement> places;
  std::string settings;
  std::vector<SourceAt> setting_lines;
};

std::string Where(const Stage& st, int line, int column) {
  return st.path + ":" + std::to_string(line) + ":" + std::to_string(column);
}

int Channel(const Token& value, const std::string& where) {
  int v = ToInt(value, where);
  if (v < 0 || v > 255) Fail(At(where, value), "channel values are 0..255");
  return v;
}

void ParseLegend(Stage& st, const std::vector<Token>& t, const std::string& where) {
  if (t.size() < 2 || t[1].size() != 1 || static_cast<unsigned char>(t[1][0]) >= 0x80)
    Fail(At(where, t.size() < 2 ? t[0] : t[1]),
         "legend <one character> key=value... (the map character is one ASCII character, "
         "followed by block=N, back=N, blue=N or place=KIND)");
  Legend l;
  for (size_t k = 2; k < t.size(); ++k) {
    size_t eq = t[k].find('=');
    if (eq == std::string::npos) Fail(At(where, t[k]), "expected key=value: " + t[k]);
    std::string key = t[k].substr(0, eq);
    Token val = TokenTail(t[k], eq + 1);
    if (key == "block")
      l.red = Channel(val, where);
    else if (key == "back")
      l.green = Channel(val, where);
    else if (key == "blue")
      l.blue = Channel(val, where);
    else if (key == "place")
      l.place = val;
    else
      Fail(At(where, t[k]),
           "unknown legend key " + key + " (the keys are block, back, blue and place)");
  }
  st.legend[t[1][0]] = l;
}

void ParsePlace(Stage& st, const std::vector<Token>& t, const std::string& where, int line) {
  if (t.size() < 4)
    Fail(At(where, t[0]), "place KIND COLUMN ROW [blue=N] (a column and a row are wanted)");
  Placement p{t[1], ToInt(t[2], where), ToInt(t[3], where), 0, false, {line, t[1].column}};
  if (t.size() > 4) {
    if (t[4].rfind("blue=", 0) != 0) Fail(At(where, t[4]), "expected blue=N");
    p.blue = Channel(TokenTail(t[4], 5), where);
    p.has_blue = true;
  }
  st.places.push_back(p);
}

// One line outside the map; false when it opens the map.
bool ReadStageLine(Stage& st, const std::string& text, int line) {
  std::string where = st.path + ":" + std::to_string(line);
  std::vector<Token> t = Tokens(text);
  if (t.empty()) return false;
  if (t[0] == "legend") {
    ParseLegend(st, t, where);
  } else if (t[0] == "place") {
    ParsePlace(st, t, where, line);
  } else if (t[0] == "set") {
    if (t.size() != 3) Fail(At(where, t[0]), "set KEY VALUE (one key and one value)");
    st.settings += t[1] + " " + t[2] + "\n";
    st.setting_lines.push_back({line, t[1].column});
  } else if (t[0] == "map") {
    st.map_line = line;
    return true;
  } else {
    Fail(At(where, t[0]), "expected legend, place, set or map, not \"" + t[0] + "\"");
  }
  return false;
}

Stage ReadStage(const std::string& path) {
  Stage st;
  st.path = path;
  st.legend['.'] = Legend{};
  std::vector<std::string> lines = SplitLines(ReadText(path));
  bool in_map = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i + 1);
    if (!in_map) {
      in_map = ReadStageLine(st, lines[i], line);
    } else if (lines[i] == "end") {
      in_map = false;
    } else {
      st.map.push_back(lines[i]);
      st.map_lines.push_back(line);
    }
  }
  if (in_map) Fail(Where(st, st.map_line, 1), "map without end (a line \"end\" closes the map)");
  return st;
}

// Every row as long as the first; rows of ASCII characters.
void CheckMapRows(const Stage& st) {
  if (st.map.empty() || st.map.size() > kMaxMapSide || st.map[0].empty() ||
      st.map[0].size() > kMaxMapSide)
    Fail(Where(st, st.map_line, 1), "the map must be 1..512 tiles on each side");
  const size_t w = st.map[0].size();
  for (size_t y = 0; y < st.map.size(); ++y) {
    const std::string& row = st.map[y];
    for (size_t x = 0; x < row.size(); ++x)
      if (static_cast<unsigned char>(row[x]) >= 0x80)
        Fail(Where(st, st.map_lines[y], static_cast<int>(x + 1)),
             "map rows are ASCII characters only");
    if (row.size() == w) continue;
    const size_t at = std::min(row.size(), w) + 1;
    Fail(Where(st, st.map_lines[y], static_cast<int>(at)),
         "map row " + std::to_string(y) + " is " + std::to_string(row.size()) +
             " characters long, the first row " + std::to_string(w) + " (" +
             (row.size() < w ? std::to_string(w - row.size()) + " missing"
                             : std::to_string(row.size() - w) + " too many") +
             "; every row of the map has the same length)");
  }
}

std::vector<uint8_t> BmpBytes(const std::vector<Rgba>& px, int w, int h) {
  int row = (w * 3 + 3) / 4 * 4;
  uint32_t data = static_cast<uint32_t>(row * h), size = 54 + data;
  std::vector<uint8_t> out;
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
      const Rgba& p = px[static_cast<size_t>(y) * w + x];
      out.push_back(p.b), out.push_back(p.g), out.push_back(p.r);
    }
    for (int k = w * 3; k < row; ++k) out.push_back(0);
  }
  return out;
}

void WriteText(const std::string& path, const std::string& utf8) {
  std::string bytes = ToCp932(utf8, path);
  WriteOrFail(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// The path of `to` as seen from the folder `from`, both absolute: "../../content/stage/x".
std::string RelativePath(const std::string& from, const std::string& to) {
  auto parts = [](const std::string& p) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < p.size()) {
      size_t j = p.find('/', i);
      if (j == std::string::npos) j = p.size();
      if (j > i) out.push_back(p.substr(i, j - i));
      i = j + 1;
    }
    return out;
  };
  std::vector<std::string> a = parts(from), b = parts(to);
  size_t common = 0;
  while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
  std::string rel;
  for (size_t k = common; k < a.size(); ++k) rel += "../";
  for (size_t k = common; k < b.size(); ++k) rel += b[k] + (k + 1 < b.size() ? "/" : "");
  return rel;
}

// The source map: "myc N LINE COLUMN", "mys N LINE COLUMN" (built line N, from 1) and
// "bmp Y LINE COLUMN" (map row Y, from 0). Paths that CP932 cannot hold leave it out.
void WriteSourceMap(const BuildContext& ctx, const Stage& st, const std::string& base,
                    const std::vector<SourceAt>& myc_lines) {
  char real[PATH_MAX];
  if (realpath(st.path.c_str(), real) == nullptr) return;
  std::string text =
      "; awdn-build: the source line (and column) of every built line and map row of this "
      "stage\nsource " +
      RelativePath(ctx.final_out + "/stage", real) + "\nshown " + ShownPath(st.path) + "\n";
  for (size_t i = 0; i < myc_lines.size(); ++i)
    text += "myc " + std::to_string(i + 1) + " " + std::to_string(myc_lines[i].line) + " " +
            std::to_string(myc_lines[i].column) + "\n";
  for (size_t i = 0; i < st.setting_lines.size(); ++i)
    text += "mys " + std::to_string(i + 1) + " " + std::to_string(st.setting_lines[i].line) + " " +
            std::to_string(st.setting_lines[i].column) + "\n";
  for (size_t y = 0; y < st.map_lines.size(); ++y)
    text += "bmp " + std::to_string(y) + " " + std::to_string(st.map_lines[y]) + " 1\n";
  try {
    WriteText(base + ".source", text);
  } catch (const BuildError&) {
    // a path CP932 cannot hold: the stage works without its source map
  }
}

void BuildStage(const BuildContext& ctx, const std::string& src, const std::string& base) {
  Stage st = ReadStage(src);
  CheckMapRows(st);
  const int h = static_cast<int>(st.map.size()), w = static_cast<int>(st.map[0].size());
  std::vector<Rgba> px(static_cast<size_t>(w) * h, Rgba{0, 0, 0, 255});
  std::string myc;
  std::vector<SourceAt> myc_lines;
  for (const Placement& p : st.places) {
    if (p.col < 0 || p.row < 0 || p.col >= w || p.row >= h)
      Fail(Where(st, p.at.line, p.at.column),
           "placement outside the map: " + p.kind + " at column " + std::to_string(p.col) +
               ", row " + std::to_string(p.row) + " (the map has columns 0.." +
               std::to_string(w - 1) + " and rows 0.." + std::to_string(h - 1) + ")");
    myc += p.kind + ":" + std::to_string(p.col) + ":" + std::to_string(p.row) + "\n";
    myc_lines.push_back(p.at);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto it = st.legend.find(st.map[y][x] == ' ' ? '.' : st.map[y][x]);
      if (it == st.legend.end())
        Fail(Where(st, st.map_lines[y], x + 1),
             std::string("map character without legend: ") + st.map[y][x] +
                 " (add a line \"legend " + st.map[y][x] +
                 " block=N\" (or back=N, blue=N, place=KIND) above the map)");
      const Legend& l = it->second;
      px[static_cast<size_t>(y) * w + x] =
          Rgba{static_cast<uint8_t>(l.red), static_cast<uint8_t>(l.green),
               static_cast<uint8_t>(l.blue), 255};
      if (l.place.empty()) continue;
      myc += l.place + ":" + std::to_string(x) + ":" + std::to_string(y) + "\n";
      myc_lines.push_back({st.map_lines[y], x + 1});
    }
  for (const Placement& p : st.places)
    if (p.has_blue) px[static_cast<size_t>(p.row) * w + p.col].b = static_cast<uint8_t>(p.blue);
  WriteOrFail(base + ".bmp", BmpBytes(px, w, h));
  WriteText(base + ".myc", myc);
  WriteText(base + ".mys", st.settings);
  WriteSourceMap(ctx, st, base, myc_lines);
}

}  // namespace

void BuildStages(BuildContext& ctx) {
  std::string src = ctx.content + "/stage", dst = ctx.out + "/stage";
  for (const std::string& name : ListFiles(src, ".stage")) {
    std::string stem = name.substr(0, name.size() - 6);
    BuildStage(ctx, src + "/" + name, dst + "/" + stem);
  }
}
