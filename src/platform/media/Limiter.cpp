#include "platform/media/Limiter.h"

#include <algorithm>
#include <cmath>

#include "platform/media/Mixer.h"

namespace platform {

namespace {

constexpr float RAMP_STEP = 1.0f / Limiter::RAMP_FRAMES;
// What is left of the distance to 1 after one frame of recovery.
const float RECOVERY = static_cast<float>(std::exp(-1000.0 / (Limiter::RELEASE_MS * Mixer::RATE)));
// Closer than this the gain is 1 again, so that a recovered mix is the sum as it is.
constexpr float UNITY = 1e-4f;

}  // namespace

void Limiter::process(float* stereo, int frames) {
    if (frames <= 0) return;
    limits_.resize(static_cast<size_t>(frames));
    bool loud = false;
    for (int n = 0; n < frames; ++n) {
        float& left = stereo[2 * n];
        float& right = stereo[2 * n + 1];
        if (!std::isfinite(left)) left = 0.0f;
        if (!std::isfinite(right)) right = 0.0f;
        const float peak = std::max(std::abs(left), std::abs(right));
        limits_[n] = peak > CEILING ? CEILING / peak : 1.0f;
        loud = loud || peak > CEILING;
    }
    if (!loud && gain_ == 1.0f) return;
    // Each limit reaches back as a ramp, so the gain is already on its way down when the loud frame comes.
    for (int n = frames - 2; n >= 0; --n) limits_[n] = std::min(limits_[n], limits_[n + 1] + RAMP_STEP);
    for (int n = 0; n < frames; ++n) {
        float gain = 1.0f - (1.0f - gain_) * RECOVERY;
        if (1.0f - gain < UNITY) gain = 1.0f;
        gain_ = std::min(gain, limits_[n]);
        stereo[2 * n] *= gain_;
        stereo[2 * n + 1] *= gain_;
    }
}

}  // namespace platform
