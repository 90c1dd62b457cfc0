/*
 * Sound records are looked up by id, played directly or through an engine channel, and followed as
 * their audio data is loaded and dropped. The tests on the SoundTest fixture run on a mixer that
 * moves only when frame() advances it, so the positions they read are repeatable. The last test
 * takes no fixture: it opens an output device, waits in real time, and drains the main-thread
 * queue itself.
 */
#include "SoundFixture.h"

#include <chrono>
#include <thread>

namespace tindral::test {
namespace {

TEST_F(SoundTest, RecordsBecomeOggSoundsWhateverTheirType) {
    kit::GameKit game = kit::GameKit::sample();
    auto& odd = game.sound(30, "Odd");
    odd.type = "wav";
    odd.pan = -1;
    odd.volume = 80;
    odd.loop = true;
    // This replaces the whole kit that SetUp prepared, so sounds 20 and 21 and the one-second clip
    // for sound 6 are not part of this game.
    kit = std::move(game);
    kit.install();
    data = Data::get();
    auto s = sound(30);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ext, "ogg");
    EXPECT_DOUBLE_EQ(s->panning, -1);
    EXPECT_DOUBLE_EQ(s->volume, 80);
    EXPECT_TRUE(s->looping);
    EXPECT_FALSE(s->streaming);
    EXPECT_TRUE(s->src);  // assets/sfx/sound-30.ogg, in the loaded atlas 0
}

TEST_F(SoundTest, PlaysFromAPositionOnceOrLooping) {
    auto s = sound(6);
    auto once = s->play(250);
    ASSERT_TRUE(once);
    EXPECT_NEAR(once->position(), 250, 1);
    auto fromStart = s->play();
    EXPECT_NEAR(fromStart->position(), 0, 1);
    auto looped = s->loop();
    // The clip lasts one second, so the play from 250 ms ends after about 750 ms and the one from
    // 0 after about 1000 ms. At 2500 ms only the loop can still be sounding.
    frame(2500);
    EXPECT_TRUE(mixer->playing() >= 1u);  // the loop plays on
    looped->stop();
}

TEST_F(SoundTest, MusicIsStreamedFromItsFileAndKept) {
    auto theme = sound(7);
    ASSERT_TRUE(theme && theme->streaming);
    EXPECT_EQ(theme->src, nullptr);
    ASSERT_TRUE(channel(0)->playSound(theme));
    // The source is read after the first play because until then it is null; the second channel
    // must then reuse this same object.
    auto source = theme->src;
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->streaming());
    ASSERT_TRUE(channel(1)->playSound(theme));
    EXPECT_EQ(theme->src, source);
    theme->unloadGraphics();  // music is left alone
    EXPECT_EQ(theme->src, source);
    EXPECT_TRUE(channel(0)->currentSound);
}

TEST_F(SoundTest, UnloadingAnEffectStopsTheChannelsPlayingIt) {
    auto shot = sound(6);
    // The effect sounds on three channels at once, and channel 4 plays another sound, so unloading
    // has to pick channels by the sound they play.
    for (rt::Int i : {2, 5, 9}) channel(i)->playSound(shot);
    channel(4)->playSound(sound(7));
    shot->unloadGraphics();
    for (rt::Int i : {2, 5, 9}) EXPECT_EQ(channel(i)->currentSound, nullptr) << i;
    EXPECT_TRUE(channel(4)->currentSound);
    EXPECT_EQ(shot->src, nullptr);
    rt::TraceCapture trace;
    EXPECT_EQ(shot->loop(), nullptr);
    EXPECT_EQ(trace.lines().at(0), "com/tindral/models/Sound:104: Trying to play uninitialized sound: Shot - 6");
    data->loadAtlas(0);  // already active: nothing
    // The atlas has to be unloaded first: loading an active one does nothing and would leave the
    // source null.
    data->unloadAtlas(0);
    data->loadAtlas(0);
    EXPECT_TRUE(shot->src);
}

TEST_F(SoundTest, MissingFileIsTracedAndNothingPlays) {
    // The capture starts before the lookup because the file is read, and its absence traced, when
    // the sound is first asked for.
    rt::TraceCapture trace;
    auto gone = sound(21);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->src, nullptr);
    EXPECT_NE(trace.text().find("Could not load sound: assets/sfx/sound-21.ogg"), std::string::npos) << trace.text();
    EXPECT_EQ(channel(0)->playSound(gone), nullptr);
    EXPECT_EQ(channel(0)->currentSound, nullptr);
}

// With SDL's dummy audio driver the mixer runs on a real audio device in real time.
TEST(SoundDevice, ChannelsPlayAndCompleteOnTheAudioDevice) {
    auto mixer = platform::Mixer::createOutput();
    platform::Mixer::setShared(mixer);
    auto clip = platform::Sound::fromBytes(fixtures::oggTone({.seconds = 0.05, .channels = 1}));
    int completed = 0;
    std::vector<std::shared_ptr<platform::SoundChannel>> playing;
    for (int i = 0; i < 32; ++i) {
        auto c = clip->play();
        ASSERT_TRUE(c);
        c->addEventListener(platform::SoundChannel::SOUND_COMPLETE,
                            rt::Function::fromLambda([&](std::shared_ptr<platform::Event>) { ++completed; }));
        playing.push_back(c);
    }
    // The wait ends at 32 completions or after ten seconds, so a device that never finishes fails
    // the check below instead of hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (completed < 32 && std::chrono::steady_clock::now() < deadline) {
        // The listeners run inside this call, on the test's own thread, which is why a plain int
        // is enough for the count.
        platform::MainThreadQueue::drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(completed, 32) << mixer->deviceError();
    platform::Mixer::setShared(nullptr);
}

}  // namespace
}  // namespace tindral::test
