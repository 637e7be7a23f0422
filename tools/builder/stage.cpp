// Stages: each content/stage/W_S.stage (an ASCII map with a legend, placements and settings)
// becomes data/stage/W_S.bmp (red = block cell, green = back cell, blue = placement parameter),
// W_S.myc (one "kind:column:row" line per character) and W_S.mys (settings), both CP932.
#include "builder.h"

namespace {

constexpr int kMaxMapSide = 512;

struct Legend {
  int red = 0, green = 0, blue = 0;
  std::string place;  // character kind placed on this tile, if any
};

struct Placement {
  std::string kind;
  int col, row, blue;
  bool has_blue;
};

struct Stage {
  std::map<char, Legend> legend;
  std::vector<std::string> map;
  std::vector<Placement> places;
  std::string settings;
};

int Channel(const std::string& value, const std::string& where) {
  int v = ToInt(value, where);
  if (v < 0 || v > 255) Fail(where, "channel values are 0..255");
  return v;
}

void ParseLegend(Stage& st, const std::vector<std::string>& t, const std::string& where) {
  if (t.size() < 2 || t[1].size() != 1) Fail(where, "legend <one character> key=value...");
  Legend l;
  for (size_t k = 2; k < t.size(); ++k) {
    size_t eq = t[k].find('=');
    if (eq == std::string::npos) Fail(where, "expected key=value: " + t[k]);
    std::string key = t[k].substr(0, eq), val = t[k].substr(eq + 1);
    if (key == "block")
      l.red = Channel(val, where);
    else if (key == "back")
      l.green = Channel(val, where);
    else if (key == "blue")
      l.blue = Channel(val, where);
    else if (key == "place")
      l.place = val;
    else
      Fail(where, "unknown legend key " + key);
  }
  st.legend[t[1][0]] = l;
}

void ParsePlace(Stage& st, const std::vector<std::string>& t, const std::string& where) {
  if (t.size() < 4) Fail(where, "place KIND COLUMN ROW [blue=N]");
  Placement p{t[1], ToInt(t[2], where), ToInt(t[3], where), 0, false};
  if (t.size() > 4) {
    if (t[4].rfind("blue=", 0) != 0) Fail(where, "expected blue=N");
    p.blue = Channel(t[4].substr(5), where);
    p.has_blue = true;
  }
  st.places.push_back(p);
}

Stage ReadStage(const std::string& path) {
  Stage st;
  st.legend['.'] = Legend{};
  std::vector<std::string> lines = SplitLines(ReadText(path));
  bool in_map = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string where = path + ":" + std::to_string(i + 1);
    if (in_map) {
      if (lines[i] == "end")
        in_map = false;
      else
        st.map.push_back(lines[i]);
      continue;
    }
    std::vector<std::string> t = Tokens(lines[i]);
    if (t.empty()) continue;
    if (t[0] == "legend")
      ParseLegend(st, t, where);
    else if (t[0] == "place")
      ParsePlace(st, t, where);
    else if (t[0] == "set" && t.size() == 3)
      st.settings += t[1] + " " + t[2] + "\n";
    else if (t[0] == "map")
      in_map = true;
    else
      Fail(where, "expected legend, place, set or map");
  }
  if (in_map) Fail(path, "map without end");
  return st;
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
  if (!WriteBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end())))
    Fail(path, "cannot write");
}

void BuildStage(const std::string& src, const std::string& base) {
  Stage st = ReadStage(src);
  int h = static_cast<int>(st.map.size()), w = 0;
  for (const std::string& l : st.map) w = std::max(w, static_cast<int>(l.size()));
  if (w == 0 || h == 0 || w > kMaxMapSide || h > kMaxMapSide)
    Fail(src, "the map must be 1..512 tiles on each side");
  std::vector<Rgba> px(static_cast<size_t>(w) * h, Rgba{0, 0, 0, 255});
  std::string myc;
  for (const Placement& p : st.places) {
    if (p.col < 0 || p.row < 0 || p.col >= w || p.row >= h)
      Fail(src, "placement outside the map: " + p.kind);
    myc += p.kind + ":" + std::to_string(p.col) + ":" + std::to_string(p.row) + "\n";
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < static_cast<int>(st.map[y].size()); ++x) {
      auto it = st.legend.find(st.map[y][x] == ' ' ? '.' : st.map[y][x]);
      if (it == st.legend.end())
        Fail(src, std::string("map character without legend: ") + st.map[y][x]);
      const Legend& l = it->second;
      px[static_cast<size_t>(y) * w + x] =
          Rgba{static_cast<uint8_t>(l.red), static_cast<uint8_t>(l.green),
               static_cast<uint8_t>(l.blue), 255};
      if (!l.place.empty())
        myc += l.place + ":" + std::to_string(x) + ":" + std::to_string(y) + "\n";
    }
  for (const Placement& p : st.places)
    if (p.has_blue) px[static_cast<size_t>(p.row) * w + p.col].b = static_cast<uint8_t>(p.blue);
  if (!WriteBytes(base + ".bmp", BmpBytes(px, w, h))) Fail(base + ".bmp", "cannot write");
  WriteText(base + ".myc", myc);
  WriteText(base + ".mys", st.settings);
}

}  // namespace

void BuildStages(BuildContext& ctx) {
  std::string src = ctx.content + "/stage", dst = ctx.out + "/stage";
  for (const char* ext : {".bmp", ".myc", ".mys"}) RemoveGenerated(dst, ext);
  for (const std::string& name : ListFiles(src, ".stage")) {
    std::string stem = name.substr(0, name.size() - 6);
    BuildStage(src + "/" + name, dst + "/" + stem);
  }
}
