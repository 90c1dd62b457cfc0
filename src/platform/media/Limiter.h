#pragma once

#include <vector>

namespace platform {

// Keeps the mix below full scale without clipping it. Where a frame would pass CEILING the gain falls to just
// what keeps it there, and it falls as a ramp of at most 1 / RAMP_FRAMES a frame, starting that many frames
// ahead of the loud one within the buffer (so it adds no delay); then it recovers towards 1 with a time constant
// of RELEASE_MS. A mix that stays at or below CEILING passes untouched, sample for sample.
class Limiter {
public:
    static constexpr float CEILING = 0.99f;
    static constexpr int RAMP_FRAMES = 64;
    static constexpr double RELEASE_MS = 25;

    // Scales `frames` frames of interleaved stereo in place. Samples that are not numbers are silenced.
    void process(float* stereo, int frames);
    // The gain of the last frame processed.
    float gain() const { return gain_; }

private:
    float gain_ = 1.0f;
    std::vector<float> limits_;
};

}  // namespace platform
