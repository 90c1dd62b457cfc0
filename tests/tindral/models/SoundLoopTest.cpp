#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "SoundFixture.h"
#include "support/TempFolder.h"

namespace tindral::test {
namespace {

// The longest stretch of frames between the first and the last audible one of a side (0 left, 1 right) that is
// silent: a hole in what should sound without a break.
int longestSilence(const std::vector<float>& mix, int side) {
    const size_t frames = mix.size() / 2;
    size_t first = frames, last = 0;
    for (size_t i = 0; i < frames; ++i) {
        if (std::fabs(mix[2 * i + side]) > 1e-3f) {
            if (first == frames) first = i;
            last = i;
        }
    }
    int longest = 0, run = 0;
    for (size_t i = first; i <= last && i < frames; ++i) {
        run = std::fabs(mix[2 * i + side]) < 1e-4f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Buffers of 1024 frames for about `ms`, as the device's callback asks for them, with no main-thread frame
// between them.
std::vector<float> renderAsTheDevice(platform::Mixer& mixer, double ms) {
    std::vector<float> mix;
    std::vector<float> buffer(2 * 1024);
    for (int frames = 0; frames < ms * platform::Mixer::RATE / 1000; frames += 1024) {
        mixer.render(buffer.data(), 1024);
        mix.insert(mix.end(), buffer.begin(), buffer.end());
    }
    return mix;
}

// A looped sound (1 s) goes on across its ends before the main thread hears of them; when it does, the engine
// sees what a restart from 0 leaves, with no end reported.
TEST_F(SoundTest, LoopedSoundPlaysOnAcrossItsEndsAndReportsNone) {
    auto shot = sound(6);
    listen(shot);
    listen(4);
    auto& c = channel(4);
    auto playing = c->loopSound(shot, 200);
    ASSERT_TRUE(playing);
    c->setVolume(0.5);
    shot->volume = 7;  // as a script may set it: the next play of the sound sets it again
    const auto mix = renderAsTheDevice(*mixer, 2500);
    EXPECT_LT(longestSilence(mix, 0), 32);
    EXPECT_DOUBLE_EQ(shot->volume, 7);
    platform::MainThreadQueue::drain();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(c->currentSound, playing);
    EXPECT_TRUE(c->looping);
    EXPECT_FALSE(c->paused);
    EXPECT_EQ(c->currentSource, shot->src);
    EXPECT_DOUBLE_EQ(shot->volume, 0.5);
    EXPECT_DOUBLE_EQ(playing->soundTransform().volume, 0.5);
    EXPECT_NEAR(playing->position(), 2500 - 800 - 1000, 30);  // the buffers' rounding
    EXPECT_EQ(mixer->playing(), 1u);
    frame(1000);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(c->currentSound, playing);
}

// A loop paused and resumed reports its next end once, as a sound played once does, and plays on across it.
TEST_F(SoundTest, ResumedLoopReportsItsEndOnceAndPlaysOn) {
    auto shot = sound(6);
    listen(shot);
    listen(4);
    auto& c = channel(4);
    c->loopSound(shot);
    frame(600);
    c->setPause(true);
    c->setPause(false);
    const auto mix = renderAsTheDevice(*mixer, 1000);
    EXPECT_LT(longestSilence(mix, 0), 32);
    platform::MainThreadQueue::drain();
    EXPECT_EQ(events, (std::vector<std::string>{"sound:6", "channel:4"}));
    ASSERT_TRUE(c->currentSound);
    EXPECT_TRUE(c->looping);
    EXPECT_EQ(mixer->playing(), 1u);
    EXPECT_NEAR(c->currentSound->position(), 600, 30);
    frame(1000);
    EXPECT_EQ(events.size(), 2u) << "later ends are a loop's: not reported";
}

// A listener of that reported end which puts another sound on the channel has it to itself: the loop that ended
// does not play on beneath it.
TEST_F(SoundTest, AListenerTakingTheChannelAtAResumedLoopsEndStopsTheLoop) {
    auto shot = sound(6);
    auto& c = channel(4);
    std::shared_ptr<platform::SoundChannel> taken;
    engine->channelListeners->set(
        4, rt::Array<rt::Function>::of({rt::Function::fromLambda([&] { taken = c->playSound(sound(6), 500); })}));
    c->loopSound(shot);
    frame(600);
    c->setPause(true);
    c->setPause(false);
    frame(500);
    ASSERT_TRUE(taken);
    EXPECT_EQ(c->currentSound, taken);
    EXPECT_FALSE(c->looping);
    EXPECT_EQ(mixer->playing(), 1u);
}

// Loops on the real audio device, in real time, with SDL's disk driver writing down what the device was given.
// The main thread runs frames of 16 ms, one of them late, as the game does.
class SoundLoopOnDevice : public SoundTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        start(0.12);
        const std::string saved = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capturePath.c_str(), 1);
        device = platform::Mixer::createOutput();
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        platform::Mixer::setShared(device);
    }
    void TearDown() override {
        for (const auto& c : *engine->channels) c->stopSound();
        device->shutdown();
        SoundTest::TearDown();
    }
    // Main-thread frames for about `ms`; the frame at `lateAt` comes 160 ms after the one before.
    void runFrames(int ms, int lateAt) {
        const auto begin = std::chrono::steady_clock::now();
        bool wasLate = false;
        while (std::chrono::steady_clock::now() - begin < std::chrono::milliseconds(ms)) {
            const bool late = !wasLate && std::chrono::steady_clock::now() - begin > std::chrono::milliseconds(lateAt);
            wasLate = wasLate || late;
            std::this_thread::sleep_for(std::chrono::milliseconds(late ? 160 : 16));
            platform::MainThreadQueue::drain();
        }
    }
    // What the device played, interleaved stereo; the device is closed first so that the file is whole.
    std::vector<float> captured() {
        device->shutdown();
        std::ifstream in(capturePath, std::ios::binary);
        std::vector<float> mix;
        for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);) mix.push_back(v);
        return mix;
    }

    TempFolder folder;
    const std::string capturePath = folder / "mix.raw";
    std::shared_ptr<platform::Mixer> device;
};

// Music (streamed, 100 ms) on the left, an effect (whole, 120 ms) on the right: each plays on across every end,
// and no end of a looped sound reaches the engine.
TEST_F(SoundLoopOnDevice, LoopsPlayOnAcrossTheirEndsWithNoSilence) {
    ASSERT_EQ(device->mode(), platform::Mixer::Mode::Device) << device->deviceError();
    listen(0);
    listen(1);
    listen(sound(6));
    listen(sound(7));
    ASSERT_TRUE(channel(0)->loopSound(sound(7)));
    channel(0)->setPanning(-1);
    ASSERT_TRUE(channel(1)->loopSound(sound(6)));
    channel(1)->setPanning(1);
    runFrames(900, 300);
    EXPECT_TRUE(events.empty());
    for (rt::Int i : {0, 1}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(channel(i)->currentSound);
        EXPECT_TRUE(channel(i)->looping);
        EXPECT_LT(channel(i)->currentSound->position(), 121);
    }
    channel(0)->stopSound();
    channel(1)->stopSound();

    const auto mix = captured();
    ASSERT_GT(mix.size(), 2u * 44100 / 2) << "at least half a second was played";
    EXPECT_LT(longestSilence(mix, 0), 32) << "music";
    EXPECT_LT(longestSilence(mix, 1), 32) << "effect";
}

}  // namespace
}  // namespace tindral::test
