// The sprite language of content/art/*.art: named parts and cells drawn on a small canvas with
// grids of palette keys and simple shapes, then scaled up into the sheets of data/img.
#include <algorithm>
#include <cmath>

#include "builder.h"

namespace {

// One source line of an art file: where is "path:N" for error messages, tok its tokens, and raw
// the untouched text, which grids read character by character.
struct Line {
  std::string where;
  std::vector<Token> tok;
  std::string raw;
};

// The lines of a part, cell or region body without its closing "end"; width and height are set
// only for parts, whose canvas size they give.
struct Block {
  std::vector<Line> lines;
  int width = 0, height = 0;
};

// Filled by CollectParts for every file before any cell is drawn, so a part can be used from any
// file; a later part with the same name replaces an earlier one.
std::map<std::string, Block> parts;
// Keyed "sheet:col:row"; only cells store here, after they are drawn, so a copy sees only cells
// drawn earlier in the run.
std::map<std::string, Image> canvases;  // art-resolution canvases of drawn cells, for "copy"

// Pairs the build context with the canvas the current commands draw on; Use builds a second Exec
// around a temporary canvas.
struct Exec {
  BuildContext& ctx;
  Image& cv;
};

void RunBlock(Exec& ex, const Block& block);

// Fails when the colour token is missing; tok[0] always exists because RunBlock skips empty lines.
Rgba Col(Exec& ex, const Line& l, size_t i) {
  if (i >= l.tok.size()) Fail(At(l.where, l.tok[0]), "missing colour");
  return ParseColour(ex.ctx, l.tok[i], l.where);
}

double Num(const Line& l, size_t i) {
  if (i >= l.tok.size()) Fail(At(l.where, l.tok[0]), "missing number");
  return ToReal(l.tok[i], l.where);
}

int Int(const Line& l, size_t i) {
  // Rounds to the nearest whole number, halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
  return static_cast<int>(std::lround(Num(l, i)));
}

// Fills every pixel whose centre passes the test.
template <typename F>
void FillWhere(Image& cv, Rgba c, F inside) {
  // Tests each pixel's centre, so a disc at (4,4) with radius 1 covers pixels 3 and 4 in both
  // directions: the centre (3.5,3.5) is about 0.71 away.
  for (int y = 0; y < cv.height; ++y)
    for (int x = 0; x < cv.width; ++x)
      if (inside(x + 0.5, y + 0.5)) BlendPixel(cv, x, y, c);
}

double SegmentDistance(double px, double py, double x0, double y0, double x1, double y1) {
  double dx = x1 - x0, dy = y1 - y0;
  double len2 = dx * dx + dy * dy;
  // t is the projection of the point onto the segment, clamped to its ends; a zero-length segment
  // is treated as the point (x0,y0).
  double t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0) : 0.0;
  double qx = x0 + t * dx - px, qy = y0 + t * dy - py;
  return std::sqrt(qx * qx + qy * qy);
}

void Thick(Image& cv, double x0, double y0, double x1, double y1, double w, Rgba c) {
  FillWhere(cv, c, [&](double x, double y) {
    // The 0.01 slack absorbs rounding, so a width-1 line along y=4 covers both rows 3 and 4, whose
    // centres lie exactly 0.5 away.
    return SegmentDistance(x, y, x0, y0, x1, y1) <= w / 2 + 0.01;
  });
}

// Rings the solid pixels (alpha of 160 or more) with the outline colour; soft glows get none.
void Outline(Image& cv, Rgba c) {
  // Tests read this copy, so pixels written by this pass do not count as solid and the outline
  // stays one pixel thick.
  Image before = cv;
  auto solid = [&](int x, int y) { return GetPixel(before, x, y).a >= 160; };
  for (int y = 0; y < cv.height; ++y)
    for (int x = 0; x < cv.width; ++x) {
      if (solid(x, y)) continue;
      if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1))
        PutPixel(cv, x, y, c);
    }
}

// Mirrors each row left to right; with an odd width the middle column stays put.
void Flip(Image& cv) {
  for (int y = 0; y < cv.height; ++y)
    for (int x = 0; x < cv.width / 2; ++x)
      std::swap(cv.pixels[y * cv.width + x], cv.pixels[y * cv.width + cv.width - 1 - x]);
}

// Each character after a row's first non-blank one is a palette key at (gx + column, gy + row);
// "." and spaces leave pixels untouched. Leaves i on the closing "end" for RunBlock's loop to step
// past.
void Grid(Exec& ex, const Block& b, size_t& i) {
  const Line& head = b.lines[i];
  int gx = Int(head, 1), gy = Int(head, 2);
  int row = 0;
  for (++i; i < b.lines.size(); ++i, ++row) {
    const Line& l = b.lines[i];
    if (!l.tok.empty() && l.tok[0] == "end") return;
    size_t s = l.raw.find_first_not_of(" \t");
    // A blank row still advances row, since ++row runs on continue too, so it leaves an empty row
    // in the picture.
    if (s == std::string::npos) continue;
    for (size_t k = s; k < l.raw.size(); ++k) {
      std::string key(1, l.raw[k]);
      if (key == "." || key == " ") continue;
      BlendPixel(ex.cv, gx + static_cast<int>(k - s), gy + row, ParseColour(ex.ctx, key, l.where));
    }
  }
  // Reached only when the block runs out of lines before an "end".
  Fail(At(head.where, head.tok[0]), "grid without end (a line \"end\" closes the grid)");
}

// use NAME [X Y] [flip] [recolor A B]...: draws the part on its own transparent canvas of its
// declared size, applies the options in token order, then blends that canvas in at (X,Y).
void Use(Exec& ex, const Line& l) {
  if (l.tok.size() < 2) Fail(At(l.where, l.tok[0]), "use needs a part name");
  auto it = parts.find(l.tok[1]);
  if (it == parts.end()) Fail(At(l.where, l.tok[1]), "unknown part " + l.tok[1]);
  Image tmp = MakeImage(it->second.width, it->second.height, Rgba{0, 0, 0, 0});
  Exec sub{ex.ctx, tmp};
  RunBlock(sub, it->second);
  int x = l.tok.size() > 2 ? Int(l, 2) : 0, y = l.tok.size() > 3 ? Int(l, 3) : 0;
  for (size_t k = 4; k < l.tok.size(); ++k) {
    if (l.tok[k] == "flip") Flip(tmp);
    // Recolor takes effect only when two colour tokens follow it; k then skips them.
    if (l.tok[k] == "recolor" && k + 2 < l.tok.size()) {
      Rgba a = Col(ex, l, k + 1), b = Col(ex, l, k + 2);
      for (Rgba& p : tmp.pixels)
        if (p.r == a.r && p.g == a.g && p.b == a.b && p.a > 0) p = Rgba{b.r, b.g, b.b, p.a};
      k += 2;
    }
  }
  BlitScaled(ex.cv, tmp, x, y, 1);
}

// spray CX CY R COUNT RMIN RMAX COLOUR SEED: COUNT discs of random radius at random points within
// R of the centre; the seed makes the pattern repeatable.
void Spray(Exec& ex, const Line& l) {
  double cx = Num(l, 1), cy = Num(l, 2), r = Num(l, 3);
  int n = Int(l, 4);
  double rmin = Num(l, 5), rmax = Num(l, 6);
  Rgba c = Col(ex, l, 7);
  Rng rng(static_cast<uint32_t>(Int(l, 8)));
  for (int k = 0; k < n; ++k) {
    // Taking the square root of the uniform draw spreads points evenly over the disc's area
    // instead of bunching them at its centre.
    double a = rng.Unit() * 6.283185307, d = std::sqrt(rng.Unit()) * r;
    double px = cx + std::cos(a) * d, py = cy + std::sin(a) * d;
    double pr = rmin + rng.Unit() * (rmax - rmin);
    FillWhere(ex.cv, c, [&](double x, double y) {
      return (x - px) * (x - px) + (y - py) * (y - py) <= pr * pr;
    });
  }
}

void Glow(Exec& ex, const Line& l) {
  double cx = Num(l, 1), cy = Num(l, 2), r = Num(l, 3);
  Rgba c = Col(ex, l, 4);
  for (int y = 0; y < ex.cv.height; ++y)
    for (int x = 0; x < ex.cv.width; ++x) {
      // d is the distance in radii. With alpha 200, a pixel half a radius out gets 200 * 0.5^1.5,
      // about 70.
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      if (d >= 1) continue;
      Rgba p = c;
      p.a = static_cast<uint8_t>(c.a * std::pow(1 - d, 1.5));
      BlendPixel(ex.cv, x, y, p);
    }
}

void Noise(Exec& ex, const Line& l) {
  int x0 = Int(l, 1), y0 = Int(l, 2), w = Int(l, 3), h = Int(l, 4);
  Rgba c = Col(ex, l, 5);
  int percent = Int(l, 6);
  Rng rng(static_cast<uint32_t>(Int(l, 7)));
  // The rng is drawn for every pixel before the alpha test, so the speckle pattern depends only on
  // the seed and rectangle, never on what is already drawn. Only pixels that already have colour
  // get speckled.
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (rng.Range(100) < percent && GetPixel(ex.cv, x, y).a > 0) BlendPixel(ex.cv, x, y, c);
}

// Draws only the mortar in COLOUR: the last row of each course and the last column of each brick,
// with odd courses shifted half a brick. With bw 8 and bh 4, rows 3 and 7 are mortar, and
// verticals fall at x=7,15 in course 0 and at x=3,11 in course 1.
void Bricks(Exec& ex, const Line& l) {
  int x0 = Int(l, 1), y0 = Int(l, 2), w = Int(l, 3), h = Int(l, 4), bw = Int(l, 5), bh = Int(l, 6);
  Rgba c = Col(ex, l, 7);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int course = y / bh;
      int shift = (course % 2) * (bw / 2);
      if (y % bh == bh - 1 || (x + shift) % bw == bw - 1) BlendPixel(ex.cv, x0 + x, y0 + y, c);
    }
}

void VGradient(Exec& ex, const Line& l) {
  int x0 = Int(l, 1), y0 = Int(l, 2), w = Int(l, 3), h = Int(l, 4);
  Rgba a = Col(ex, l, 5), b = Col(ex, l, 6);
  for (int y = 0; y < h; ++y) {
    // Row y uses y/(h-1), so h=5 gives 0, 0.25, 0.5, 0.75 and 1; a single row takes a.
    Rgba c = Mix(a, b, h > 1 ? static_cast<double>(y) / (h - 1) : 0);
    for (int x = 0; x < w; ++x) BlendPixel(ex.cv, x0 + x, y0 + y, c);
  }
}

void Text(Exec& ex, const Line& l) {
  if (l.tok.size() < 9)
    Fail(At(l.where, l.tok[0]), "text X Y PX TOP BOTTOM OUTLINE WIDTH words...");
  std::string words;
  // Words are rejoined with single spaces from token 8 on, so runs of spaces collapse.
  for (size_t k = 8; k < l.tok.size(); ++k) words += (k > 8 ? " " : "") + l.tok[k];
  int px = Int(l, 3);
  int x = Int(l, 1);
  bool prop = l.tok[0] == "ptext";  // "ptext" sets the text in the proportional face
  // A canvas 64 wide with text measuring 40 gives x = 12.
  if (x < 0) x = (ex.cv.width - MeasureText(px, words, prop)) / 2;  // negative x centres it
  DrawText(ex.cv, x, Int(l, 2), px, words, Col(ex, l, 4), Col(ex, l, 5), Col(ex, l, 6), Int(l, 7),
           prop);
}

void Limb2(Exec& ex, const Line& l) {
  // limb2 X Y LEN1 DEG1 LEN2 DEG2 WIDTH COLOUR [END_COLOUR END_LEN]: a two-segment limb
  // (thigh and shin, upper arm and forearm); 0 degrees points down, positive forward.
  double x = Num(l, 1), y = Num(l, 2), l1 = Num(l, 3), a1 = Num(l, 4) * 3.14159265358979 / 180;
  double l2 = Num(l, 5), a2 = Num(l, 6) * 3.14159265358979 / 180, w = Num(l, 7);
  Rgba c = Col(ex, l, 8);
  // sin drives x and cos drives y, so 0 degrees points down and positive angles point to +x. The
  // second angle is used as given, not added to the first.
  double kx = x + std::sin(a1) * l1, ky = y + std::cos(a1) * l1;
  double ex2 = kx + std::sin(a2) * l2, ey2 = ky + std::cos(a2) * l2;
  Thick(ex.cv, x, y, kx, ky, w, c);
  Thick(ex.cv, kx, ky, ex2, ey2, w, c);
  // The end cap needs both END_COLOUR and END_LEN; it redraws the last END_LEN of the second
  // segment 0.6 wider.
  if (l.tok.size() > 10) {
    double e = Num(l, 10);
    Thick(ex.cv, ex2 - std::sin(a2) * e, ey2 - std::cos(a2) * e, ex2, ey2, w + 0.6, Col(ex, l, 9));
  }
}

void Star(Exec& ex, const Line& l) {
  // star CX CY OUTER INNER POINTS TURN_DEGREES COLOUR: a pointed star (even-odd fill).
  double cx = Num(l, 1), cy = Num(l, 2), ro = Num(l, 3), ri = Num(l, 4);
  int n = Int(l, 5);
  double turn = Num(l, 6) * 3.14159265358979 / 180;
  std::vector<std::pair<double, double>> pts;
  // 2n vertices alternate outer and inner radius, a step of pi/n apart, starting straight up and
  // rotated by TURN.
  for (int k = 0; k < 2 * n; ++k) {
    double a = turn - 3.14159265358979 / 2 + k * 3.14159265358979 / n, r = k % 2 ? ri : ro;
    pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  FillWhere(ex.cv, Col(ex, l, 7), [&](double x, double y) {
    bool in = false;
    // Even-odd ray test: j trails i, so the first edge runs from the last vertex back to the
    // first, closing the polygon.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
      if ((pts[i].second > y) != (pts[j].second > y) &&
          x < (pts[j].first - pts[i].first) * (y - pts[i].second) /
                      (pts[j].second - pts[i].second) +
                  pts[i].first)
        in = !in;
    return in;
  });
}

void Shape(Exec& ex, const Line& l) {
  const std::string& op = l.tok[0];
  if (op == "rect") {
    FillRect(ex.cv, Int(l, 1), Int(l, 2), Int(l, 3), Int(l, 4), Col(ex, l, 5));
  } else if (op == "disc") {
    double cx = Num(l, 1), cy = Num(l, 2), r = Num(l, 3);
    FillWhere(ex.cv, Col(ex, l, 4), [&](double x, double y) {
      return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    });
  } else if (op == "ellipse") {
    double cx = Num(l, 1), cy = Num(l, 2), rx = Num(l, 3), ry = Num(l, 4);
    FillWhere(ex.cv, Col(ex, l, 5), [&](double x, double y) {
      return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1;
    });
  } else if (op == "ring") {
    double cx = Num(l, 1), cy = Num(l, 2), r = Num(l, 3), w = Num(l, 4);
    FillWhere(ex.cv, Col(ex, l, 5), [&](double x, double y) {
      double d = std::hypot(x - cx, y - cy);
      // Fills the band of distances in (r-w, r], a ring w wide inside radius r.
      return d <= r && d > r - w;
    });
  } else if (op == "line") {
    Thick(ex.cv, Num(l, 1), Num(l, 2), Num(l, 3), Num(l, 4), Num(l, 5), Col(ex, l, 6));
  } else if (op == "limb") {
    // Same angle convention as limb2: 0 degrees straight down.
    double x = Num(l, 1), y = Num(l, 2), len = Num(l, 3), a = Num(l, 4) * 3.14159265358979 / 180;
    Thick(ex.cv, x, y, x + std::sin(a) * len, y + std::cos(a) * len, Num(l, 5), Col(ex, l, 6));
  } else if (op == "limb2") {
    Limb2(ex, l);
  } else if (op == "star") {
    Star(ex, l);
  } else if (op == "tri") {
    double ax = Num(l, 1), ay = Num(l, 2), bx = Num(l, 3), by = Num(l, 4), cx = Num(l, 5),
           cy = Num(l, 6);
    FillWhere(ex.cv, Col(ex, l, 7), [&](double x, double y) {
      double d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
      double d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
      double d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
      // A centre is inside when the three edge tests never disagree in sign, which holds for
      // either winding order; centres lying on an edge give zero and count as inside.
      bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
      return !(neg && pos);
    });
  } else {
    Fail(At(l.where, l.tok[0]), "unknown command " + op);
  }
}

void Command(Exec& ex, const Line& l) {
  const std::string& op = l.tok[0];
  if (op == "use") return Use(ex, l);
  if (op == "outline") return Outline(ex.cv, Col(ex, l, 1));
  if (op == "flip") return Flip(ex.cv);
  if (op == "spray") return Spray(ex, l);
  if (op == "glow") return Glow(ex, l);
  if (op == "noise") return Noise(ex, l);
  if (op == "bricks") return Bricks(ex, l);
  if (op == "vgrad") return VGradient(ex, l);
  if (op == "text" || op == "ptext") return Text(ex, l);
  if (op == "recolor") {
    Rgba a = Col(ex, l, 1), b = Col(ex, l, 2);
    for (Rgba& p : ex.cv.pixels)
      if (p.r == a.r && p.g == a.g && p.b == a.b && p.a > 0) p = Rgba{b.r, b.g, b.b, p.a};
    return;
  }
  if (op == "copy") {
    // copy SHEET COL ROW; with fewer names the key stays empty, and no cell ever stores under an
    // empty key.
    std::string key = l.tok.size() > 3 ? l.tok[1] + ":" + l.tok[2] + ":" + l.tok[3] : "";
    auto it = canvases.find(key);
    if (it == canvases.end() || it->second.width != ex.cv.width)
      Fail(At(l.where, l.tok[0]), "copy of a cell not drawn before (or of another size): " + key);
    BlitScaled(ex.cv, it->second, 0, 0, 1);
    return;
  }
  // Anything not matched above goes to Shape, which fails on unknown commands.
  Shape(ex, l);
}

void RunBlock(Exec& ex, const Block& block) {
  for (size_t i = 0; i < block.lines.size(); ++i) {
    const Line& l = block.lines[i];
    if (l.tok.empty()) continue;
    if (l.tok[0] == "grid") {
      // Grid consumes its rows and leaves i on its "end".
      Grid(ex, block, i);
      continue;
    }
    Command(ex, l);
  }
}

// Collects the lines of a block up to its matching "end" (grids nest one level).
Block ReadBlock(const std::vector<Line>& lines, size_t& i) {
  Block b;
  int depth = 0;
  for (++i; i < lines.size(); ++i) {
    const Line& l = lines[i];
    if (!l.tok.empty() && l.tok[0] == "end") {
      if (depth == 0) return b;
      --depth;
    } else if (!l.tok.empty() && l.tok[0] == "grid") {
      ++depth;
    }
    b.lines.push_back(l);
  }
  Fail(lines.empty() ? "art" : lines.back().where, "block without end (a line \"end\" closes it)");
}

// Looks for "scale N" from token from onward; for example "cell hero 2 0 scale 3" gives 3.
int ScaleOption(const Line& l, size_t from, int fallback) {
  for (size_t k = from; k + 1 < l.tok.size(); ++k)
    if (l.tok[k] == "scale") return ToInt(l.tok[k + 1], l.where);
  return fallback;
}

// Draws one block into a rectangle of a sheet: the art canvas is rect / scale pixels.
void DrawInto(BuildContext& ctx, const Line& head, const Block& b, const std::string& sheet_name,
              int x, int y, int w, int h, int scale, const std::string& key, bool keep) {
  auto it = ctx.sheets.find(sheet_name);
  if (it == ctx.sheets.end()) Fail(At(head.where, head.tok[1]), "unknown sheet " + sheet_name);
  Sheet& sheet = it->second;
  if (scale < 1 || x < 0 || y < 0 || x + w > sheet.image.width || y + h > sheet.image.height)
    Fail(At(head.where, head.tok[0]), "rectangle outside the sheet");
  Image cv = MakeImage(w / scale, h / scale, Rgba{0, 0, 0, 0});
  Exec ex{ctx, cv};
  RunBlock(ex, b);
  if (!keep)
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) PutPixel(sheet.image, x + i, y + j, Rgba{0, 0, 0, 0});
  BlitScaled(sheet.image, cv, x, y, scale);
  if (!key.empty()) canvases[key] = cv;
}

void RunTopLevel(BuildContext& ctx, const std::vector<Line>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    if (l.tok.empty()) continue;
    const std::string& op = l.tok[0];
    // Parts were stored by CollectParts; this only moves i past the body.
    if (op == "part") {
      ReadBlock(lines, i);  // collected in the first pass
    } else if (op == "cell" && l.tok.size() >= 4) {
      Block b = ReadBlock(lines, i);
      auto sheet = ctx.sheets.find(l.tok[1]);
      if (sheet == ctx.sheets.end()) Fail(At(l.where, l.tok[1]), "unknown sheet " + l.tok[1]);
      const Sheet& s = sheet->second;
      int col = ToInt(l.tok[2], l.where), row = ToInt(l.tok[3], l.where);
      DrawInto(ctx, l, b, l.tok[1], col * s.cell_w, row * s.cell_h, s.cell_w, s.cell_h,
               ScaleOption(l, 4, s.cell_w >= 128 ? 4 : 2),
               l.tok[1] + ":" + l.tok[2] + ":" + l.tok[3], false);
    } else if (op == "region" && l.tok.size() >= 6) {
      Block b = ReadBlock(lines, i);
      DrawInto(ctx, l, b, l.tok[1], ToInt(l.tok[2], l.where), ToInt(l.tok[3], l.where),
               ToInt(l.tok[4], l.where), ToInt(l.tok[5], l.where), ScaleOption(l, 6, 1), "",
               std::find(l.tok.begin(), l.tok.end(), "keep") != l.tok.end());
    } else {
      Fail(At(l.where, l.tok[0]), "expected part, cell or region");
    }
  }
}

std::vector<Line> LoadLines(const std::string& path) {
  std::vector<Line> out;
  std::vector<std::string> raw = SplitLines(ReadText(path));
  for (size_t i = 0; i < raw.size(); ++i)
    out.push_back(Line{path + ":" + std::to_string(i + 1), Tokens(raw[i]), raw[i]});
  return out;
}

// Runs as a separate pass ahead of drawing, so a cell may use a part defined later or in another
// file.
void CollectParts(const std::vector<Line>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    if (l.tok.empty() || l.tok[0] != "part") continue;
    if (l.tok.size() < 4) Fail(At(l.where, l.tok[0]), "part NAME WIDTH HEIGHT");
    std::string name = l.tok[1];
    int w = ToInt(l.tok[2], l.where), h = ToInt(l.tok[3], l.where);
    Block b = ReadBlock(lines, i);
    b.width = w;
    b.height = h;
    parts[name] = b;
  }
}

}  // namespace

// Every file is loaded and every part collected before the first cell is drawn. Cells are then
// drawn file by file in ListFiles order, which decides what each copy can see.
void RunArtFiles(BuildContext& ctx, const std::string& folder) {
  std::vector<std::vector<Line>> files;
  for (const std::string& name : ListFiles(folder, ".art"))
    files.push_back(LoadLines(folder + "/" + name));
  for (const auto& f : files) CollectParts(f);
  for (const auto& f : files) RunTopLevel(ctx, f);
}

// parts and canvases live at namespace scope and are never cleared, so whichever of DrawTiles and
// DrawArt runs second sees the parts and cells of the first.
void DrawTiles(BuildContext& ctx) {
  RunArtFiles(ctx, ctx.content + "/tiles");
}

void DrawArt(BuildContext& ctx) {
  RunArtFiles(ctx, ctx.content + "/art");
}
