// The six sound samples, synthesized from noise, sines and simple filters.
#include <cmath>
#include <cstdio>

#include "audio.h"
#include "picture.h"

namespace {

const double pi = 3.14159265358979;

int frames(double seconds) { return int(seconds * samplerate); }

class noise {
public:
    rng r;
    explicit noise(uint32_t seed) : r(seed) {}
    float white() { return float(r.unit() * 2 - 1); }
};

// One-pole low-pass filter; a is the share of the new input (0..1).
class lowpass {
public:
    float y = 0, a;
    explicit lowpass(double cutoff) : a(float(1 - std::exp(-2 * pi * cutoff / samplerate))) {}
    float operator()(float x) { return y += a * (x - y); }
};

// A resonant band-pass (state variable filter) whose centre can move.
class bandpass {
public:
    double low = 0, band = 0, q;
    explicit bandpass(double q_) : q(q_) {}
    float operator()(float x, double centre) {
        double f = 2 * std::sin(pi * centre / samplerate);
        low += f * band;
        double high = x - low - q * band;
        band += f * high;
        return float(band);
    }
};

void normalize(sound& s, double peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s) v = float(v * peak / m);
}

// Short fades at both ends so nothing clicks.
void fadeends(sound& s, double in, double out) {
    int a = frames(in), b = frames(out);
    for (int i = 0; i < a && i < int(s.size()); i++) s[i] *= float(i) / a;
    for (int i = 0; i < b && i < int(s.size()); i++) s[s.size() - 1 - i] *= float(i) / b;
}

}  // namespace

// Steady rain: soft filtered noise with droplets. The end is crossfaded into
// the start, so the loop has no seam.
sound makerain() {
    int n = frames(2.0), fade = frames(0.25);
    sound s(size_t(n + fade));
    noise nz(1);
    lowpass lp(2600), lp2(900);
    for (float& v : s) {
        float w = nz.white();
        v = lp(w) * 0.6f + lp2(w) * 0.9f;
    }
    rng r(2);
    for (int d = 0; d < 90; d++) {
        int at = r.range(n);
        double f = 1800 + r.unit() * 3000, amp = 0.15 + r.unit() * 0.35;
        for (int i = 0; i < frames(0.03); i++) {
            double t = double(i) / samplerate;
            s[size_t((at + i) % n)] += float(amp * std::sin(2 * pi * f * t) * std::exp(-t * 160));
        }
    }
    sound loop(s.begin(), s.begin() + n);
    for (int i = 0; i < fade; i++) {
        float k = float(i) / fade;
        loop[size_t(i)] = s[size_t(i)] * k + s[size_t(n + i)] * (1 - k);
    }
    normalize(loop, 0.55);
    return loop;
}

// A bright three-note bell chime, rising.
sound makeopen() {
    sound s(size_t(frames(1.4)));
    const double notes[3] = {1046.5, 1318.5, 1568.0};
    const double partials[3][2] = {{1.0, 1.0}, {2.76, 0.4}, {5.40, 0.15}};
    for (int k = 0; k < 3; k++) {
        int start = frames(0.09 * k);
        for (size_t i = size_t(start); i < s.size(); i++) {
            double t = double(int(i) - start) / samplerate;
            double v = 0;
            for (auto& p : partials) v += p[1] * std::sin(2 * pi * notes[k] * p[0] * t) * std::exp(-t * (3 + p[0] * 2));
            s[i] += float(v * std::min(1.0, t * 400));
        }
    }
    fadeends(s, 0.0, 0.1);
    normalize(s, 0.8);
    return s;
}

// Thunder: a sharp crack, then a long rolling rumble.
sound makethunder() {
    sound s(size_t(frames(2.8)));
    noise nz(3);
    lowpass crack(5000), rumble(140), rumble2(60);
    rng r(4);
    double roll = 1.0;
    for (size_t i = 0; i < s.size(); i++) {
        double t = double(i) / samplerate;
        float w = nz.white();
        // The roll swells now and then as the sound comes back from far away.
        if (i % 2205 == 0) roll = 0.6 + r.unit() * 0.8;
        double c = crack(w) * std::exp(-t * 18) * 1.4;
        double b = (rumble(w) * 3.0 + rumble2(w) * 5.0) * std::exp(-t * 1.3) * std::min(1.0, t * 12) * roll;
        s[i] = float(c + b);
    }
    lowpass smooth(300);
    for (size_t i = frames(0.3); i < s.size(); i++) s[i] = s[i] * 0.3f + smooth(s[i]) * 0.7f;
    fadeends(s, 0.002, 0.4);
    normalize(s, 0.9);
    return s;
}

// The hero is hurt: a dull thump under a falling tone.
sound makehit() {
    sound s(size_t(frames(0.28)));
    noise nz(5);
    lowpass lp(1200);
    double phase = 0;
    for (size_t i = 0; i < s.size(); i++) {
        double t = double(i) / samplerate;
        double f = 420 * std::exp(-t * 7) + 90;
        phase += 2 * pi * f / samplerate;
        double tone = (std::sin(phase) > 0 ? 0.6 : -0.6) + 0.4 * std::sin(phase);
        double thump = lp(nz.white()) * std::exp(-t * 40) * 2.5;
        s[i] = float((tone * 0.7 + thump) * std::exp(-t * 9));
    }
    fadeends(s, 0.001, 0.03);
    normalize(s, 0.85);
    return s;
}

// The shade dies: a hiss that falls away with a hollow low "poof". It is
// restarted every tick while the shade dies, so it is short.
sound makekill() {
    sound s(size_t(frames(0.32)));
    noise nz(6);
    bandpass bp(0.5);
    double phase = 0;
    for (size_t i = 0; i < s.size(); i++) {
        double t = double(i) / samplerate;
        double centre = 3200 * std::exp(-t * 9) + 200;
        double hiss = bp(nz.white(), centre) * 0.9;
        phase += 2 * pi * (160 * std::exp(-t * 4)) / samplerate;
        double poof = std::sin(phase) * std::exp(-t * 14);
        s[i] = float((hiss + poof * 0.7) * std::exp(-t * 6));
    }
    fadeends(s, 0.002, 0.05);
    normalize(s, 0.7);
    return s;
}

// A sword stroke: a swish that rises and falls, then the thwack of the blow.
sound makesword() {
    sound s(size_t(frames(0.34)));
    noise nz(7);
    bandpass bp(0.35);
    lowpass lp(900);
    for (size_t i = 0; i < s.size(); i++) {
        double t = double(i) / samplerate;
        double u = t / 0.18;
        double swish = 0;
        if (u < 1) swish = bp(nz.white(), 900 + 3500 * std::sin(pi * u)) * std::sin(pi * u);
        double hitt = t - 0.17;
        double thwack = hitt > 0 ? (lp(nz.white()) * 3 + std::sin(2 * pi * 180 * hitt) * 0.8) * std::exp(-hitt * 35) : 0;
        s[i] = float(swish * 1.2 + thwack);
    }
    fadeends(s, 0.005, 0.05);
    normalize(s, 0.85);
    return s;
}

static void put32(std::vector<unsigned char>& o, uint32_t v) {
    for (int k = 0; k < 4; k++) o.push_back((v >> (8 * k)) & 255);
}
static void put16(std::vector<unsigned char>& o, int v) {
    o.push_back(v & 255);
    o.push_back((v >> 8) & 255);
}

bool writewav(const sound& s, const std::string& path) {
    std::vector<unsigned char> o;
    uint32_t bytes = uint32_t(s.size() * 2);
    o.insert(o.end(), {'R', 'I', 'F', 'F'});
    put32(o, 36 + bytes);
    o.insert(o.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(o, 16);
    put16(o, 1);  // PCM
    put16(o, 1);  // mono
    put32(o, samplerate);
    put32(o, samplerate * 2);
    put16(o, 2);
    put16(o, 16);
    o.insert(o.end(), {'d', 'a', 't', 'a'});
    put32(o, bytes);
    for (float v : s) put16(o, int(std::lround(std::max(-1.0f, std::min(1.0f, v)) * 32767)));
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(o.data(), 1, o.size(), f) == o.size();
    return std::fclose(f) == 0 && ok;
}
