/*
 * Synthesises the sounds in code instead of loading them. A recipe starts from a silent Buffer,
 * mixes tones and noise into it with AddTone and AddNoise, and ends in Finish, which scales the
 * result to a peak and makes the clip. Because of that scaling, amplitudes inside a recipe set
 * only the balance between its parts. Make picks the recipe for a name, and RegisterAll gives the
 * player one source per name, so the recipes run later.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace orv::platform {

namespace {

constexpr double kRate = SoundSynth::kSampleRate;
constexpr double kTwoPi = 2 * std::numbers::pi;

enum class Shape { Sine, Triangle };

struct Envelope {
    double attack = 0.005;   // seconds to full level
    double decay = 0;        // exponential decay rate per second after the attack (0: none)
    double release = 0.01;   // linear fade at the very end, against clicks
};

using Buffer = std::vector<float>;

Buffer Silence(double seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.0f); }

// A triangle wave in step with a sine of the same phase.
double Triangle(double phase) {
    // The position within one period, 0 to 1. The wave is 1 at 0.25, back to 0 at 0.5 and -1 at
    // 0.75. Phases are expected to be 0 or more.
    const double cycle = std::fmod(phase, kTwoPi) / kTwoPi;
    return cycle < 0.25 ? 4 * cycle : cycle < 0.75 ? 2 - 4 * cycle : 4 * cycle - 4;
}

// Multiplies attack, decay and release at time t of a sound of `length` seconds. With {0.002, 70,
// 0.01} and length 0.06, t = 0.001 gives 0.5; at t = 0.055 the decay is about 0.024 and the
// release 0.5, so about 0.012.
double Level(const Envelope& env, double t, double length) {
    double level = env.attack > 0 && t < env.attack ? t / env.attack : 1.0;
    if (env.decay > 0 && t > env.attack) level *= std::exp(-env.decay * (t - env.attack));
    const double left = length - t;
    if (env.release > 0 && left < env.release) level *= std::max(0.0, left / env.release);
    return level;
}

// Adds a tone gliding from `fromHz` to `toHz`; samples past the end wrap around when
// `wrap` is set (for loops). Sines run on a rotating phasor, triangles on the phase.
void AddTone(Buffer& out, double start, double length, double fromHz, double toHz, double amplitude, Shape shape,
             const Envelope& env, bool wrap = false) {
    const auto first = static_cast<long>(start * kRate);
    const auto count = static_cast<long>(length * kRate);
    const auto size = static_cast<long>(out.size());
    const bool glide = fromHz != toHz;
    double phase = 0;
    double re = 1, im = 0;  // the phasor, starting at phase 0
    double stepRe = std::cos(kTwoPi * fromHz / kRate), stepIm = std::sin(kTwoPi * fromHz / kRate);
    for (long i = 0; i < count; ++i) {
        long index = first + i;
        // In a 16 s loop the sample for 16.5 s lands at 0.5 s. Without wrap, samples past the end
        // are skipped below.
        if (wrap) index %= size;
        const double t = i / kRate;
        double wave;
        if (shape == Shape::Sine) {
            if (glide) {
                // Only the rotation per sample changes in a glide; the phasor itself carries on,
                // so the wave has no jumps.
                const double w = kTwoPi * (fromHz + (toHz - fromHz) * (t / length)) / kRate;
                stepRe = std::cos(w);
                stepIm = std::sin(w);
            }
            // Kept apart because the next line still needs the old re.
            const double nextRe = re * stepRe - im * stepIm;
            im = re * stepIm + im * stepRe;
            re = nextRe;
            // Rounding slowly changes the phasor's length and with it the loudness, so it is
            // brought back to 1 every 1024 samples.
            if ((i & 1023) == 0) {
                const double norm = std::sqrt(re * re + im * im);
                re /= norm;
                im /= norm;
            }
            wave = im;
        } else {
            phase += kTwoPi * (fromHz + (toHz - fromHz) * (t / length)) / kRate;
            wave = Triangle(phase);
        }
        if (index < 0 || index >= size) continue;
        out[static_cast<size_t>(index)] += static_cast<float>(amplitude * Level(env, t, length) * wave);
    }
}

// Adds noise through a one-pole low-pass (`smoothing` 0 = white, near 1 = dull).
void AddNoise(Buffer& out, double start, double length, double amplitude, double smoothing, const Envelope& env,
              std::mt19937& random) {
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    const auto first = static_cast<size_t>(start * kRate);
    const auto count = static_cast<size_t>(length * kRate);
    double filtered = 0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        filtered = smoothing * filtered + (1 - smoothing) * white(random);
        const double t = static_cast<double>(i) / kRate;
        // Smoothing makes the noise quieter, and the divisor makes up for part of that: 0 leaves
        // it alone, 0.85 divides by 0.235 and so raises it about 4.3 times.
        out[first + i] += static_cast<float>(amplitude * Level(env, t, length) * filtered / (1 - smoothing * 0.9));
    }
}

AudioClip Finish(Buffer buffer, double peak) {
    float loudest = 0;
    for (float v : buffer) loudest = std::max(loudest, std::abs(v));
    // A silent buffer is left alone, which avoids dividing by zero. Otherwise a loudest sample of
    // 1.5 with a peak of 0.6 gives a gain of 0.4.
    if (loudest > 0) {
        const auto gain = static_cast<float>(peak / loudest);
        for (float& v : buffer) v *= gain;
    }
    return AudioClip::FromFloat(SoundSynth::kSampleRate, buffer);
}

// Equal temperament: 12 semitones up doubles 440 to 880 Hz, and 3 up gives C5 at about 523 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

AudioClip Click() {
    Buffer b = Silence(0.05);
    // The fixed seed makes the noise the same each time the clip is built.
    std::mt19937 random(11);
    AddNoise(b, 0, 0.012, 0.6, 0.2, {0.0005, 300, 0.003}, random);
    AddTone(b, 0, 0.05, 2200, 1800, 0.5, Shape::Sine, {0.001, 90, 0.01});
    return Finish(std::move(b), 0.7);
}

AudioClip Tap() {
    Buffer b = Silence(0.06);
    AddTone(b, 0, 0.06, 1250, 1000, 0.6, Shape::Sine, {0.002, 70, 0.01});
    AddTone(b, 0, 0.03, 2500, 2000, 0.15, Shape::Triangle, {0.001, 120, 0.01});
    return Finish(std::move(b), 0.6);
}

AudioClip CardTurn() {
    Buffer b = Silence(0.15);
    std::mt19937 random(23);
    AddNoise(b, 0, 0.15, 0.7, 0.6, {0.04, 25, 0.03}, random);
    AddTone(b, 0.05, 0.08, 180, 120, 0.35, Shape::Sine, {0.003, 40, 0.02});
    return Finish(std::move(b), 0.6);
}

AudioClip Hold() {
    Buffer b = Silence(0.12);
    AddTone(b, 0, 0.06, Note(7), Note(7), 0.4, Shape::Triangle, {0.002, 25, 0.01});
    // Starts 0.01 s before the first note ends, so the two overlap, and it ends exactly with the
    // buffer.
    AddTone(b, 0.05, 0.07, Note(12), Note(12), 0.4, Shape::Triangle, {0.002, 30, 0.015});
    return Finish(std::move(b), 0.6);
}

// Notes of a major scale above C5, counted in scale steps.
double ScaleNote(int step) {
    static const int kSteps[] = {0, 2, 4, 5, 7, 9, 11};
    // Step 8 is octave 1 and entry 1 of the table: 3 + 2 + 12 = 17 semitones above A4, or D6.
    // Steps must not be negative.
    const int octave = step / 7;
    return Note(3 + kSteps[step % 7] + 12 * octave);
}

// An arpeggio of `notes` rising notes, `spacing` apart, the last ringing for `tail`.
Buffer Arpeggio(int notes, double spacing, double tail, double brightness) {
    Buffer b = Silence(spacing * notes + tail);
    for (int i = 0; i < notes; ++i) {
        // Every second scale step stacks thirds: three notes are C5, E5 and G5, and a fourth adds
        // B5.
        const double hz = ScaleNote(i * 2);
        // Notes before the last ring for three spacings and so sound over the ones that follow.
        const double length = (i == notes - 1 ? tail : spacing * 3) + 0.02;
        AddTone(b, spacing * i, length, hz, hz, 0.5, Shape::Sine, {0.004, 5, 0.04});
        AddTone(b, spacing * i, length, hz * 2, hz * 2, 0.2 * brightness, Shape::Triangle, {0.004, 9, 0.04});
    }
    return b;
}

AudioClip GoodHand() { return Finish(Arpeggio(3, 0.07, 0.25, 0.5), 0.6); }

AudioClip Win() { return Finish(Arpeggio(4, 0.08, 0.5, 0.8), 0.7); }

AudioClip WinLevel(int level) {
    Buffer b = Arpeggio(3 + level, 0.075, 0.35 + 0.05 * level, 0.5 + 0.15 * level);
    // Bigger wins get a shimmer over the last note.
    if (level >= 3) {
        // There are 3 + level notes, so the last has index 2 + level and this is its start. At
        // level 3 that is 0.375 s, on scale step 10 (F6, about 1397 Hz); the two shimmer tones are
        // then at about 2794 and 4191 Hz.
        const double start = 0.075 * (2 + level);
        const double hz = ScaleNote((2 + level) * 2) * 2;
        for (int i = 0; i < level - 1; ++i) {
            AddTone(b, start + 0.04 * i, 0.2, hz * (1 + 0.5 * i), hz * (1 + 0.5 * i), 0.12, Shape::Sine,
                    {0.002, 12, 0.05});
        }
    }
    return Finish(std::move(b), 0.6 + 0.03 * level);
}

AudioClip Fireworks() {
    const double length = 9.0;
    Buffer b = Silence(length);
    // One generator supplies both the timing and the noise, so adding or removing a draw changes
    // everything after it.
    std::mt19937 random(42);
    std::uniform_real_distribution<double> jitter(0, 1);
    double t = 0.1;
    // Rockets start before 7.8 s. A late burst can come at up to 8.6 s, and AddNoise cuts whatever
    // of its 0.9 s tail passes the 9 s end.
    while (t < length - 1.2) {
        const double rise = 0.4 + 0.4 * jitter(random);
        const double top = 1800 + 1200 * jitter(random);
        // The whistle falls in pitch, from `top` to 60 percent of it.
        AddTone(b, t, rise, top, top * 0.6, 0.12, Shape::Sine, {0.05, 0, 0.05});
        const double burst = t + rise;
        AddNoise(b, burst, 0.08, 0.9, 0.3, {0.001, 30, 0.02}, random);
        AddNoise(b, burst, 0.9, 0.5, 0.85, {0.002, 5, 0.1}, random);
        // Crackle after the burst.
        for (int k = 0; k < 12; ++k) {
            AddNoise(b, burst + 0.15 + 0.7 * jitter(random), 0.012, 0.3, 0.1, {0.0005, 200, 0.004}, random);
        }
        t += 0.6 + 0.9 * jitter(random);
    }
    return Finish(std::move(b), 0.7);
}

AudioClip Music() {
    // C, A minor, F, G: four bars of four seconds; pads and a slow melody, wrapping at the end.
    const double bar = 4.0;
    const int kChords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
    const int kMelody[4][4] = {{3, 7, 10, 7}, {0, 3, 7, 3}, {-4, 0, 3, 0}, {-2, 2, 5, 2}};
    Buffer b = Silence(bar * 4);
    for (int chord = 0; chord < 4; ++chord) {
        const double start = chord * bar;
        for (int semitone : kChords[chord]) {
            const double hz = Note(semitone);
            // Each pad lasts 0.8 s into the next bar, fading out while the next chord fades in.
            // The last one starts at 12 s, ends at 16.8 s and wraps onto the first 0.8 s, so the
            // loop has no gap.
            AddTone(b, start, bar + 0.8, hz, hz, 0.18, Shape::Sine, {0.8, 0, 0.8}, true);
            // Slightly above the octave: for 261.6 Hz it gives about 524.0 instead of 523.3 Hz, so
            // the two tones drift slowly against each other.
            AddTone(b, start, bar + 0.8, hz * 2.003, hz * 2.003, 0.05, Shape::Sine, {0.8, 0, 0.8}, true);
        }
        const double bass = Note(kChords[chord][0] - 12);
        AddTone(b, start, bar, bass, bass, 0.2, Shape::Sine, {0.05, 0.4, 0.3}, true);
        for (int n = 0; n < 4; ++n) {
            const double hz = Note(kMelody[chord][n] + 12);
            // One note per second, each 1.2 s long; the last starts at 15 s and wraps 0.2 s into
            // the beginning.
            AddTone(b, start + n * 1.0, 1.2, hz, hz, 0.1, Shape::Sine, {0.02, 2.5, 0.2}, true);
        }
    }
    return Finish(std::move(b), 0.5);
}

}  // namespace

std::vector<std::string> SoundSynth::ClipNames() {
    std::vector<std::string> names = {"click", "tap", "card_turn", "hold", "good_hand", "win"};
    for (int level = 0; level < kWinLevels; ++level) names.push_back(WinClip(level));
    names.push_back("fireworks");
    names.push_back("music");
    return names;
}

// A level outside the range gets the nearest valid name: -1 gives win_0.
std::string SoundSynth::WinClip(int level) { return "win_" + std::to_string(std::clamp(level, 0, kWinLevels - 1)); }

// The names here must match those in ClipNames; a new clip needs an entry in both.
AudioClip SoundSynth::Make(const std::string& name) {
    if (name == "click") return Click();
    if (name == "tap") return Tap();
    if (name == "card_turn") return CardTurn();
    if (name == "hold") return Hold();
    if (name == "good_hand") return GoodHand();
    if (name == "win") return Win();
    if (name == "fireworks") return Fireworks();
    if (name == "music") return Music();
    for (int level = 0; level < kWinLevels; ++level) {
        if (name == "win_" + std::to_string(level)) return WinLevel(level);
    }
    // An unknown name gives a clip without samples rather than an error.
    return AudioClip(kSampleRate, {});
}

void SoundSynth::RegisterAll(AudioPlayer& player) {
    // Longest first: the music is wanted soonest and takes the longest to make.
    std::vector<std::string> names = ClipNames();
    std::stable_partition(names.begin(), names.end(), [](const std::string& n) { return n == "music" || n == "fireworks"; });
    // The lambda holds its own copy of the name, because it runs after this loop variable is gone,
    // possibly on another thread.
    for (const std::string& name : names) player.AddClipSource(name, [name] { return Make(name); });
}

}  // namespace orv::platform
