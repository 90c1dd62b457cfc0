#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

// A sine tone, as test clips are made: Ogg Vorbis encoded by libvorbisenc, never a committed file.
struct Tone {
    double seconds = 0.1;
    int rate = 44100;
    int channels = 2;
    double frequency = 440.0;
    double amplitude = 0.5;
};

// Encodes interleaved float samples (channels per frame) as Ogg Vorbis; quality from -0.1 to 1.
std::vector<uint8_t> encodeOgg(const std::vector<float>& interleaved, int channels, int rate, float quality = 0.5f);
std::vector<uint8_t> oggTone(const Tone& tone);
// Writes bytes to a file, replacing it; throws std::runtime_error when it cannot.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace fixtures
