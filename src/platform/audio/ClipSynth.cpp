/*
 * Builds sounds from clip names with small oscillators, filtered noise and decay envelopes, with
 * no audio data loaded. synthesize() seeds a noise generator from the name, lets find() choose a
 * recipe by exact name or by keyword, and runs it for the wanted length; a name that matches
 * nothing gets a short blip. Recipes fill a Buffer of mono floats, mostly by summing tones and
 * bursts or computing each sample in turn, then scale it to a set peak. Noise is drawn in sequence
 * from one generator, so reordering the draws inside a recipe changes its sound.
 */
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = ClipSynth::kSampleRate;

// Seeded from the name, so every run sounds alike.
class Noise {
  public:
    // Zero is a fixed point of the xorshift below and would give the same value forever, so a zero
    // seed is replaced.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state onto -1..1: 0 would be -1, and 2147483648 gives 0.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    uint32_t state_;
};

uint32_t hashOf(std::string_view name) {
    uint32_t h = 2166136261u;
    // FNV-1a. The cast to uint8_t keeps the hash the same whether the platform's char is signed or
    // not.
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

struct Buffer {
    std::vector<float> s;
    // Never shorter than 0.01 s, so recipes can divide by seconds(). The sample count is cut to a
    // whole number, so recipes that loop or sweep use seconds() rather than the length they asked
    // for.
    explicit Buffer(double seconds) : s(static_cast<size_t>(std::max(seconds, 0.01) * kRate)) {}
    size_t size() const { return s.size(); }
    double t(size_t i) const { return static_cast<double>(i) / kRate; }
    double seconds() const { return static_cast<double>(s.size()) / kRate; }
};

// One-pole low-pass, cheap enough to run per sample with a moving cutoff.
class LowPass {
  public:
    float run(float x, double cutoff) {
        // The exponential is worked out again only when the cutoff moves. The -1 start value makes
        // the first call compute it.
        if (cutoff != cutoff_) {
            cutoff_ = cutoff;
            a_ = static_cast<float>(1.0 - std::exp(-2.0 * kPi * std::max(cutoff, 10.0) / kRate));
        }
        // Moves the output a fraction a_ of the way to the input, so a low cutoff gives a small
        // step and a duller sound.
        y_ += a_ * (x - y_);
        return y_;
    }

  private:
    float y_ = 0;
    float a_ = 0;
    double cutoff_ = -1;
};

// Two-pole resonator: a formant of a voice or a body.
class Resonator {
  public:
    Resonator(double freq, double bandwidth) { tune(freq, bandwidth); }
    void tune(double freq, double bandwidth) {
        // The pole radius stays below 1 for a positive bandwidth, so ringing dies away; a narrower
        // bandwidth brings it nearer 1 and rings longer. Past outputs are kept, so voice() can
        // retune in mid-sound without restarting the filter.
        const double r = std::exp(-kPi * bandwidth / kRate);
        b1_ = static_cast<float>(2 * r * std::cos(2 * kPi * freq / kRate));
        b2_ = static_cast<float>(-r * r);
        gain_ = static_cast<float>(1 - r);
    }
    float run(float x) {
        const float y = gain_ * x + b1_ * y1_ + b2_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    float b1_ = 0, b2_ = 0, gain_ = 0, y1_ = 0, y2_ = 0;
};

float sine(double phase) {
    // Phase is counted in cycles, not radians, here and in saw() and square(), so callers pass
    // frequency times seconds.
    return static_cast<float>(std::sin(2 * kPi * phase));
}

float saw(double phase) {
    return static_cast<float>(2 * (phase - std::floor(phase)) - 1);
}

float square(double phase) {
    return phase - std::floor(phase) < 0.5 ? 0.6f : -0.6f;
}

// Short fades at both ends so nothing clicks.
void fadeEdges(Buffer& b, double seconds = 0.004) {
    // Capped at half the buffer so the two fades can't overlap in a very short clip.
    const size_t n = std::min(b.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        b.s[i] *= g;
        b.s[b.size() - 1 - i] *= g;
    }
}

void normalize(Buffer& b, float peak) {
    float top = 0;
    for (float v : b.s) top = std::max(top, std::abs(v));
    // A silent buffer stays silent instead of being divided by zero. Otherwise levels move either
    // way: a top of 2 with peak 0.5 multiplies by 0.25.
    if (top <= 0) return;
    for (float& v : b.s) v *= peak / top;
}

// A decaying tone: the building block of clicks, pings and notes. It stops once it has
// faded (or after `duration`), which keeps synthesis quick.
void addTone(Buffer& b, double at, double freq, double decay, float amp,
             float (*wave)(double) = sine, double duration = 0) {
    // A tone placed past the end gets an empty range and adds nothing, so callers needn't check
    // whether it fits.
    const size_t from = std::min(b.size(), static_cast<size_t>(at * kRate));
    // After seven decay times the level is e^-7, about a thousandth of the start.
    const double span = duration > 0 ? duration : decay * 7;
    const size_t to = std::min(b.size(), from + static_cast<size_t>(span * kRate));
    // Multiplying by this once per sample brings the level to about 37% after `decay` seconds,
    // without an exp call in the loop.
    const double fall = std::exp(-1.0 / (decay * kRate));
    double env = amp;
    for (size_t i = from; i < to; ++i) {
        const double t = static_cast<double>(i - from) / kRate;
        // The tone ramps up over 1/400 s, 2.5 ms, so its start doesn't click. Adding rather than
        // assigning lets tones overlap.
        b.s[i] += static_cast<float>(env * std::min(1.0, t * 400)) * wave(freq * t);
        env *= fall;
    }
}

void addNoiseBurst(Buffer& b, Noise& noise, double at, double decay, double cutoff, float amp) {
    // Each burst has its own filter, so none of an earlier burst's tail leaks in.
    LowPass lp;
    const size_t from = std::min(b.size(), static_cast<size_t>(at * kRate));
    const size_t to = std::min(b.size(), from + static_cast<size_t>(decay * 7 * kRate));
    const double fall = std::exp(-1.0 / (decay * kRate));
    double env = amp;
    for (size_t i = from; i < to; ++i) {
        b.s[i] += static_cast<float>(env) * lp.run(noise.next(), cutoff);
        env *= fall;
    }
}

// A looping drone whose partials fit whole cycles into the clip, so the loop is seamless.
double loopFrequency(double wanted, double seconds) {
    // Rounds to whole cycles, at least one: 40 Hz over 0.51 s is 20.4 cycles, so 20 are used and
    // the pitch becomes about 39.2 Hz.
    return std::max(1.0, std::round(wanted * seconds)) / seconds;
}

Buffer engineHum(double len, Noise& noise, double base, double cutoff, double flutter) {
    Buffer b(len);
    const double f = loopFrequency(base, b.seconds());
    const double wobble = loopFrequency(flutter, b.seconds());
    LowPass lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = b.t(i);
        const float body = saw(f * t) + 0.5f * square(2 * f * t) + 0.3f * sine(0.5 * f * t);
        // Loudness sways between 0.6 and 1.0 at the flutter rate, itself fitted to the clip so the
        // sway joins up at the loop.
        const float mod = 0.8f + 0.2f * sine(wobble * t);
        b.s[i] = lp.run(body * mod + 0.15f * noise.next(), cutoff);
    }
    normalize(b, 0.5f);
    return b;
}

Buffer rotor(double len, Noise& noise) {
    Buffer b(len);
    const double blade = loopFrequency(11, b.seconds());
    const double f = loopFrequency(40, b.seconds());
    LowPass lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = b.t(i);
        // The sixth power narrows the wave to short thumps: 1 at the peak, but only about 0.016
        // halfway down. The 0.3 added below keeps some air between them.
        const double chop = std::pow(0.5 + 0.5 * std::sin(2 * kPi * blade * t), 6);
        b.s[i] = lp.run(noise.next(), 900) * static_cast<float>(0.3 + chop) + 0.3f * saw(f * t);
    }
    normalize(b, 0.5f);
    return b;
}

Buffer wind(double len, Noise& noise, double gust) {
    Buffer b(len);
    const double g = loopFrequency(gust, b.seconds());
    LowPass lp, lp2;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = b.t(i);
        // The cutoff swings between 100 and 900 Hz. The level below follows the same cycle one
        // radian ahead, so loudness peaks a little before brightness.
        const double sweep = 500 + 400 * std::sin(2 * kPi * g * t);
        b.s[i] = lp2.run(lp.run(noise.next(), sweep), sweep * 1.5) *
                 static_cast<float>(0.6 + 0.4 * std::sin(2 * kPi * g * t + 1));
    }
    normalize(b, 0.45f);
    return b;
}

Buffer gunShot(double len, Noise& noise, double thump, double cutoff) {
    Buffer b(len);
    // Both decays are fractions of the length, so a longer shot rings longer instead of ending in
    // silence.
    addNoiseBurst(b, noise, 0, len / 6, cutoff, 1.0f);
    addTone(b, 0, thump, len / 4, 0.8f);
    normalize(b, 0.8f);
    return b;
}

Buffer laser(double len, Noise&) {
    Buffer b(len);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double u = b.t(i) / b.seconds();
        // Phase is summed sample by sample because the frequency moves, from 1800 Hz down to 216
        // Hz; frequency times time would give the wrong pitch during a sweep.
        phase += (1800 * std::pow(0.12, u)) / kRate;
        b.s[i] = (square(phase) + 0.4f * sine(phase * 2)) * static_cast<float>(1 - u);
    }
    normalize(b, 0.5f);
    return b;
}

Buffer whoosh(double len, Noise& noise, double from, double to, double attack) {
    Buffer b(len);
    LowPass lp, lp2;
    for (size_t i = 0; i < b.size(); ++i) {
        const double u = b.t(i) / b.seconds();
        // Glides by equal ratios, as pitch is heard: from 300 to 3000 Hz the halfway point is
        // about 949 Hz, not 1650. Both ends must be above 0.
        const double cutoff = from * std::pow(to / from, u);
        // `attack` is a share of the clip, not seconds, and must be above 0; 0.3 reaches the full
        // ramp at 30% of the length.
        const double env = std::min(1.0, u / attack) * std::pow(1 - u, 1.5);
        b.s[i] = static_cast<float>(env) * lp2.run(lp.run(noise.next(), cutoff), cutoff);
    }
    normalize(b, 0.7f);
    return b;
}

Buffer explosion(double len, Noise& noise) {
    Buffer b(len);
    LowPass lp, lp2;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = b.t(i);
        const double env = std::exp(-t / (0.25 * len)) * std::min(1.0, t * 300);
        // The cutoff falls from 3200 Hz towards 200 Hz, so a bright crack turns into rumble.
        const double cutoff = 200 + 3000 * std::exp(-t * 6);
        const float rumble = lp2.run(lp.run(noise.next(), cutoff), cutoff);
        // The sine's phase is quadratic, so its frequency is 48 - 40t: 48 Hz at the start and 28
        // Hz after half a second.
        b.s[i] = static_cast<float>(env) * (rumble + 0.6f * sine(48 * t - 20 * t * t));
    }
    normalize(b, 0.9f);
    return b;
}

Buffer thud(double len, Noise& noise, double freq, float grit) {
    Buffer b(len);
    // The tone outlasts the noise, which decays twice as fast and only colours the impact.
    addTone(b, 0, freq, len / 5, 1.0f);
    addNoiseBurst(b, noise, 0, len / 10, 600, grit);
    normalize(b, 0.8f);
    return b;
}

Buffer roar(double len, Noise& noise, double pitch) {
    Buffer b(len);
    Resonator f1(700, 140), f2(1150, 180);
    LowPass lp;
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double u = b.t(i) / b.seconds();
        // Pitch arches up by a quarter towards the middle, so 95 Hz reaches about 119 Hz, with a
        // 3% wobble seven times a second.
        phase +=
            pitch * (1 + 0.25 * std::sin(kPi * u) + 0.03 * std::sin(2 * kPi * 7 * b.t(i))) / kRate;
        const float src = saw(phase) + 0.6f * lp.run(noise.next(), 2500);
        const double env = std::min(1.0, u * 8) * std::pow(1 - u, 0.8);
        b.s[i] = static_cast<float>(env) * (f1.run(src) + f2.run(src));
    }
    normalize(b, 0.8f);
    return b;
}

Buffer wingBeat(double len, Noise& noise) {
    Buffer b(len);
    LowPass lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double u = b.t(i) / b.seconds();
        // A squared sine starts and ends at zero, and it also opens the filter from 300 to 800 Hz,
        // so the beat is brightest where it is loudest.
        const double env = std::sin(kPi * u) * std::sin(kPi * u);
        b.s[i] = static_cast<float>(env) * lp.run(noise.next(), 300 + 500 * env);
    }
    normalize(b, 0.6f);
    return b;
}

Buffer fire(double len, Noise& noise) {
    Buffer b = whoosh(len, noise, 1200, 500, 0.1);
    // Steps ahead by a random 1 to 1201 samples. The leading 1 guarantees progress even when the
    // noise is at -1.
    for (size_t i = 0; i < b.size(); i += 1 + static_cast<size_t>((noise.next() + 1) * 600)) {
        b.s[i] += 0.5f * noise.next();  // crackle
    }
    // Scaled again because the crackle was added on top of a buffer already at its peak.
    normalize(b, 0.7f);
    return b;
}

Buffer click(double len, Noise& noise) {
    Buffer b(len);
    addTone(b, 0, 2400, 0.006, 0.7f);
    addNoiseBurst(b, noise, 0, 0.003, 6000, 0.5f);
    normalize(b, 0.5f);
    return b;
}

Buffer ticks(double len, Noise&) {
    Buffer b(len);
    // Stops 20 ms before the end so the last tick has room: a 0.5 s clip gets ten, from 0 to 0.45
    // s.
    for (double at = 0; at < b.seconds() - 0.02; at += 0.05) addTone(b, at, 1800, 0.008, 0.6f);
    normalize(b, 0.45f);
    return b;
}

Buffer coins(double len, Noise& noise) {
    Buffer b(len);
    const double notes[] = {1975.5, 2637.0, 2349.3, 3136.0};
    int k = 0;
    // Gaps vary from 0.07 to 0.13 s, and no coin starts in the last 30%, which is left for ringing
    // out.
    for (double at = 0; at < b.seconds() * 0.7; at += 0.07 + 0.03 * (noise.next() + 1), ++k) {
        addTone(b, at, notes[k % 4], 0.08, 0.5f);
        addTone(b, at, notes[k % 4] * 2, 0.04, 0.15f);
    }
    normalize(b, 0.6f);
    return b;
}

// Equal-tempered note `semitones` from A4.
double note(double semitones) {
    // Twelve semitones double the frequency: 12 gives 880 Hz and -12 gives 220 Hz.
    return 440.0 * std::pow(2.0, semitones / 12.0);
}

Buffer jingle(double len, const std::vector<double>& melody, double step, bool major) {
    Buffer b(len);
    double at = 0;
    for (double n : melody) {
        // Every melody note is doubled an octave lower by a plain sine, which gives the square
        // wave some body.
        addTone(b, at, note(n), 0.25, 0.5f, square);
        addTone(b, at, note(n - 12), 0.3, 0.3f);
        at += step;
    }
    // The closing chord rings out.
    const double third = major ? 4 : 3;
    // `melody` must not be empty, since its last note is the chord's root. By now `at` is one step
    // past that note: six notes at 0.18 s put the chord at 1.08 s.
    const double root = melody.back();
    for (double n : {root, root + third, root + 7}) addTone(b, at, note(n), 0.8, 0.3f, square);
    fadeEdges(b, 0.05);
    normalize(b, 0.6f);
    return b;
}

// A simple four-chord loop: bass, arpeggio and a soft beat at 120 beats a minute. Its
// length is whole bars, so it loops cleanly.
Buffer music(double len, Noise& noise) {
    const double beat = 0.5;
    // A bar is 2 s, so 24 s gives 12 bars, while 7 s is 3.5 bars and becomes 4. The result can
    // therefore be longer or shorter than `len`.
    const double bars = std::max(1.0, std::round(len / (4 * beat)));
    Buffer b(bars * 4 * beat);
    // Semitones from A4, as note() takes them. The bass uses the first of each chord two octaves
    // down, the arpeggio all three an octave up.
    const std::array<std::array<double, 3>, 4> chords{
        {{-9, -5, -2}, {-4, 0, 3}, {-2, 2, 5}, {-7, -3, 0}}};
    for (int bar = 0; bar < static_cast<int>(bars); ++bar) {
        const auto& chord = chords[static_cast<size_t>(bar % 4)];
        const double barAt = bar * 4 * beat;
        for (int q = 0; q < 4; ++q) {
            const double at = barAt + q * beat;
            // Cut off after one beat, so bass notes don't overlap and the last one ends with the
            // buffer instead of being lost at the loop.
            addTone(b, at, note(chord[0] - 24), 0.35, 0.45f, saw, beat);
            // Even beats get a low thump and odd beats a shorter, brighter and quieter tap.
            addNoiseBurst(b, noise, at, q % 2 ? 0.03 : 0.06, q % 2 ? 5000 : 150,
                          q % 2 ? 0.1f : 0.5f);
            for (int e = 0; e < 2; ++e) {
                // Eight half-beats walk the three chord notes in turn, 0 1 2 0 1 2 0 1, starting
                // afresh each bar.
                const double n = chord[static_cast<size_t>((q * 2 + e) % 3)] + 12;
                addTone(b, at + e * beat / 2, note(n), 0.15, 0.18f, square, beat / 2);
            }
        }
    }
    normalize(b, 0.5f);
    return b;
}

struct Vowel {
    double f1, f2;
};

Vowel vowelOf(char c) {
    switch (c) {
        case 'a':
            return {800, 1200};
        case 'e':
            return {500, 1900};
        case 'i':
        case 'y':
            return {300, 2300};
        case 'o':
            return {500, 900};
        case 'u':
            return {350, 800};
        default:
            return {600, 1400};
    }
}

// A voice line as buzzy syllables through two formants, one per vowel of the words.
Buffer voice(double len, std::string_view words) {
    std::vector<Vowel> vowels;
    bool lastWasVowel = false;
    for (char c : words) {
        const bool isVowel = std::string_view("aeiouy").find(c) != std::string_view::npos;
        // A run of vowels makes one syllable, shaped by its first letter: "level_up" gives three,
        // "good" gives one.
        if (isVowel && !lastWasVowel) vowels.push_back(vowelOf(c));
        lastWasVowel = isVowel;
    }
    // At least one syllable is needed, or the division below would be by zero.
    if (vowels.empty()) vowels.push_back(vowelOf('a'));
    Buffer b(len);
    // The last 15% stays at the buffer's initial zeros, as a pause after the words.
    const double usable = b.seconds() * 0.85;
    const double syllable = usable / static_cast<double>(vowels.size());
    Resonator f1(500, 90), f2(1500, 120);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = b.t(i);
        if (t >= usable) break;
        // Rounding can push the quotient up to the syllable count just before the end, so the
        // index is held to the last vowel.
        const size_t k = std::min(vowels.size() - 1, static_cast<size_t>(t / syllable));
        const double u = (t - static_cast<double>(k) * syllable) / syllable;
        // Excited and falling at the end, as a commentator says it.
        const double pitch = 170 + 40 * std::sin(kPi * t / usable) - 30 * t / usable;
        phase += pitch / kRate;
        f1.tune(vowels[k].f1, 90);
        f2.tune(vowels[k].f2, 120);
        // The eighth power turns the ramp into a narrow pulse once per cycle, about 0.004 at half
        // phase, which gives the formants a buzz to ring on.
        const float pulse = std::pow(static_cast<float>(phase - std::floor(phase)), 8.0f);
        // The swell is over at about 91% of the syllable, leaving a short gap before the next one.
        const double env = std::sin(kPi * std::min(1.0, u * 1.1));
        b.s[i] = static_cast<float>(env) * (f1.run(pulse) + 0.6f * f2.run(pulse));
    }
    normalize(b, 0.7f);
    return b;
}

Buffer blip(double, Noise&) {
    // The length is ignored, so an unknown name gives 0.12 s whatever its clip claims.
    Buffer b(0.12);
    addTone(b, 0, 880, 0.03, 0.4f);
    fadeEdges(b);
    return b;
}

Buffer transform(double len, Noise& noise) {
    Buffer b(len);
    double phase = 0;
    LowPass lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double u = b.t(i) / b.seconds();
        // Rises from 120 to 620 Hz across the clip.
        phase += (120 + 500 * u) / kRate;
        // Cuts the clip into twelve equal parts and adds noise in every second one, for a
        // mechanical stutter.
        const float clank = (static_cast<int>(u * 12) % 2) ? 0.3f : 0.0f;
        b.s[i] =
            lp.run(saw(phase) + clank * noise.next(), 2500) * static_cast<float>(std::sin(kPi * u));
    }
    normalize(b, 0.6f);
    return b;
}

using Recipe = std::function<Buffer(double, Noise&, std::string_view)>;

struct Entry {
    std::string_view key;  // the whole name, or a part of it for the keyword pass
    double length;         // when the caller gives none
    Recipe make;
};

const std::vector<Entry>& recipes() {
    // Built on first use and kept for the program's life, so the Entry pointers find() returns
    // stay valid. A new name needs only a row here; its length applies when the caller gives none.
    static const std::vector<Entry> table{
        {"type_click", 0.05, [](double l, Noise& n, auto) { return click(l, n); }},
        {"counter_tick", 0.5, [](double l, Noise& n, auto) { return ticks(l, n); }},
        {"coin_burst", 0.8, [](double l, Noise& n, auto) { return coins(l, n); }},
        {"explosion", 1.6, [](double l, Noise& n, auto) { return explosion(l, n); }},
        {"level_complete", 3.0,
         [](double l, Noise&, auto) {
             return jingle(l, {3, 7, 10, 15, 10, 15}, 0.18, true);
         }},
        {"level_failed", 3.0,
         [](double l, Noise&, auto) {
             return jingle(l, {7, 6, 5, 0}, 0.35, false);
         }},
        {"menu_music", 24.0, [](double l, Noise& n, auto) { return music(l, n); }},
        {"ray_shot", 0.3, [](double l, Noise& n, auto) { return laser(l, n); }},
        {"engine_hum", 2.0, [](double l, Noise& n, auto) { return engineHum(l, n, 55, 900, 3); }},
        {"car_engine", 2.0, [](double l, Noise& n, auto) { return engineHum(l, n, 70, 1400, 6); }},
        {"truck_engine", 2.0, [](double l, Noise& n, auto) { return engineHum(l, n, 42, 700, 4); }},
        {"tank_engine", 2.0, [](double l, Noise& n, auto) { return engineHum(l, n, 35, 600, 2); }},
        {"jet_engine", 2.0, [](double l, Noise& n, auto) { return wind(l, n, 0.5); }},
        {"heli_rotor", 2.0, [](double l, Noise& n, auto) { return rotor(l, n); }},
        {"machine_gun", 0.12, [](double l, Noise& n, auto) { return gunShot(l, n, 120, 4000); }},
        {"cannon", 0.9, [](double l, Noise& n, auto) { return gunShot(l, n, 55, 1500); }},
        {"missile_launch", 1.2,
         [](double l, Noise& n, auto) { return whoosh(l, n, 300, 3000, 0.05); }},
        {"bullet_hit", 0.15, [](double l, Noise& n, auto) { return thud(l, n, 300, 0.8f); }},
        {"footstep", 0.25, [](double l, Noise& n, auto) { return thud(l, n, 70, 0.4f); }},
        {"stomp", 1.0, [](double l, Noise& n, auto) { return explosion(l, n); }},
        {"punch", 0.3, [](double l, Noise& n, auto) { return thud(l, n, 110, 0.7f); }},
        {"swing", 0.35, [](double l, Noise& n, auto) { return whoosh(l, n, 400, 2500, 0.3); }},
        {"roar", 1.5, [](double l, Noise& n, auto) { return roar(l, n, 95); }},
        {"trumpet", 1.4, [](double l, Noise& n, auto) { return roar(l, n, 420); }},
        {"wing_beat", 0.5, [](double l, Noise& n, auto) { return wingBeat(l, n); }},
        {"fire_breath", 1.5, [](double l, Noise& n, auto) { return fire(l, n); }},
        {"nitro", 1.0, [](double l, Noise& n, auto) { return whoosh(l, n, 800, 6000, 0.1); }},
        {"tornado", 2.0, [](double l, Noise& n, auto) { return wind(l, n, 1.5); }},
        {"transform", 0.8, [](double l, Noise& n, auto) { return transform(l, n); }},
        {"vo_", 1.2,
         [](double l, Noise&, std::string_view name) {
             return voice(l, name.starts_with("vo_") ? name.substr(3) : name);
         }},
    };
    return table;
}

// Names made later by designers find the nearest recipe by a word in them.
const std::vector<std::pair<std::string_view, std::string_view>>& keywords() {
    // Order decides, as the first word contained in the name wins. "jet_engine_far" takes the jet
    // recipe because "jet" precedes "engine", and "wing" and "wind" must stay above "win", which
    // both contain.
    static const std::vector<std::pair<std::string_view, std::string_view>> table{
        {"vo_", "vo_"},
        {"music", "menu_music"},
        {"click", "type_click"},
        {"tick", "counter_tick"},
        {"coin", "coin_burst"},
        {"explo", "explosion"},
        {"blast", "explosion"},
        {"boom", "explosion"},
        {"missile", "missile_launch"},
        {"rocket", "missile_launch"},
        {"gun", "machine_gun"},
        {"shot", "machine_gun"},
        {"laser", "ray_shot"},
        {"ray", "ray_shot"},
        {"heli", "heli_rotor"},
        {"rotor", "heli_rotor"},
        {"jet", "jet_engine"},
        {"engine", "engine_hum"},
        {"hum", "engine_hum"},
        {"step", "footstep"},
        {"foot", "footstep"},
        {"roar", "roar"},
        {"growl", "roar"},
        {"wing", "wing_beat"},
        {"flap", "wing_beat"},
        {"fire", "fire_breath"},
        {"flame", "fire_breath"},
        {"nitro", "nitro"},
        {"wind", "tornado"},
        {"complete", "level_complete"},
        {"win", "level_complete"},
        {"fail", "level_failed"},
        {"lose", "level_failed"},
        {"hit", "bullet_hit"},
        {"punch", "punch"},
        {"stomp", "stomp"},
        {"tornado", "tornado"},
        {"spin", "swing"},
        {"swipe", "swing"},
        {"swing", "swing"},
        {"bite", "punch"},
        {"charge", "stomp"},
        {"trumpet", "trumpet"},
        {"flight", "wing_beat"},
        {"morph", "transform"},
        {"transform", "transform"},
    };
    return table;
}

const Entry* find(std::string_view name) {
    // Exact names go first, so a recipe's own name is never caught by a keyword: "jet_engine"
    // can't end up as another engine.
    for (const Entry& e : recipes()) {
        if (e.key == name) return &e;
    }
    for (const auto& [word, key] : keywords()) {
        if (name.find(word) == std::string_view::npos) continue;
        for (const Entry& e : recipes()) {
            // A keyword whose key has no recipe would be passed over and the search would go on
            // with the next word.
            if (e.key == key) return &e;
        }
    }
    return nullptr;
}

}  // namespace

bool ClipSynth::knows(std::string_view name) {
    return find(name) != nullptr;
}

ClipSamples ClipSynth::synthesize(std::string_view name, double length) {
    // The same name and length always give the same samples, whatever was synthesised before.
    Noise noise(hashOf(name));
    const Entry* entry = find(name);
    // Zero, negative and non-finite lengths mean "not given" and fall back to the recipe's own
    // length, or 0.12 s without a recipe. A given 45 s is cut to 30.
    const bool given = std::isfinite(length) && length > 0;
    // Nothing the game plays is longer than its music: a wild length must not eat memory.
    const double seconds = std::min(given ? length : entry ? entry->length : 0.12, 30.0);
    Buffer b = entry ? entry->make(seconds, noise, name) : blip(seconds, noise);
    // Sounds meant to loop skip the edge fades, which would dip to silence at every pass. The test
    // on the key, not the name, also covers names matched by keyword, such as "jet_engine_far".
    const bool loops = name.find("music") != std::string_view::npos ||
                       (entry && (entry->key.ends_with("engine") || entry->key == "engine_hum" ||
                                  entry->key == "heli_rotor" || entry->key == "tornado"));
    if (!loops) fadeEdges(b);
    return ClipSamples{std::move(b.s), kSampleRate};
}

}  // namespace engine
