#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace platform {

// Writes interleaved float audio to a WAVE file as 16-bit PCM as it comes; close() fills in the header's sizes.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates (or empties) the file. False when it cannot be written.
    bool open(const std::string& path, int rate, int channels);
    // Appends `frames` frames. False once the file could not take them or would pass the format's 4 GiB.
    bool write(const float* samples, int frames);
    // Finishes the header and closes the file; false if anything could not be written.
    bool close();

    // A float sample as 16 bits: full scale (-1 to 1) to -32767 … 32767, beyond it held there, NaN as silence.
    static std::int16_t toSample(float value);

private:
    std::ofstream file_;
    int rate_ = 0;
    int channels_ = 0;
    std::uint64_t dataBytes_ = 0;
    bool ok_ = false;
};

}  // namespace platform
