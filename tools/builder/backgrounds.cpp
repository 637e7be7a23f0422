// Background layers of data/back and the full-screen pictures built from them (title,
// game over): periodic noise, skies, ridges, trees, pipes, spires and sparks, all drawn so that
// the 960 x 540 picture wraps seamlessly in both directions.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "builder.h"

namespace {

constexpr int kW = 960, kH = 540;
constexpr double kPi = 3.14159265358979;

struct Op {
  std::string where;
  std::vector<Token> tok;
};

std::map<std::string, Image> layers;

uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Value noise on an nx x ny lattice that wraps over the picture; 0..1.
double Lattice(double x, double y, int nx, int ny, uint32_t seed) {
  double fx = x * nx / kW, fy = y * ny / kH;
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  double tx = fx - ix, ty = fy - iy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto v = [&](int i, int j) {
    return (Hash(((i % nx) + nx) % nx, ((j % ny) + ny) % ny, seed) & 0xFFFF) / 65535.0;
  };
  double a = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
  double b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
  return a + (b - a) * ty;
}

double Fractal(double x, double y, int nx, int ny, int octaves, uint32_t seed) {
  double sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += Lattice(x, y, nx << o, ny << o, seed + o) * amp;
    norm += amp;
    amp *= 0.5;
  }
  return sum / norm;
}

// A horizon profile that repeats every 960 pixels: whole-number harmonics plus periodic noise.
double Profile(int x, double base, double amp, uint32_t seed) {
  double h = 0;
  for (int k = 1; k <= 4; ++k) {
    double ph = (Hash(k, 7, seed) & 0xFFFF) / 65535.0 * 2 * kPi;
    h += std::sin(2 * kPi * k * 2 * x / kW + ph) / k;
  }
  h += (Fractal(x, 0, 24, 1, 3, seed) - 0.5) * 1.2;
  return base - h * amp;
}

struct Ctx {
  BuildContext& ctx;
  Image& img;
  const Op& op;
  Rgba C(size_t i) const {
    if (i >= op.tok.size()) Fail(At(op.where, op.tok[0]), "missing colour");
    return ParseColour(ctx, op.tok[i], op.where);
  }
  double N(size_t i) const {
    if (i >= op.tok.size()) Fail(At(op.where, op.tok[0]), "missing number");
    return ToReal(op.tok[i], op.where);
  }
  int I(size_t i) const { return static_cast<int>(std::lround(N(i))); }
};

// sky TOP MIDDLE: a vertical gradient that is TOP at the top and bottom edges, MIDDLE halfway.
void Sky(Ctx& c) {
  Rgba top = c.C(1), mid = c.C(2);
  for (int y = 0; y < kH; ++y) {
    Rgba col = Mix(top, mid, 0.5 - 0.5 * std::cos(2 * kPi * y / kH));
    for (int x = 0; x < kW; ++x) PutPixel(c.img, x, y, col);
  }
}

// clouds COLOUR NX NY THRESHOLD SEED [BANDED]: soft noise clouds in COLOUR.
void Clouds(Ctx& c) {
  Rgba col = c.C(1);
  int nx = c.I(2), ny = c.I(3);
  double th = c.N(4);
  uint32_t seed = static_cast<uint32_t>(c.I(5));
  bool banded = c.op.tok.size() > 6;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      double n = Fractal(x, y, nx, ny, 4, seed);
      if (banded) n *= 0.75 + 0.25 * std::cos(2 * kPi * y / kH * 2);
      double t = std::clamp((n - th) / (1 - th) * 2.5, 0.0, 1.0);
      if (t <= 0) continue;
      Rgba p = col;
      p.a = static_cast<uint8_t>(col.a * std::floor(t * 4) / 4);  // stepped, pixel-art shading
      BlendPixel(c.img, x, y, p, true);
    }
}

// stars COUNT COLOUR SEED: single pixels and small crosses.
void Stars(Ctx& c) {
  int n = c.I(1);
  Rgba col = c.C(2);
  Rng rng(static_cast<uint32_t>(c.I(3)));
  for (int k = 0; k < n; ++k) {
    int x = rng.Range(kW), y = rng.Range(kH);
    int big = rng.Range(8) == 0;
    PutPixel(c.img, x, y, col, true);
    PutPixel(c.img, x + 1, y, col, true);
    PutPixel(c.img, x, y + 1, col, true);
    PutPixel(c.img, x + 1, y + 1, col, true);
    if (big) {
      Rgba dim = col;
      dim.a = 140;
      for (int d = 2; d <= 3; ++d) {
        BlendPixel(c.img, x - d + 1, y, dim, true);
        BlendPixel(c.img, x + d, y, dim, true);
        BlendPixel(c.img, x, y - d + 1, dim, true);
        BlendPixel(c.img, x, y + d, dim, true);
      }
    }
  }
}

// ridge COLOUR BASE AMPLITUDE FADE SEED: ground below a rolling horizon, fading out towards the
// bottom edge over FADE pixels so the layer meets its own top.
void Ridge(Ctx& c) {
  Rgba col = c.C(1);
  double base = c.N(2), amp = c.N(3), fade = c.N(4);
  uint32_t seed = static_cast<uint32_t>(c.I(5));
  for (int x = 0; x < kW; ++x) {
    int top = static_cast<int>(Profile(x, base, amp, seed));
    for (int y = std::max(top, 0); y < kH; ++y) {
      double a = std::clamp((kH - y) / fade, 0.0, 1.0);
      Rgba p = col;
      p.a = static_cast<uint8_t>(col.a * std::floor(a * 6) / 6);
      BlendPixel(c.img, x, y, p);
    }
  }
}

void Pine(Image& img, int x, int ground, int h, Rgba col) {
  for (int y = 0; y < h; ++y) {
    int tier = y % (h / 3 + 1);
    int half = 2 + (tier * 5) / 6 + y / 6;
    if (y > h * 9 / 10) half = 2;
    for (int d = -half; d <= half; ++d) BlendPixel(img, x + d, ground - h + y, col, true);
  }
}

// trees COLOUR COUNT BASE AMPLITUDE HEIGHT SEED: pine silhouettes on the ridge profile
// (BASE, AMPLITUDE, SEED) with bare dead trunks between them.
void Trees(Ctx& c) {
  Rgba col = c.C(1);
  int n = c.I(2);
  double base = c.N(3), amp = c.N(4), height = c.N(5);
  uint32_t seed = static_cast<uint32_t>(c.I(6));
  Rng rng(seed + 99);
  for (int k = 0; k < n; ++k) {
    int x = rng.Range(kW);
    int ground = static_cast<int>(Profile(x, base, amp, seed)) + 4;
    int h = static_cast<int>(height * (0.6 + 0.6 * rng.Unit()));
    if (rng.Range(4) == 0) {
      FillRect(c.img, x - 1, ground - h, 3, h, col, true);
      FillRect(c.img, x + 1, ground - h * 2 / 3, h / 5, 2, col, true);
      FillRect(c.img, x - h / 6, ground - h / 2, h / 6, 2, col, true);
    } else {
      Pine(c.img, x, ground, h, col);
    }
  }
}

// pipes COLOUR LIGHT COUNT SEED: full-height pipes with flanges and a few girders.
void Pipes(Ctx& c) {
  Rgba col = c.C(1), light = c.C(2);
  int n = c.I(3);
  Rng rng(static_cast<uint32_t>(c.I(4)));
  for (int k = 0; k < n; ++k) {
    int x = rng.Range(kW), w = 10 + rng.Range(4) * 6;
    FillRect(c.img, x, 0, w, kH, col, true);
    FillRect(c.img, x + 2, 0, 2, kH, light, true);
    for (int y = rng.Range(90); y < kH; y += 90 + 45 * rng.Range(2))
      FillRect(c.img, x - 3, y, w + 6, 8, col, true);
  }
  for (int k = 0; k < n / 2; ++k) {
    int y = (rng.Range(kH / 30)) * 30, x = rng.Range(kW), w = 120 + rng.Range(200);
    FillRect(c.img, x, y, w, 10, col, true);
    for (int i = 0; i < w; i += 20) {
      for (int d = 0; d < 10; ++d) {
        BlendPixel(c.img, x + i + d, y + 10 + d, col, true);
        BlendPixel(c.img, x + i + 19 - d, y + 10 + d, col, true);
      }
    }
    FillRect(c.img, x, y + 20, w, 4, col, true);
  }
}

// spires COLOUR WINDOW COUNT BASE AMPLITUDE SEED: citadel towers with lit windows standing on
// the profile, fading to the bottom like a ridge.
void Spires(Ctx& c) {
  Rgba col = c.C(1), win = c.C(2);
  int n = c.I(3);
  double base = c.N(4), amp = c.N(5);
  uint32_t seed = static_cast<uint32_t>(c.I(6));
  Rng rng(seed + 7);
  for (int k = 0; k < n; ++k) {
    int x = rng.Range(kW), w = 16 + rng.Range(4) * 8, h = 80 + rng.Range(160);
    int ground = static_cast<int>(Profile(x, base, amp, seed));
    int top = ground - h;
    FillRect(c.img, x, top, w, kH - top - 60, col, true);
    for (int y = 0; y < w; ++y) {
      int half = (w / 2) * y / w;
      for (int d = -half; d <= half; ++d) BlendPixel(c.img, x + w / 2 + d, top - w + y, col, true);
    }
    for (int y = top + 10; y < ground - 10; y += 22)
      if (rng.Range(3) != 0) FillRect(c.img, x + w / 2 - 2, y, 4, 8, win, true);
  }
}

// sparks COUNT COLOUR SIZE SEED: glowing motes scattered over the whole picture.
void Sparks(Ctx& c) {
  int n = c.I(1);
  Rgba col = c.C(2);
  int size = c.I(3);
  Rng rng(static_cast<uint32_t>(c.I(4)));
  for (int k = 0; k < n; ++k) {
    int x = rng.Range(kW), y = rng.Range(kH), s = 1 + rng.Range(size);
    Rgba halo = col;
    halo.a = 70;
    FillRect(c.img, x - s, y - s, 3 * s, 3 * s, halo, true);
    FillRect(c.img, x, y, s, s, col, true);
  }
}

// islands COLOUR TOP COUNT SEED: floating rocks with a lighter crust, scattered over the picture.
void Islands(Ctx& c) {
  Rgba col = c.C(1), top = c.C(2);
  int n = c.I(3);
  Rng rng(static_cast<uint32_t>(c.I(4)));
  for (int k = 0; k < n; ++k) {
    int cx = rng.Range(kW), cy = rng.Range(kH), w = 40 + rng.Range(90);
    int depth = w / 2 + rng.Range(w / 2);
    for (int i = -w; i <= w; ++i) {
      double f = 1.0 - static_cast<double>(i * i) / (w * w);
      int d = static_cast<int>(depth * f * (0.8 + 0.2 * ((Hash(i, k, 3) & 255) / 255.0)));
      int up = static_cast<int>(w * 0.15 * std::sqrt(f));  // a rounded crown, not a flat ledge
      FillRect(c.img, cx + i, cy - up, 1, d + up, col, true);
      if (top.a > 0) FillRect(c.img, cx + i, cy - up - 3, 1, 3, top, true);
    }
  }
}

void RunOp(BuildContext& ctx, Image& img, const Op& op) {
  Ctx c{ctx, img, op};
  const std::string& k = op.tok[0];
  if (k == "sky") return Sky(c);
  if (k == "clouds") return Clouds(c);
  if (k == "stars") return Stars(c);
  if (k == "ridge") return Ridge(c);
  if (k == "trees") return Trees(c);
  if (k == "pipes") return Pipes(c);
  if (k == "spires") return Spires(c);
  if (k == "sparks") return Sparks(c);
  if (k == "islands") return Islands(c);
  Fail(At(op.where, op.tok[0]), "unknown background step " + k);
}

// compose NAME BACKGROUND LAYER...: a full-screen picture of the sheets, layers over a colour.
void Compose(BuildContext& ctx, const Op& op) {
  if (op.tok.size() < 3) Fail(At(op.where, op.tok[0]), "compose NAME COLOUR LAYERS...");
  auto it = ctx.sheets.find(op.tok[1]);
  if (it == ctx.sheets.end()) Fail(At(op.where, op.tok[1]), "unknown image " + op.tok[1]);
  Image& img = it->second.image;
  img = MakeImage(kW, kH, ParseColour(ctx, op.tok[2], op.where));
  for (size_t i = 3; i < op.tok.size(); ++i) {
    auto l = layers.find(op.tok[i]);
    if (l == layers.end()) Fail(At(op.where, op.tok[i]), "unknown layer " + op.tok[i]);
    BlitScaled(img, l->second, 0, 0, 1);
  }
  for (Rgba& p : img.pixels) p.a = 255;
}

}  // namespace

const Image* BackgroundLayer(const std::string& name) {
  auto it = layers.find(name);
  return it == layers.end() ? nullptr : &it->second;
}

void DrawBackgrounds(BuildContext& ctx) {
  std::string path = ctx.content + "/back/backgrounds.txt";
  std::vector<std::string> lines = SplitLines(ReadText(path));
  std::string current;
  for (size_t i = 0; i < lines.size(); ++i) {
    Op op{path + ":" + std::to_string(i + 1), Tokens(lines[i])};
    if (op.tok.empty()) continue;
    if (op.tok[0] == "layer" && op.tok.size() == 2) {
      current = op.tok[1];
      layers[current] = MakeImage(kW, kH, Rgba{0, 0, 0, 0});
    } else if (op.tok[0] == "end") {
      std::string out = ctx.out + "/back/" + current;
      if (!WritePng(out, layers[current], false))
        Fail(out, "cannot write: " + std::string(std::strerror(errno)));
      current.clear();
    } else if (op.tok[0] == "compose") {
      Compose(ctx, op);
    } else if (!current.empty()) {
      RunOp(ctx, layers[current], op);
    } else {
      Fail(At(op.where, op.tok[0]), "expected layer, compose or a step inside a layer");
    }
  }
}
