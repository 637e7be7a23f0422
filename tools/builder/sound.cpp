// Sound effects: content/sound/sounds.txt describes each WAV as layers of simple voices
// (waveform, pitch sweep, envelope, filtered noise, vibrato); each voice is centred on zero,
// then they are mixed, normalised below full scale (each at its own level) and written as
// 16-bit mono PCM at 44100 Hz.
#include <algorithm>
#include <cmath>

#include "builder.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979;
constexpr double kPeak = 0.82;  // normalised peak, well below clipping

struct Voice {
  std::string wave = "sine";
  double from = 440, to = 440, start = 0, len = 0.1, attack = 0.002, vol = 1;
  double lp = 0, lp_end = 0, vib = 0, vib_depth = 0, trem = 0, duty = 0.5, curve = 3;
  int seed = 1;
};

void SetKey(Voice& v, const std::string& key, const Token& val, const std::string& where) {
  if (key == "wave") {
    v.wave = val;
    return;
  }
  double x = ToReal(val, where);  // a Token: the message names its column
  if (key == "from")
    v.from = x;
  else if (key == "to")
    v.to = x;
  else if (key == "start")
    v.start = x;
  else if (key == "len")
    v.len = x;
  else if (key == "attack")
    v.attack = x;
  else if (key == "vol")
    v.vol = x;
  else if (key == "lp")
    v.lp = x;
  else if (key == "lpend")
    v.lp_end = x;
  else if (key == "vib")
    v.vib = x;
  else if (key == "depth")
    v.vib_depth = x;
  else if (key == "trem")
    v.trem = x;
  else if (key == "duty")
    v.duty = x;
  else if (key == "curve")
    v.curve = x;
  else if (key == "seed")
    v.seed = static_cast<int>(x);
  else
    Fail(At(where, val), "unknown voice setting " + key);
}

double Oscillator(const std::string& wave, double phase, double duty, Rng& rng) {
  double p = phase - std::floor(phase);
  if (wave == "sine") return std::sin(2 * kPi * p);
  // A pulse of duty d averages 2d - 1; centring it keeps narrow pulses free of DC offset.
  if (wave == "square") return (p < duty ? 1.0 : -1.0) - (2 * duty - 1);
  if (wave == "saw") return 2 * p - 1;
  if (wave == "tri") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
  if (wave == "noise") return rng.Unit() * 2 - 1;
  return 0;
}

// Held noise at a low rate (and any wave whose cycles do not average to zero) leaves a voice
// off centre. Taking away the voice's envelope, scaled to that average, centres it: the
// envelope is slow enough to be inaudible, and the voice still starts and ends at silence.
void Centre(std::vector<double>& out, const std::vector<double>& envelope) {
  double sum = 0, weight = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    sum += out[i];
    weight += envelope[i];
  }
  if (weight <= 0) return;
  for (size_t i = 0; i < out.size(); ++i) out[i] -= sum / weight * envelope[i];
}

void Render(const Voice& v, std::vector<double>& mix, const std::string& where) {
  if (v.from <= 0 || v.to <= 0 || v.len <= 0 || v.len > 10 || v.start < 0 || v.start > 10 ||
      v.attack <= 0)
    Fail(where, "pitches, length and attack must be positive (lengths up to 10 s)");
  if (v.wave != "sine" && v.wave != "square" && v.wave != "saw" && v.wave != "tri" &&
      v.wave != "noise")
    Fail(where, "unknown wave " + v.wave);
  int first = static_cast<int>(v.start * kRate), n = static_cast<int>(v.len * kRate);
  if (static_cast<size_t>(first + n) > mix.size()) mix.resize(first + n, 0.0);
  Rng rng(static_cast<uint32_t>(v.seed));
  std::vector<double> out(n), envelope(n);
  double phase = 0, low = 0, held = 0;
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / n, sec = static_cast<double>(i) / kRate;
    double f = v.from * std::pow(v.to / v.from, t);  // exponential sweep
    if (v.vib > 0) f *= 1 + v.vib_depth * std::sin(2 * kPi * v.vib * sec);
    phase += f / kRate;
    double s;
    if (v.wave == "noise") {
      // Noise is sampled and held at the voice's frequency: low "from" gives a rumble.
      if (phase >= 1) {
        phase -= std::floor(phase);
        held = rng.Unit() * 2 - 1;
      }
      s = f >= kRate / 2 ? rng.Unit() * 2 - 1 : held;
    } else {
      s = Oscillator(v.wave, phase, v.duty, rng);
    }
    if (v.lp > 0) {
      double cut = v.lp_end > 0 ? v.lp * std::pow(v.lp_end / v.lp, t) : v.lp;
      double a = 1 - std::exp(-2 * kPi * cut / kRate);
      low += (s - low) * a;
      s = low;
    }
    double env = sec < v.attack ? sec / v.attack : std::pow(1 - t, v.curve);
    if (v.trem > 0) env *= 0.6 + 0.4 * std::sin(2 * kPi * v.trem * sec);
    envelope[i] = env * v.vol;
    out[i] = s * envelope[i];
  }
  Centre(out, envelope);
  for (int i = 0; i < n; ++i) mix[first + i] += out[i];
}

// The mix normalised so that its peak is level x the common peak.
std::vector<uint8_t> WavBytes(const std::vector<double>& mix, double level) {
  double peak = 1e-9;
  for (double s : mix) peak = std::max(peak, std::fabs(s));
  double gain = kPeak * level / peak;
  uint32_t data = static_cast<uint32_t>(mix.size() * 2);
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  u32(36 + data);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  u32(data);
  for (double s : mix)
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * gain * 32767))));
  return out;
}

}  // namespace

void BuildSounds(BuildContext& ctx) {
  std::string path = ctx.content + "/sound/sounds.txt";
  std::vector<std::string> lines = SplitLines(ReadText(path));
  std::string name;
  std::vector<double> mix;
  double level = 1;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string where = path + ":" + std::to_string(i + 1);
    std::vector<Token> t = Tokens(lines[i]);
    if (t.empty()) continue;
    if (t[0] == "sound" && (t.size() == 2 || t.size() == 3)) {
      // sound NAME [level=L]: L (0..1) scales the normalised peak, to balance the effects.
      name = t[1];
      mix.clear();
      level = 1;
      if (t.size() == 3) {
        if (t[2].rfind("level=", 0) != 0) Fail(At(where, t[2]), "expected level=L");
        level = ToReal(TokenTail(t[2], 6), where);
        if (level <= 0 || level > 1) Fail(At(where, t[2]), "level must be above 0 and at most 1");
      }
    } else if (t[0] == "voice" && !name.empty()) {
      Voice v;
      for (size_t k = 1; k < t.size(); ++k) {
        size_t eq = t[k].find('=');
        if (eq == std::string::npos) Fail(At(where, t[k]), "expected key=value: " + t[k]);
        SetKey(v, t[k].substr(0, eq), TokenTail(t[k], eq + 1), where);
      }
      Render(v, mix, At(where, t[0]));
    } else if (t[0] == "end" && !name.empty()) {
      mix.resize(mix.size() + kRate / 100, 0.0);  // a short silent tail
      std::string out = ctx.out + "/sound/" + name;
      WriteOrFail(out, WavBytes(mix, level));
      name.clear();
    } else {
      Fail(At(where, t[0]), "expected sound NAME, voice ... or end");
    }
  }
}
