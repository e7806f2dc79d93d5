// Makes the game's sounds: every clip of AudioManager and the music loop, synthesised from
// oscillators, noise and envelopes, written as 16-bit mono WAV files.
//
//   sound_synth DIR     writes DIR/<clip>.wav for every clip (assets/Sounds in the tree)
//
// The output is the same on every run (fixed seeds), so the committed files can be remade.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

Samples Silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0); }

// Adds src into dst starting at a time.
void Mix(Samples& dst, const Samples& src, double at, double gain = 1.0) {
  size_t start = static_cast<size_t>(at * kRate);
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

// A tone with a pitch glide, a few harmonics and an attack/decay envelope.
Samples Tone(double seconds, double f0, double f1, const std::vector<double>& harmonics,
             double attack, double decay) {
  Samples s = Silence(seconds);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = f0 * std::pow(f1 / f0, t / seconds);
    phase += 2 * kPi * f / kRate;
    double v = 0;
    for (size_t h = 0; h < harmonics.size(); ++h) v += harmonics[h] * std::sin(phase * (h + 1));
    double env = std::min(1.0, t / attack) * std::exp(-t / decay);
    double tail = std::min(1.0, (seconds - t) / 0.01);  // no click at the end
    s[i] = v * env * tail;
  }
  return s;
}

// A water drop: a sine whose pitch rises quickly, the sound of a bubble closing.
Samples Bloop(double f, double seconds) {
  Samples s = Silence(seconds);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double freq = f * (1 + 1.8 * t / seconds);
    phase += 2 * kPi * freq / kRate;
    s[i] = std::sin(phase) * std::exp(-t / (seconds * 0.35)) * std::min(1.0, t / 0.002);
  }
  return s;
}

// Liquid pouring: low-passed noise that swells and fades, with bubbles popping through it.
Samples Pour(double seconds, unsigned seed, double brightness) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> uni(-1, 1);
  Samples s = Silence(seconds);
  double lp = 0, lp2 = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double wobble = 0.5 + 0.5 * std::sin(2 * kPi * 7.0 * t + std::sin(2 * kPi * 1.3 * t) * 2);
    double a = 0.08 + 0.10 * brightness * wobble;
    lp += a * (uni(rng) - lp);
    lp2 += 0.3 * (lp - lp2);
    double env = std::min(1.0, t / 0.06) * std::min(1.0, (seconds - t) / 0.25);
    s[i] = (lp - lp2 * 0.6) * env * 1.8;
  }
  std::uniform_real_distribution<double> when(0.02, seconds - 0.12), pitch(500, 1400);
  int bubbles = static_cast<int>(seconds * 18);
  for (int b = 0; b < bubbles; ++b)
    Mix(s, Bloop(pitch(rng) * brightness, 0.05 + 0.04 * (b % 3)), when(rng), 0.22);
  return s;
}

Samples Noise(double seconds, unsigned seed, double decay) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> uni(-1, 1);
  Samples s = Silence(seconds);
  double hp = 0, last = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double n = uni(rng);
    hp = 0.7 * (hp + n - last);
    last = n;
    s[i] = hp * std::exp(-t / decay);
  }
  return s;
}

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

const std::vector<double> kBell = {1.0, 0.0, 0.35, 0.0, 0.18, 0.0, 0.08};
const std::vector<double> kSoft = {1.0, 0.25, 0.08};
const std::vector<double> kPluck = {1.0, 0.5, 0.3, 0.15, 0.08};

Samples WaterFull() {
  Samples s = Silence(0.9);
  Mix(s, Bloop(700, 0.12), 0.0, 0.6);
  Mix(s, Tone(0.7, Note(79), Note(79), kBell, 0.005, 0.22), 0.06, 0.45);
  Mix(s, Tone(0.7, Note(84), Note(84), kBell, 0.005, 0.25), 0.16, 0.45);
  return s;
}

Samples BottleSelect() {
  Samples s = Tone(0.12, 900, 520, kSoft, 0.002, 0.035);
  Mix(s, Noise(0.03, 11, 0.006), 0.0, 0.25);
  return s;
}

Samples AddTube() {
  Samples s = Silence(0.8);
  Mix(s, Tone(0.35, 300, 1200, kSoft, 0.02, 0.2), 0.0, 0.4);
  Mix(s, Tone(0.5, Note(76), Note(76), kBell, 0.004, 0.18), 0.22, 0.4);
  Mix(s, Tone(0.5, Note(83), Note(83), kBell, 0.004, 0.2), 0.3, 0.35);
  return s;
}

Samples Click() {
  Samples s = Tone(0.06, 1800, 1200, {1.0, 0.3}, 0.001, 0.012);
  Mix(s, Noise(0.02, 5, 0.003), 0.0, 0.3);
  return s;
}

Samples FlyingCoin() {
  Samples s = Silence(0.6);
  Mix(s, Tone(0.25, Note(83), Note(83), kBell, 0.002, 0.08), 0.0, 0.45);
  Mix(s, Tone(0.5, Note(88), Note(88), kBell, 0.002, 0.16), 0.08, 0.45);
  return s;
}

// A cartoon meow: a nasal buzz whose pitch rises and falls, with an "ee-ow" vowel change.
Samples Cat() {
  const double seconds = 0.7;
  Samples s = Silence(seconds);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate, u = t / seconds;
    double f = 520 + 380 * std::sin(kPi * std::pow(u, 0.7)) - 120 * u;
    phase += 2 * kPi * f / kRate;
    double bright = 0.8 - 0.6 * u;  // the vowel closes
    double v = std::sin(phase) + bright * 0.6 * std::sin(2 * phase) +
               bright * 0.4 * std::sin(3 * phase) + bright * 0.2 * std::sin(4 * phase);
    double env = std::min(1.0, t / 0.05) * std::pow(std::max(0.0, 1 - u), 0.8);
    s[i] = v * env * 0.45 * (1 + 0.06 * std::sin(2 * kPi * 30 * t));
  }
  return s;
}

Samples GameWin() {
  Samples s = Silence(1.8);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    Mix(s, Tone(0.9, Note(notes[i]), Note(notes[i]), kBell, 0.004, 0.3), 0.12 * i, 0.35);
  for (int n : {72, 76, 79, 84, 88})
    Mix(s, Tone(1.2, Note(n), Note(n), kSoft, 0.02, 0.5), 0.5, 0.12);
  Mix(s, Noise(0.5, 21, 0.12), 0.48, 0.08);
  return s;
}

// The music: four bars of C, A minor, F and G at 96 beats a minute, played twice with a
// different melody, soft pad chords, a bass and a plucked melody. The loop ends exactly on a bar
// line and every note ends inside it, so it repeats without a seam.
Samples Music() {
  const double beat = 60.0 / 96.0, bar = 4 * beat;
  const int bars = 8;
  Samples s = Silence(bars * bar);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int roots[4] = {48, 45, 41, 43};
  const int melody[2][16] = {{76, 79, 76, 72, 76, 72, 69, 72, 72, 69, 65, 69, 74, 71, 67, 71},
                             {79, 81, 79, 76, 76, 79, 76, 72, 77, 76, 72, 69, 74, 76, 74, 71}};
  for (int b = 0; b < bars; ++b) {
    const int c = b % 4;
    const double t0 = b * bar;
    for (int n : chords[c]) Mix(s, Tone(bar - 0.02, Note(n), Note(n), kSoft, 0.25, 1.6), t0, 0.05);
    for (int k = 0; k < 4; ++k) {
      int r = roots[c] + (k % 2 ? 7 : 0);
      Mix(s, Tone(beat * 0.9, Note(r), Note(r), {1.0, 0.4, 0.1}, 0.01, 0.25), t0 + k * beat, 0.16);
    }
    for (int k = 0; k < 4; ++k) {
      int n = melody[b / 4][c * 4 + k];
      Mix(s, Tone(beat * 0.95, Note(n), Note(n), kPluck, 0.005, 0.22), t0 + k * beat, 0.09);
      if (k % 2)
        Mix(s, Tone(beat * 0.45, Note(n + 12), Note(n + 12), kBell, 0.004, 0.08),
            t0 + (k + 0.5) * beat, 0.03);
    }
  }
  s.resize(static_cast<size_t>(bars * bar * kRate));
  return s;
}

bool WriteWav(const std::string& path, Samples s, double peak) {
  double top = 1e-9;
  for (double v : s) top = std::max(top, std::fabs(v));
  for (double& v : s) v = v / top * peak;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(bytes);
  for (double v : s) {
    int16_t q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
    std::fwrite(&q, 2, 1, f);
  }
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_synth DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  struct Clip {
    const char* name;
    std::function<Samples()> make;
    double peak;
  };
  const Clip clips[] = {
      {"waterShortFall1", [] { return Pour(0.75, 1, 1.0); }, 0.7},
      {"waterShortFall2", [] { return Pour(0.75, 2, 1.15); }, 0.7},
      {"waterLongFall1", [] { return Pour(1.6, 3, 0.9); }, 0.7},
      {"waterLongFall2", [] { return Pour(1.6, 4, 1.05); }, 0.7},
      {"waterFull", WaterFull, 0.75},
      {"bottleSelect", BottleSelect, 0.6},
      {"addTube", AddTube, 0.7},
      {"clickBtn", Click, 0.55},
      {"flyingCoin", FlyingCoin, 0.65},
      {"cat", Cat, 0.7},
      {"gameWin", GameWin, 0.8},
      {"backgroundMusic", Music, 0.6},
  };
  for (const Clip& c : clips) {
    std::string path = dir + "/" + c.name + ".wav";
    if (!WriteWav(path, c.make(), c.peak)) {
      std::fprintf(stderr, "sound_synth: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
