// music/streets.it: a short town tune as an Impulse Tracker module, with
// synthesized samples. The game only loads it, but it is a real module that
// any IT player can play: four patterns of four channels (lead, harp, bass,
// drums) in the order A B A C.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "audio.h"

namespace {

const double pi = 3.14159265358979;
// Patterns are flat arrays of rows * channels cells. makepattern splits the 64 rows into four bars
// of 16, so an eighth note is two rows and a quarter four; changing this number alone would break
// that layout.
const int rows = 64, channels = 4;

// c5speed is the rate at which the data sounds C-5, and loop repeats the whole of data, not a part
// of it.
struct itsample {
    const char* name;
    std::vector<int16_t> data;
    int c5speed;
    bool loop;
    int volume;
};

// Scales by the loudest value so that it lands on peak: 0.9 gives 29490 of 32767. Peak must not
// exceed 1, or the 16-bit cast would overflow. Silent input stays all zeros instead of being
// divided by zero.
std::vector<int16_t> tosamples(const std::vector<double>& v, double peak) {
    double m = 0;
    for (double x : v) m = std::max(m, std::fabs(x));
    std::vector<int16_t> out;
    for (double x : v) out.push_back(int16_t(std::lround(m > 0 ? x / m * peak * 32767 : 0)));
    return out;
}

// Pitched samples sound C-5 (middle C) when played at their C5 speed.
const double middlec = 261.63;

itsample leadsample() {
    std::vector<double> v(size_t(samplerate * 0.9));
    for (size_t i = 0; i < v.size(); i++) {
        double t = double(i) / samplerate;
        // The vibrato fades in over the first quarter second, so the start of a note is steady.
        double vib = 1 + 0.004 * std::sin(2 * pi * 5.5 * t) * std::min(1.0, t * 4);
        double ph = 2 * pi * middlec * vib * t;
        // The last factor ramps the volume up over 1/300 second, which avoids a click at the
        // start.
        v[i] = (std::sin(ph) + 0.28 * std::sin(2 * ph) + 0.08 * std::sin(3 * ph)) * std::exp(-t * 2.6) *
               std::min(1.0, t * 300);
    }
    return {"ocarina", tosamples(v, 0.9), samplerate, false, 64};
}

itsample harpsample() {
    std::vector<double> v(size_t(samplerate * 1.2));
    for (size_t i = 0; i < v.size(); i++) {
        double t = double(i) / samplerate, x = 0;
        // Higher partials start weaker (1/k) and die sooner, at rates from 3.6 up to 11.6, so the
        // tone is bright when plucked and soon mellows.
        for (int k = 1; k <= 6; k++) x += std::sin(2 * pi * middlec * k * t) / k * std::exp(-t * (2.0 + k * 1.6));
        v[i] = x * std::min(1.0, t * 800);
    }
    return {"harp", tosamples(v, 0.9), samplerate, false, 64};
}

itsample basssample() {
    // Four cycles of a rounded square, looped; 64 points per cycle.
    std::vector<double> v(256);
    // 256 points are exactly four cycles of 64, so the loop's end meets its start without a jump.
    // Keep the length a multiple of 64.
    for (size_t i = 0; i < v.size(); i++) {
        double ph = 2 * pi * double(i % 64) / 64;
        v[i] = std::sin(ph) + std::sin(3 * ph) / 5 + std::sin(5 * ph) / 14;
    }
    // At 64 points per cycle, middle C needs 261.63 * 64 = 16744 points a second, which is the C5
    // speed here.
    return {"bass", tosamples(v, 0.8), int(std::lround(middlec * 64)), true, 64};
}

itsample kicksample() {
    std::vector<double> v(size_t(samplerate * 0.22));
    double ph = 0;
    for (size_t i = 0; i < v.size(); i++) {
        double t = double(i) / samplerate;
        // The pitch drops from 155 Hz towards 45 Hz. Adding up the phase step by step keeps the
        // wave continuous while the frequency changes.
        ph += 2 * pi * (45 + 110 * std::exp(-t * 30)) / samplerate;
        v[i] = std::sin(ph) * std::exp(-t * 14);
    }
    return {"kick", tosamples(v, 0.95), samplerate, false, 64};
}

// Decaying noise for both snare and hat. A tone above 0 mixes in a sine of that many Hz; a tone of
// 0 uses only the difference between neighbouring noise values. The fixed seed makes each run give
// the same data.
itsample noisesample(const char* name, double seconds, double decay, double tone, uint32_t seed) {
    std::vector<double> v(size_t(samplerate * seconds));
    uint32_t s = seed;
    double prev = 0;
    for (size_t i = 0; i < v.size(); i++) {
        double t = double(i) / samplerate;
        s = s * 1664525u + 1013904223u;
        // The top 24 bits of the generator, scaled to -1 up to just below 1.
        double w = (s >> 8) / double(1 << 24) * 2 - 1;
        double high = w - prev;  // the hat is all highs
        prev = w;
        double x = tone > 0 ? w * 0.8 + std::sin(2 * pi * tone * t) * 0.6 : high;
        v[i] = x * std::exp(-t * decay);
    }
    return {name, tosamples(v, 0.8), samplerate, false, 64};
}

// The defaults mean "nothing here": packpattern leaves out each field that still has its default,
// and the whole cell if all three do.
struct cell {
    int note = -1, sample = 0, volume = -1;
};

// Notes such as "G5" or "C#6" become IT note numbers (C-5 is 60).
int notenumber(const std::string& n) {
    // Indexed by letter from A, though octaves start at C. "G5" gives 5 * 12 + 7 = 67 and "C#6"
    // gives 6 * 12 + 1 = 73. The letter must be a capital A to G, since nothing checks the index.
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    int semi = semis[n[0] - 'A'];
    size_t k = 1;
    if (n[k] == '#') semi++, k++;
    return std::stoi(n.substr(k)) * 12 + semi;
}

struct chord {
    const char* name;
    int root, third, fifth;  // semitones above C
};

const chord chords[] = {{"C", 0, 4, 7}, {"Am", 9, 12, 16}, {"F", 5, 9, 12}, {"G", 7, 11, 14}, {"Em", 4, 7, 11},
                        {"Dm", 2, 5, 9}};

// An unknown name falls back to the first entry, C. The reference points into the constant table,
// so it stays valid.
const chord& findchord(const std::string& n) {
    for (const chord& c : chords)
        if (n == c.name) return c;
    return chords[0];
}

// One pattern: four bars, each with a chord and eight eighth notes of tune
// ("-" holds, "." rests).
struct bar {
    const char* chordname;
    const char* tune;
};

// Fills channels 0 to 3 with lead, harp, bass and drums. With ending set, the accompaniment of the
// fourth bar is cut to its first stroke so that the tune comes to rest.
std::vector<cell> makepattern(const bar bars[4], bool ending) {
    std::vector<cell> p(size_t(rows * channels));
    auto at = [&](int row, int ch) -> cell& { return p[size_t(row * channels + ch)]; };
    for (int b = 0; b < 4; b++) {
        const chord& c = findchord(bars[b].chordname);
        int row0 = b * 16;
        std::istringstream words(bars[b].tune);
        std::string w;
        // Stops at eight words even if the string has more, so a bar can't run into the next; a
        // shorter string leaves the remaining rows empty.
        for (int e = 0; e < 8 && words >> w; e++) {
            // An empty cell lets the note before it ring on.
            if (w == "-") continue;
            cell& k = at(row0 + e * 2, 0);
            if (w == ".") k.note = 254;  // note cut
            else {
                k.note = notenumber(w);
                k.sample = 1;
                k.volume = 48;
            }
        }
        bool last = ending && b == 3;
        // Harp: the chord broken in eighths, an octave below the tune.
        const int arp[8] = {c.root, c.third, c.fifth, c.third + 12, c.root + 12, c.fifth, c.third, c.fifth};
        for (int e = 0; e < (last ? 1 : 8); e++) {
            cell& k = at(row0 + e * 2, 1);
            // 48 is C-4, so the C chord runs 48, 52, 55, 64, 60, 55, 52, 55.
            k.note = 48 + arp[e];
            k.sample = 2;
            k.volume = e % 2 ? 22 : 30;
        }
        // Bass: root, octave, fifth, octave.
        const int bassline[4] = {c.root, c.root + 12, c.fifth, c.root + 12};
        for (int q = 0; q < (last ? 1 : 4); q++) {
            cell& k = at(row0 + q * 4, 2);
            k.note = 36 + bassline[q];
            k.sample = 3;
            k.volume = 44;
        }
        // The bass sample loops and would sound on without a cut. In the fourth bar this is row 48
        // + 12 = 60.
        if (last) at(row0 + 12, 2).note = 254;
        // Drums: kick on one and three, snare on two and four, hats between.
        for (int q = 0; q < 8; q++) {
            if (last && q > 0) break;
            cell& k = at(row0 + q * 2, 3);
            k.note = 60;
            // Sample numbers count from 1 in the order of the samples list in writeitmodule, so
            // reordering that list changes the instruments here and in the other channels.
            k.sample = q % 4 == 0 ? 4 : q % 4 == 2 ? 5 : 6;
            k.volume = k.sample == 6 ? 20 : 40;
        }
    }
    return p;
}

// Each used cell becomes a channel byte, a mask byte and the fields the mask names; a zero byte
// ends each row, even an empty one. A lead G5 packs as 0x81, 7, 67, 1, 48.
std::vector<unsigned char> packpattern(const std::vector<cell>& p) {
    std::vector<unsigned char> d;
    for (int r = 0; r < rows; r++) {
        for (int ch = 0; ch < channels; ch++) {
            const cell& k = p[size_t(r * channels + ch)];
            int mask = (k.note >= 0 ? 1 : 0) | (k.sample > 0 ? 2 : 0) | (k.volume >= 0 ? 4 : 0);
            if (!mask) continue;
            // Channels count from 1, and the high bit says that a mask byte follows.
            d.push_back((unsigned char)((ch + 1) | 0x80));
            d.push_back((unsigned char)mask);
            if (mask & 1) d.push_back((unsigned char)k.note);
            if (mask & 2) d.push_back((unsigned char)k.sample);
            if (mask & 4) d.push_back((unsigned char)k.volume);
        }
        d.push_back(0);
    }
    return d;
}

void put8(std::vector<unsigned char>& o, int v) { o.push_back((unsigned char)(v & 255)); }
// Low byte first, as IT files want. Negative samples come out in two's complement: -2 becomes FE
// FF.
void put16(std::vector<unsigned char>& o, int v) {
    put8(o, v);
    put8(o, v >> 8);
}
void put32(std::vector<unsigned char>& o, uint32_t v) {
    put16(o, int(v & 0xffff));
    put16(o, int(v >> 16));
}
// Writes exactly n bytes: short names are padded with zeros and long ones cut, so the fields after
// them keep their place.
void putname(std::vector<unsigned char>& o, const char* s, size_t n) {
    for (size_t i = 0; i < n; i++) put8(o, i < std::strlen(s) ? s[i] : 0);
}
// Overwrites four bytes that are already in o, to fill in a file offset once it is known. The
// place must have been reserved with put32 before.
void set32(std::vector<unsigned char>& o, size_t at, uint32_t v) {
    for (int k = 0; k < 4; k++) o[at + size_t(k)] = (unsigned char)((v >> (8 * k)) & 255);
}

}  // namespace

bool writeitmodule(const std::string& path) {
    std::vector<itsample> samples = {leadsample(), harpsample(), basssample(), kicksample(),
                                     noisesample("snare", 0.18, 22, 190, 9), noisesample("hat", 0.06, 70, 0, 11)};
    const bar a[4] = {{"C", "G5 - E5 G5 C6 - B5 G5"},
                      {"Am", "A5 - - E5 A5 - C6 -"},
                      {"F", "F5 - A5 C6 D6 - C6 A5"},
                      {"G", "G5 - - - D5 - G5 -"}};
    const bar b[4] = {{"F", "A5 - C6 - F6 - E6 D6"},
                      {"G", "D6 - B5 - G5 - A5 B5"},
                      {"Em", "C6 - B5 - G5 - E5 G5"},
                      {"Am", "A5 - - - - - . ."}};
    const bar c[4] = {{"F", "F5 - A5 - C6 - A5 F5"},
                      {"G", "G5 - B5 - D6 - B5 G5"},
                      {"C", "C6 - - - G5 - E5 -"},
                      {"C", "C6 - - - - - . ."}};
    std::vector<std::vector<unsigned char>> patterns = {packpattern(makepattern(a, false)),
                                                        packpattern(makepattern(b, false)),
                                                        packpattern(makepattern(c, true))};
    // 255 marks the end of the song and is counted in ordnum. Pattern 0 is stored once and played
    // twice.
    const int orders[] = {0, 1, 0, 2, 255};
    const int ordnum = 5, smpnum = int(samples.size()), patnum = int(patterns.size());

    std::vector<unsigned char> o;
    o.insert(o.end(), {'I', 'M', 'P', 'M'});
    putname(o, "Streets of the Village", 26);
    put8(o, 4);
    put8(o, 16);  // row highlights
    put16(o, ordnum);
    put16(o, 0);  // no instruments: notes name samples
    put16(o, smpnum);
    put16(o, patnum);
    put16(o, 0x0214);  // made with
    put16(o, 0x0200);  // compatible with
    put16(o, 0x0009);  // stereo, linear slides
    put16(o, 0);       // special
    put8(o, 128);      // global volume
    put8(o, 48);       // mix volume
    // Six ticks a row at tempo 125 (20 ms a tick) make a row 120 ms and a quarter note 480 ms.
    put8(o, 6);        // speed
    put8(o, 125);      // tempo
    put8(o, 128);      // panning separation
    put8(o, 0);
    put16(o, 0);  // message length
    put32(o, 0);  // message offset
    put32(o, 0);
    const int pan[channels] = {32, 18, 32, 46};
    // Pan runs from 0 to 64 with 32 in the middle; adding 128 switches an unused channel off.
    for (int ch = 0; ch < 64; ch++) put8(o, ch < channels ? pan[ch] : 32 + 128);
    for (int ch = 0; ch < 64; ch++) put8(o, 64);
    for (int k = 0; k < ordnum; k++) put8(o, orders[k]);
    // Reserves the offset table, samples first and then patterns. The loops below fill each entry
    // when they reach the header it points to, so this order must match theirs.
    size_t samplepointers = o.size();
    for (int k = 0; k < smpnum + patnum; k++) put32(o, 0);

    std::vector<size_t> dataat;
    for (int k = 0; k < smpnum; k++) {
        const itsample& s = samples[size_t(k)];
        set32(o, samplepointers + size_t(k) * 4, uint32_t(o.size()));
        o.insert(o.end(), {'I', 'M', 'P', 'S'});
        putname(o, s.name, 12);
        put8(o, 0);
        put8(o, 64);                          // global volume
        put8(o, 0x01 | 0x02 | (s.loop ? 0x10 : 0));  // has data, 16 bit, loop
        put8(o, s.volume);
        putname(o, s.name, 26);
        put8(o, 0x01);  // signed
        put8(o, 0);     // no default pan
        // Length and loop end count samples, not bytes.
        put32(o, uint32_t(s.data.size()));
        put32(o, 0);
        put32(o, s.loop ? uint32_t(s.data.size()) : 0);
        put32(o, uint32_t(s.c5speed));
        put32(o, 0);
        put32(o, 0);
        dataat.push_back(o.size());
        put32(o, 0);  // sample data pointer, set below
        put32(o, 0);  // no vibrato
    }
    for (int k = 0; k < patnum; k++) {
        set32(o, samplepointers + size_t(smpnum + k) * 4, uint32_t(o.size()));
        const std::vector<unsigned char>& d = patterns[size_t(k)];
        // The length of the packed rows alone, without this eight-byte header.
        put16(o, int(d.size()));
        put16(o, rows);
        put32(o, 0);
        o.insert(o.end(), d.begin(), d.end());
    }
    for (int k = 0; k < smpnum; k++) {
        // The data comes after all headers and patterns, so its offset is known only now.
        set32(o, dataat[size_t(k)], uint32_t(o.size()));
        for (int16_t v : samples[size_t(k)].data) put16(o, v);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(o.data(), 1, o.size(), f) == o.size();
    // The file is closed even after a short write, and a failed close counts as failure because
    // buffered bytes may be written only then.
    return std::fclose(f) == 0 && ok;
}

// graphics/font.dat: an Allegro datafile, which the game loads and never
// reads. It holds one plain data object naming the font the game uses.
bool writedatafile(const std::string& path) {
    std::vector<unsigned char> o;
    // Allegro datafiles store numbers high byte first, unlike the IT file above.
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) o.push_back((unsigned char)((v >> s) & 255));
    };
    // Takes exactly four characters, without the string's closing zero.
    auto id = [&](const char* four) { o.insert(o.end(), four, four + 4); };
    const std::string name = "FONT_INFO", text = "graphics/ANTQUAI.ttf 24\n";
    be32(0x736C682E);  // "slh.": not packed
    id("ALL.");
    be32(1);  // one object
    id("prop");
    id("NAME");
    be32(uint32_t(name.size()));
    o.insert(o.end(), name.begin(), name.end());
    id("DATA");
    // Packed and unpacked size, equal because the object is not compressed.
    be32(uint32_t(text.size()));
    be32(uint32_t(text.size()));
    o.insert(o.end(), text.begin(), text.end());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(o.data(), 1, o.size(), f) == o.size();
    return std::fclose(f) == 0 && ok;
}
