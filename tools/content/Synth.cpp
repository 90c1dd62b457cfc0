/*
 * Builds mono samples by adding enveloped oscillator voices into one buffer. synthEffect mixes a
 * single voice or a list of layers through addVoice, scales the sum and clamps it. synthMusic
 * first parses the whole score into voices, patterns and a song order, then renders one pass of
 * the song and repeats it to the wanted length. Both use a fresh Oscillator per voice or note but
 * one Noise per call, so the order in which voices are rendered decides which random values they
 * get. Bad input ends in an exception.
 */
#include "tools/content/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace tindral::content {

namespace {

// A small deterministic noise source, so every build makes the same bytes.
struct Noise {
    // The xorshift state must start nonzero: zero maps to itself and would give -1 for ever. The
    // three shifts keep a nonzero state nonzero.
    std::uint32_t state = 0x2545F491u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto -1 to 1; 0x80000000 lands on 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

Wave waveNamed(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    throw std::runtime_error("unknown wave: " + name);
}

// The wave's value at phase p (0 to 1).
float oscillate(Wave wave, double p, double duty, Noise& noise) {
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2 * std::numbers::pi * p));
        case Wave::Square:
            // Duty is the share of the cycle spent high: 0.25 gives 1 for the first quarter and -1
            // for the rest.
            return p < duty ? 1.0f : -1.0f;
        case Wave::Triangle:
            // Rises from -1 to 1 in the first half and falls back in the second; both formulas
            // give 1 at p = 0.5, so the halves meet.
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Saw:
            return static_cast<float>(2 * p - 1);
        case Wave::Noise:
            return noise.next();
    }
    return 0;
}

// One oscillator: the phase advances by f; noise is held for one cycle of f, so low pitches rumble rather than
// hiss.
struct Oscillator {
    Wave wave = Wave::Square;
    double duty = 0.5;
    double phase = 0;
    float held = 0;
    bool started = false;

    float next(double f, Noise& noise) {
        // The phase is accumulated, not computed from the time, so f may change from sample to
        // sample without a jump in the wave. At 441 Hz it grows by 0.02, giving 50 samples a
        // cycle.
        phase += f / RATE;
        const bool wrapped = phase >= 1;
        phase -= std::floor(phase);
        if (wave == Wave::Noise) {
            // Without the started test the first cycle would be silent, since held begins at 0.
            if (wrapped || !started) held = noise.next();
            started = true;
            return held;
        }
        return oscillate(wave, phase, duty, noise);
    }
};

void addVoice(std::vector<float>& out, const nlohmann::json& v, double total, Noise& noise) {
    const Wave wave = waveNamed(v.value("wave", std::string("square")));
    const double start = v.value("start", 0.0);
    // A voice cannot outlast the effect. One that starts after the end gets a negative length
    // here, which the max below turns into no samples.
    const double seconds = std::min(v.value("seconds", total - start), total - start);
    const double from = v.value("from", 440.0), to = v.value("to", from);
    const double attack = std::max(v.value("attack", 0.002), 1e-4), decay = v.value("decay", seconds / 3);
    const double volume = v.value("volume", 0.5), duty = v.value("duty", 0.5);
    const double vibrato = v.value("vibrato", 0.0), vibratoRate = v.value("vibratoRate", 8.0);
    const double noiseMix = v.value("noise", 0.0);
    const int crush = v.value("crush", 0);
    std::vector<double> arp = v.value("arp", std::vector<double>{});
    const double arpRate = v.value("arpRate", 20.0);
    Oscillator osc{wave, duty};
    const auto first = static_cast<std::size_t>(start * RATE);
    const auto count = static_cast<std::size_t>(std::max(seconds, 0.0) * RATE);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double k = seconds > 0 ? t / seconds : 0;
        // Equal times give equal pitch ratios: from 440 to 110 the halfway point is 220. When "to"
        // is absent the ratio is 1 and the pitch stays put.
        double f = from * std::pow(to / from, k);
        // The step index wraps around the list: with arp 0, 4, 7 at 20 Hz, t = 0.11 gives index 2,
        // so 7 semitones up, a factor of about 1.5.
        if (!arp.empty()) f *= std::pow(2.0, arp[static_cast<std::size_t>(t * arpRate) % arp.size()] / 12);
        if (vibrato != 0) f *= std::pow(2.0, vibrato * std::sin(2 * std::numbers::pi * vibratoRate * t) / 12);
        // A linear rise to 1, then an exponential fall that reaches about 0.37 one decay after the
        // attack. The lower limits on attack and decay keep both divisions away from zero.
        double env = t < attack ? t / attack : std::exp(-(t - attack) / std::max(decay, 1e-4));
        // A short fade at the end, so no clip ends in a click.
        const double tail = seconds - t;
        if (tail < 0.004) env *= tail / 0.004;
        float s = osc.next(f, noise);
        if (noiseMix > 0 && wave != Wave::Noise) s = static_cast<float>((1 - noiseMix) * s + noiseMix * noise.next());
        // Rounds to steps of 1/crush: with 4, a sample of 0.6 becomes 2.4, then 2, then 0.5.
        if (crush > 1) s = std::round(s * crush) / crush;
        out[first + i] += static_cast<float>(s * env * volume);
    }
}

void clampAll(std::vector<float>& samples) {
    for (auto& s : samples) s = std::clamp(s, -1.0f, 1.0f);
}

// Takes a capital letter, an optional # or b, and one octave digit. A4 with no shift gives 69 and
// so 440 Hz; C4 gives 60, about 261.6 Hz.
double noteFrequency(const std::string& note, int octaveShift) {
    static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (note.size() < 2 || !base.count(note[0])) throw std::runtime_error("not a note: " + note);
    int semis = base.at(note[0]);
    std::size_t at = 1;
    if (note[at] == '#')
        ++semis, ++at;
    else if (note[at] == 'b')
        --semis, ++at;
    // Exactly one digit must be left, so "C#" and "C10" both throw.
    if (at >= note.size() || !std::isdigit(static_cast<unsigned char>(note[at])) || at + 1 != note.size())
        throw std::runtime_error("not a note: " + note);
    const int octave = note[at] - '0' + octaveShift;
    const int midi = 12 * (octave + 1) + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace

std::vector<float> synthEffect(const nlohmann::json& effect) {
    const double seconds = effect.value("seconds", 0.2);
    // Written as a negated range so that NaN is refused too, before the length is turned into a
    // buffer size.
    if (!(seconds > 0 && seconds <= 10)) throw std::runtime_error("an effect lasts 0 to 10 s");
    std::vector<float> out(static_cast<std::size_t>(seconds * RATE), 0.0f);
    Noise noise;
    if (effect.contains("layers")) {
        for (const auto& layer : effect.at("layers")) addVoice(out, layer, seconds, noise);
    } else {
        // Without layers the effect object is itself the voice, so its "seconds" sets both the
        // buffer and the voice length.
        addVoice(out, effect, seconds, noise);
    }
    const double volume = effect.value("master", 1.0);
    for (auto& s : out) s = static_cast<float>(s * volume);
    clampAll(out);
    return out;
}

std::vector<float> synthMusic(const std::string& score, const std::string& source, double minSeconds) {
    struct Voice {
        Wave wave = Wave::Square;
        double volume = 0.2, decay = 0.2, duty = 0.5, vibrato = 0;
        int octave = 0;
    };
    std::map<std::string, Voice> voices;
    // Rows are kept as a list, not keyed by voice, so one voice may have several rows in a pattern
    // and play chords.
    std::map<std::string, std::vector<std::pair<std::string, std::vector<std::string>>>> patterns;
    std::vector<std::string> song;
    double tempo = 120;
    std::string current;
    std::istringstream in(score);
    int n = 0;
    auto fail = [&](const std::string& what) {
        throw std::runtime_error(source + ":" + std::to_string(n) + ": " + what);
    };
    for (std::string line; std::getline(in, line);) {
        ++n;
        std::istringstream ls(line);
        std::vector<std::string> w;
        for (std::string t; ls >> t;) w.push_back(t);
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "tempo" && w.size() == 2) {
            tempo = std::stod(w[1]);
            if (!(tempo >= 30 && tempo <= 400)) fail("tempo out of range");
        } else if (w[0] == "voice" && w.size() >= 5) {
            Voice v;
            v.wave = waveNamed(w[2]);
            v.volume = std::stod(w[3]);
            v.decay = std::max(std::stod(w[4]), 1e-3);
            for (std::size_t k = 5; k < w.size(); ++k) {
                const auto eq = w[k].find('=');
                if (eq == std::string::npos) fail("voice options are key=value");
                const std::string key = w[k].substr(0, eq), value = w[k].substr(eq + 1);
                if (key == "duty")
                    v.duty = std::stod(value);
                else if (key == "octave")
                    v.octave = std::stoi(value);
                else if (key == "vibrato")
                    v.vibrato = std::stod(value);
                else
                    fail("unknown voice option " + key);
            }
            // Voices are looked up again at rendering, so a later definition of the same name also
            // changes rows already read.
            voices[w[1]] = v;
        } else if (w[0] == "pattern" && w.size() == 2) {
            current = w[1];
            // Creates the pattern even if no rows follow, so a song may name it. Repeating a name
            // adds rows to the existing pattern.
            patterns[current];
        } else if (w[0] == "song") {
            song.assign(w.begin() + 1, w.end());
        } else if (!current.empty() && voices.count(w[0])) {
            patterns[current].emplace_back(w[0], std::vector<std::string>(w.begin() + 1, w.end()));
        } else {
            fail("unexpected line: " + line);
        }
    }
    if (song.empty()) fail("no song line");
    // At tempo 120 a step lasts 0.125 s. The last tempo line holds for the whole song, as
    // rendering starts after parsing.
    const double stepSeconds = 60.0 / tempo / 4;
    // One pass of the song, then as many passes as reach the length.
    std::vector<float> pass;
    Noise noise;
    std::size_t offset = 0;
    for (const auto& name : song) {
        auto it = patterns.find(name);
        if (it == patterns.end()) fail("no pattern " + name);
        std::size_t steps = 0;
        for (const auto& [voiceName, cells] : it->second) steps = std::max(steps, cells.size());
        const auto length = static_cast<std::size_t>(std::llround(static_cast<double>(steps) * stepSeconds * RATE));
        pass.resize(offset + length, 0.0f);
        for (const auto& [voiceName, cells] : it->second) {
            const Voice& v = voices.at(voiceName);
            for (std::size_t s = 0; s < cells.size(); ++s) {
                const std::string& cell = cells[s];
                // A hold with no note before it is silent, because holds are otherwise consumed by
                // the note they follow.
                if (cell == "." || cell == "-") continue;
                std::size_t held = 1;
                while (s + held < cells.size() && cells[s + held] == "-") ++held;
                const double seconds = static_cast<double>(held) * stepSeconds;
                const double f = v.wave == Wave::Noise ? (cell == "x" ? 6000.0 : noteFrequency(cell, v.octave))
                                                       : noteFrequency(cell, v.octave);
                // Each start is rounded from the pattern's beginning, so errors do not add up: at
                // tempo 120 a step is 2756.25 samples, yet step 4 starts at exactly 11025.
                const auto start =
                    offset + static_cast<std::size_t>(std::llround(static_cast<double>(s) * stepSeconds * RATE));
                const auto count = static_cast<std::size_t>(seconds * RATE);
                Oscillator osc{v.wave, v.duty};
                for (std::size_t i = 0; i < count && start + i < pass.size(); ++i) {
                    const double t = static_cast<double>(i) / RATE;
                    double env = t < 0.003 ? t / 0.003 : std::exp(-t / v.decay);
                    const double tail = seconds - t;
                    if (tail < 0.01) env *= tail / 0.01;
                    double ff = f;
                    if (v.vibrato != 0 && t > 0.15)
                        ff *= std::pow(2.0, v.vibrato * std::sin(2 * std::numbers::pi * 5.5 * t) / 12);
                    const float x = osc.next(ff, noise);
                    pass[start + i] += static_cast<float>(x * env * v.volume);
                }
            }
        }
        offset += length;
    }
    // An empty pass would make the repeat loop below run for ever.
    if (pass.empty()) fail("the song is empty");
    if (!(minSeconds >= 0 && minSeconds <= 600)) fail("music lasts at most 600 s");
    // Whole passes are appended, so the result can be longer than asked: a 4 s pass and a minimum
    // of 10 s give 12 s.
    std::vector<float> out;
    while (static_cast<double>(out.size()) < minSeconds * RATE) out.insert(out.end(), pass.begin(), pass.end());
    clampAll(out);
    return out;
}

}  // namespace tindral::content
