/*
 * Synthesises sine clips in memory, passes them to the content tools' Ogg encoder and writes byte
 * buffers to disk, with oggTone encoding at the default quality.
 */
#include "support/media/OggFixture.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

#include "tools/content/GameFiles.h"

namespace fixtures {

std::vector<uint8_t> encodeOgg(const std::vector<float>& interleaved, int channels, int rate, float quality) {
    return tindral::content::encodeOgg(interleaved, channels, rate, quality);
}

std::vector<uint8_t> oggTone(const Tone& tone) {
    // Rounds to the nearest whole frame: 0.1 s at 44100 Hz gives 4410 frames, which is 8820 floats
    // in stereo.
    const auto frames = static_cast<size_t>(std::llround(tone.seconds * tone.rate));
    std::vector<float> samples(frames * static_cast<size_t>(tone.channels));
    for (size_t i = 0; i < frames; ++i) {
        const double value =
            tone.amplitude * std::sin(2.0 * std::numbers::pi * tone.frequency * static_cast<double>(i) / tone.rate);
        for (int c = 0; c < tone.channels; ++c) samples[i * tone.channels + c] = static_cast<float>(value);
    }
    return encodeOgg(samples, tone.channels, tone.rate);
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);
    const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
    // The close comes first in the condition so that the handle is released even after a short
    // write; a failed final flush then counts as an error too.
    const bool ok = std::fclose(file) == 0 && written == bytes.size();
    if (!ok) throw std::runtime_error("cannot write " + path);
}

}  // namespace fixtures
