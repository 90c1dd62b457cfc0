#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/media/Limiter.h"
#include "platform/media/Mixer.h"
#include "platform/media/Sound.h"
#include "platform/system/MainThreadQueue.h"

using namespace platform;

namespace {

constexpr int SOUND_CARD_BUFFER = 1024;

// A stereo sine of `hz` peaking at `peak`, the right channel a quarter turn behind the left.
std::vector<float> tone(double hz, float peak, int frames) {
    std::vector<float> samples(2 * static_cast<size_t>(frames));
    for (int n = 0; n < frames; ++n) {
        const double turn = 2 * std::numbers::pi * hz * n / Mixer::RATE;
        samples[2 * n] = peak * static_cast<float>(std::sin(turn));
        samples[2 * n + 1] = peak * static_cast<float>(std::sin(turn - std::numbers::pi / 2));
    }
    return samples;
}

class LimiterTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadQueue::drain();
        mixer = Mixer::createManual();
        Mixer::setShared(mixer);
    }
    void TearDown() override {
        Mixer::setShared(nullptr);
        MainThreadQueue::drain();
    }
    // What the sound card takes, in its buffers.
    std::vector<float> capture(int frames) {
        std::vector<float> out(2 * static_cast<size_t>(frames));
        for (int done = 0; done < frames; done += SOUND_CARD_BUFFER) {
            mixer->render(out.data() + 2 * done, std::min(SOUND_CARD_BUFFER, frames - done));
        }
        return out;
    }
    // Plays a loud tone alone at full volume and expects it out sample for sample.
    void expectUntouched() {
        const auto samples = tone(440, Limiter::CEILING, Mixer::RATE / 4);
        Sound::fromSamples(samples, 2, Mixer::RATE)->play();
        const auto out = capture(Mixer::RATE / 4);
        for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], samples[i]) << i;
    }

    std::shared_ptr<Mixer> mixer;
};

TEST_F(LimiterTest, OneSoundAtFullVolumePassesUntouched) {
    expectUntouched();
}

// Thirty tones of 0.9 at once sum to about 27 times full scale. What comes out stays below it, and is their sum
// scaled by one gain for both sides that moves by a small step from frame to frame: no sample is clipped off.
// Once they have ended, the gain is back at 1 well within half a second.
TEST_F(LimiterTest, ThirtyLoudSoundsStayBelowFullScaleWithoutClipping) {
    constexpr int LENGTH = Mixer::RATE / 2;
    std::vector<double> sum(2 * static_cast<size_t>(LENGTH));
    for (int i = 0; i < 30; ++i) {
        const auto samples = tone(60 + 37 * i, 0.9f, LENGTH);
        for (size_t s = 0; s < sum.size(); ++s) sum[s] += samples[s];
        Sound::fromSamples(samples, 2, Mixer::RATE)->play();
    }
    const auto out = capture(LENGTH);
    float loudest = 0;
    for (float sample : out) loudest = std::max(loudest, std::abs(sample));
    EXPECT_LT(loudest, 1.0f);
    EXPECT_GT(loudest, 0.9f);

    double previous = -1;
    int compared = 0;
    for (int n = 0; n < LENGTH; ++n) {
        const double left = sum[2 * n], right = sum[2 * n + 1];
        if (std::abs(left) < 0.5 || std::abs(right) < 0.5) {
            previous = -1;
            continue;
        }
        const double gain = out[2 * n] / left;
        ASSERT_NEAR(out[2 * n + 1] / right, gain, 1e-4) << n;
        if (previous >= 0) {
            ASSERT_LE(std::abs(gain - previous), 1.0 / Limiter::RAMP_FRAMES + 1e-4) << n;
        }
        previous = gain;
        ++compared;
    }
    EXPECT_GT(compared, LENGTH / 4);

    capture(Mixer::RATE * 3 / 10);
    expectUntouched();
}

}  // namespace
