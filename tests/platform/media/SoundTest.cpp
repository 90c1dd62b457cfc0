#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/Mixer.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"
#include "platform/system/MainThreadQueue.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "support/media/OggFixture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// 10 ms at the mixer's rate.
constexpr int TEN_MS = 441;

// Frame n holds (n + 1) / 10000 on the left and half of that on the right.
std::vector<float> sampleRamp(int frames) {
    std::vector<float> samples(2 * static_cast<size_t>(frames));
    for (int n = 0; n < frames; ++n) {
        samples[2 * n] = (n + 1) / 10000.0f;
        samples[2 * n + 1] = (n + 1) / 20000.0f;
    }
    return samples;
}

struct Completions {
    int count = 0;
    void listen(SoundChannel& channel) {
        channel.addEventListener(SoundChannel::SOUND_COMPLETE,
                                 rt::Function::fromLambda([this](std::shared_ptr<Event>) { ++count; }));
    }
};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadQueue::drain();
        mixer = Mixer::createManual();
        Mixer::setShared(mixer);
        dir = fs::temp_directory_path() / ("tindral-sound-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        Mixer::setShared(nullptr);
        MainThreadQueue::drain();
        fs::remove_all(dir);
    }
    // What one frame of the application does: audio goes on, then the main-thread queue runs.
    void frame(int frames) {
        mixer->advance(frames);
        MainThreadQueue::drain();
    }
    std::vector<float> capture(int frames) {
        std::vector<float> out(2 * static_cast<size_t>(frames));
        mixer->render(out.data(), frames);
        return out;
    }
    std::string file(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = (dir / name).string();
        fixtures::writeFile(path, bytes);
        return path;
    }

    std::shared_ptr<Mixer> mixer;
    fs::path dir;
};

TEST_F(SoundTest, PositionAdvancesWithTheMixedAudio) {
    fixtures::Tone tone;
    tone.seconds = 0.5;
    auto sound = Sound::fromBytes(fixtures::oggTone(tone));
    EXPECT_NEAR(sound->length(), 500.0, 0.05);
    EXPECT_FALSE(sound->streaming());
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->position(), 0.0);
    frame(10 * TEN_MS);
    EXPECT_DOUBLE_EQ(channel->position(), 100.0);
    frame(5 * TEN_MS);
    EXPECT_DOUBLE_EQ(channel->position(), 150.0);
}

TEST_F(SoundTest, LoopOfThreePlaysThreeTimesAndCompletesOnce) {
    auto sound = Sound::fromSamples(sampleRamp(TEN_MS), 2, 44100);
    EXPECT_DOUBLE_EQ(sound->length(), 10.0);
    auto channel = sound->play(0, 3);
    Completions done;
    done.listen(*channel);
    const auto out = capture(4 * TEN_MS);
    for (int pass = 0; pass < 3; ++pass) {
        for (int n : {0, 1, TEN_MS - 1}) {
            EXPECT_FLOAT_EQ(out[2 * (pass * TEN_MS + n)], (n + 1) / 10000.0f) << pass << " " << n;
        }
    }
    for (int n = 3 * TEN_MS; n < 4 * TEN_MS; ++n) ASSERT_EQ(out[2 * n], 0.0f) << n;
    // The mixer got to the end; the event waits for the main thread's next frame.
    EXPECT_EQ(done.count, 0);
    MainThreadQueue::drain();
    EXPECT_EQ(done.count, 1);
    frame(10 * TEN_MS);
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(mixer->playing(), 0u);
    EXPECT_DOUBLE_EQ(channel->position(), 10.0);
}

TEST_F(SoundTest, StartOffsetIsHonouredOnEveryLoop) {
    auto sound = Sound::fromSamples(sampleRamp(3 * TEN_MS), 2, 44100);
    auto channel = sound->play(20, 2);
    EXPECT_DOUBLE_EQ(channel->position(), 20.0);
    const auto out = capture(2 * TEN_MS + 1);
    EXPECT_FLOAT_EQ(out[0], (2 * TEN_MS + 1) / 10000.0f);
    EXPECT_FLOAT_EQ(out[2 * TEN_MS], (2 * TEN_MS + 1) / 10000.0f);  // the second pass starts at 20 ms again
    EXPECT_EQ(out[2 * 2 * TEN_MS], 0.0f);
    Completions done;
    done.listen(*channel);
    MainThreadQueue::drain();
    EXPECT_EQ(done.count, 1);

    // Past the end: nothing to play, and it completes in the next frame.
    auto late = sound->play(1000);
    Completions lateDone;
    lateDone.listen(*late);
    EXPECT_DOUBLE_EQ(late->position(), 30.0);
    frame(1);
    EXPECT_EQ(lateDone.count, 1);
}

TEST_F(SoundTest, VolumeAndPanScaleTheSamples) {
    struct Case {
        double volume, pan;
        float left, right;  // gains
    };
    const Case cases[] = {{1, 0, 1, 1},           {0.5, 0, 0.5f, 0.5f},      {1, -1, 1, 0}, {1, 1, 0, 1},
                          {0.8, 0.5, 0.4f, 0.8f}, {0.6, -0.25, 0.6f, 0.45f}, {0, 0, 0, 0}};
    auto sound = Sound::fromSamples(std::vector<float>(2 * TEN_MS, 0.5f), 2, 44100);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.volume) + " " + std::to_string(c.pan));
        const SoundTransform transform(c.volume, c.pan);
        auto channel = sound->play(0, 1, &transform);
        EXPECT_EQ(channel->soundTransform().volume, c.volume);
        EXPECT_EQ(channel->soundTransform().pan, c.pan);
        const auto out = capture(4);
        EXPECT_FLOAT_EQ(out[0], 0.5f * c.left);
        EXPECT_FLOAT_EQ(out[1], 0.5f * c.right);
        channel->stop();
    }
    // A new transform applies from the next mixed frame on.
    auto channel = sound->play();
    capture(4);
    channel->setSoundTransform(SoundTransform(0.5, 1));
    const auto out = capture(1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
}

TEST_F(SoundTest, StopEndsWithoutACompletionEvent) {
    auto sound = Sound::fromSamples(sampleRamp(10 * TEN_MS), 2, 44100);
    auto channel = sound->play();
    Completions done;
    done.listen(*channel);
    frame(3 * TEN_MS);
    channel->stop();
    frame(20 * TEN_MS);
    EXPECT_EQ(done.count, 0);
    EXPECT_DOUBLE_EQ(channel->position(), 30.0);
    EXPECT_EQ(mixer->playing(), 0u);

    // Stopped after the mixer reached the end but before the frame that would dispatch it: still no event.
    auto other = sound->play(90);
    Completions otherDone;
    otherDone.listen(*other);
    mixer->advance(2 * TEN_MS);
    other->stop();
    MainThreadQueue::drain();
    EXPECT_EQ(otherDone.count, 0);
}

TEST_F(SoundTest, MusicStreamsFromAFile) {
    fixtures::Tone tone;
    tone.seconds = 0.3;
    tone.rate = 22050;
    const std::string path = file("music.ogg", fixtures::oggTone(tone));
    auto music = Sound::streamFromFile(path);
    EXPECT_TRUE(music->streaming());
    EXPECT_NEAR(music->length(), 300.0, 0.05);
    auto whole = Sound::fromFile(path);

    const int frames = 25 * TEN_MS;  // past the end
    auto reference = whole->play(100);
    const auto expected = capture(frames);
    MainThreadQueue::drain();
    auto channel = music->play(100);
    Completions done;
    done.listen(*channel);
    const auto streamed = capture(frames);
    for (size_t i = 0; i < streamed.size(); ++i) ASSERT_NEAR(streamed[i], expected[i], 1e-6) << i;
    MainThreadQueue::drain();
    EXPECT_EQ(done.count, 1);
    EXPECT_NEAR(channel->position(), 300.0, 0.05);

    // Each play decodes on its own.
    auto first = music->play(0, 2);
    auto second = music->play(150);
    frame(10 * TEN_MS);
    EXPECT_DOUBLE_EQ(first->position(), 100.0);
    EXPECT_DOUBLE_EQ(second->position(), 250.0);
}

// A loop of music starts over as often as the game plays it: the next play from the same place is opened ahead,
// so it neither reads the file on the caller's thread nor sounds any different.
TEST_F(SoundTest, TheNextPlayOfMusicIsOpenedAhead) {
    fixtures::Tone tone;
    tone.seconds = 0.3;
    const std::string path = file("loop.ogg", fixtures::oggTone(tone));
    auto music = Sound::streamFromFile(path);
    const int frames = 25 * TEN_MS;  // past the end
    music->play(50);
    const auto first = capture(frames);
    MainThreadQueue::drain();

    fs::remove(path);  // only a stream opened before this can play now
    auto again = music->play(50);
    ASSERT_NE(again, nullptr);
    const auto second = capture(frames);
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < second.size(); ++i) ASSERT_FLOAT_EQ(second[i], first[i]) << i;
    MainThreadQueue::drain();
    EXPECT_EQ(music->play(0), nullptr) << "another start opens the file itself";
}

// A looping play turns round inside the mix, so it sounds on across its ends even when the main thread is a long
// way behind (here it runs only after four passes), for a whole sound and for streamed music alike. Each end is
// reported, the sound playing on; a channel that nothing holds any more ends at its next end.
TEST_F(SoundTest, LoopingPlayTurnsRoundWithinTheMix) {
    fixtures::Tone tone;
    tone.seconds = 0.1;
    const std::string path = file("music.ogg", fixtures::oggTone(tone));
    const int pass = 10 * TEN_MS;
    const int seam = pass - 4 * TEN_MS;  // the first pass, from 40 ms
    // One play from 40 ms, then plays from 0, one after the other, with not a frame between them.
    std::vector<float> expected;
    auto whole = Sound::fromFile(path);
    whole->play(40);
    const auto first = capture(pass);
    whole->play();
    const auto again = capture(pass);
    MainThreadQueue::drain();
    expected.assign(first.begin(), first.begin() + 2 * seam);
    while (expected.size() < 2u * 4 * pass) expected.insert(expected.end(), again.begin(), again.end());
    expected.resize(2u * 4 * pass);

    struct Case {
        const char* what;
        std::shared_ptr<Sound> sound;
    };
    for (const Case& c : {Case{"whole", whole}, Case{"streamed", Sound::streamFromFile(path)}}) {
        SCOPED_TRACE(c.what);
        auto channel = c.sound->playLooping(40);
        Completions ends;
        ends.listen(*channel);
        EXPECT_DOUBLE_EQ(channel->position(), 40.0);
        std::vector<float> out;
        for (int buffer = 0; buffer < 4; ++buffer) {
            const auto part = capture(pass);  // each buffer goes past one end
            out.insert(out.end(), part.begin(), part.end());
        }
        ASSERT_EQ(out.size(), expected.size());
        for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], expected[i], 1e-6) << i;
        EXPECT_TRUE(channel->playing());
        EXPECT_EQ(ends.count, 0);
        MainThreadQueue::drain();
        EXPECT_EQ(ends.count, 4);
        EXPECT_TRUE(channel->playing());
        EXPECT_NEAR(channel->position(), 40.0, 0.05);

        channel.reset();
        frame(pass);
        EXPECT_EQ(mixer->playing(), 0u) << "let go, it ends at its next end";

        // From past the end: that pass is over at once, and the loop begins.
        auto late = c.sound->playLooping(1000);
        Completions lateEnds;
        lateEnds.listen(*late);
        const auto fromStart = capture(pass);
        for (size_t i = 0; i < fromStart.size(); ++i) ASSERT_NEAR(fromStart[i], again[i], 1e-6) << i;
        MainThreadQueue::drain();
        EXPECT_EQ(lateEnds.count, 1);
        late->stop();
    }
}

TEST_F(SoundTest, BadInputErrorsCleanly) {
    const auto good = fixtures::oggTone({});
    const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'};
    const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    const std::string missing = (dir / "missing.ogg").string();
    const std::string cutFile = file("cut.ogg", cut);
    const std::string textFile = file("text.ogg", text);
    struct Case {
        const char* what;
        std::function<void()> load;
        const char* reason;
    };
    const Case cases[] = {
        {"text bytes", [&] { Sound::fromBytes(text); }, "not an Ogg Vorbis stream"},
        {"cut bytes", [&] { Sound::fromBytes(cut); }, "cut short"},
        {"no bytes", [&] { Sound::fromBytes({}); }, "no data"},
        {"missing file", [&] { Sound::fromFile(missing); }, "cannot open"},
        {"folder", [&] { Sound::fromFile(dir.string()); }, "cannot open"},
        {"cut file", [&] { Sound::fromFile(cutFile); }, "cut short"},
        {"streamed text file", [&] { Sound::streamFromFile(textFile); }, "not an Ogg Vorbis stream"},
        {"streamed cut file", [&] { Sound::streamFromFile(cutFile); }, "cut short"},
        {"streamed missing file", [&] { Sound::streamFromFile(missing); }, "cannot open"},
        {"three channels of samples",
         [&] {
             Sound::fromSamples({0, 0, 0}, 3, 44100);
         },
         "3 channels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.load();
            ADD_FAILURE() << "no error";
        } catch (const rt::TextError& error) {
            EXPECT_NE(error.text.find(c.reason), std::string::npos) << error.text;
        }
    }
    // A streamed file that goes away plays nothing.
    const std::string goneFile = file("gone.ogg", good);
    auto gone = Sound::streamFromFile(goneFile);
    fs::remove(goneFile);
    EXPECT_EQ(gone->play(), nullptr);
}

TEST_F(SoundTest, SamplesAtAnotherRateAreResampled) {
    // Mono at half the mixer's rate: every other output frame lies halfway between two input frames.
    auto sound = Sound::fromSamples({0.0f, 0.4f, 0.2f}, 1, 22050);
    EXPECT_NEAR(sound->length(), 3000.0 / 22050, 1e-9);
    sound->play();
    const auto out = capture(7);
    const float expected[] = {0.0f, 0.2f, 0.4f, 0.3f, 0.2f, 0.2f, 0.0f};
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], expected[i]) << i;
    }
}

TEST_F(SoundTest, ClosedSoundPlaysNoMore) {
    auto sound = Sound::fromSamples(sampleRamp(TEN_MS), 2, 44100);
    auto channel = sound->play();
    sound->close();
    EXPECT_EQ(sound->play(), nullptr);
    const auto out = capture(2);
    EXPECT_FLOAT_EQ(out[2], 2 / 10000.0f);  // what already plays goes on
}

// The real output paths run in real time, so these wait for the event instead of counting frames.
bool waitForCompletion(const Completions& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (done.count == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        MainThreadQueue::drain();
    }
    return done.count == 1;
}

TEST(SoundOutput, PlaysThroughTheAudioDeviceOrTheClock) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    struct Case {
        const char* driver;  // null: as the environment says
        Mixer::Mode mode;
    };
    // The disk driver starts, then cannot open its file: SDL's audio is quit again while the clock plays.
    setenv("SDL_DISKAUDIOFILE", "/no-such-folder/out.raw", 1);
    for (const Case& c : {Case{nullptr, Mixer::Mode::Device}, Case{"no-such-driver", Mixer::Mode::Clock},
                          Case{"disk", Mixer::Mode::Clock}}) {
        SCOPED_TRACE(c.driver ? c.driver : "environment");
        const std::string saved = std::getenv("SDL_AUDIODRIVER");
        if (c.driver) setenv("SDL_AUDIODRIVER", c.driver, 1);
        auto mixer = Mixer::createOutput();
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        EXPECT_EQ(mixer->mode(), c.mode) << mixer->deviceError();
        if (c.mode == Mixer::Mode::Clock) {
            EXPECT_FALSE(mixer->deviceError().empty());
        }

        auto sound = Sound::fromSamples(std::vector<float>(2 * 2 * TEN_MS, 0.1f), 2, 44100);
        sound->setMixer(mixer);
        auto channel = sound->play();
        Completions done;
        done.listen(*channel);
        EXPECT_TRUE(waitForCompletion(done));
        EXPECT_DOUBLE_EQ(channel->position(), 20.0);
        EXPECT_GE(mixer->framesMixed(), 2 * TEN_MS);
        mixer->shutdown();
    }
    unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
