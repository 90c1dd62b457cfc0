/*
 * Plays a generated clip through the script sound API and checks the engine's 32 channels: lookup,
 * choice of channel, volume, fades, position and bad channel numbers. Two clocks are involved:
 * steps() moves logic time, which drives the fades, while mixer->advanceMs() moves playback, which
 * drives the positions. Starting a sound resets its channel, so tests set volumes after starting
 * unless the reset itself is being checked.
 */
#include <functional>
#include <string>
#include <vector>

#include "ScriptApiFixture.h"
#include "platform/media/SoundChannel.h"
#include "support/media/OggFixture.h"
#include "tindral/behavior/api/ScriptSound.h"
#include "tindral/models/Sound.h"
#include "tindral/models/SoundChannel.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptSound;
using rt::Dynamic;

// Sound 6 "Shot" is a clip of two seconds.
class ScriptSoundGame : public ScriptApiGame {
protected:
    // The length matters to the tests: they expect about 2000 ms and seek to 1500 ms, which must
    // lie inside the clip.
    void prepare(kit::GameKit& k) override {
        k.file("assets/sfx/sound-6.ogg", fixtures::oggTone({.seconds = 2.0, .channels = 1}));
    }
    // The master volume is static and would scale the next test's sounds. Stopping goes through
    // the engine's channels, so it comes before the base teardown.
    void TearDown() override {
        ScriptSound::stopAllSounds();
        models::SoundChannel::masterVolume = 1;
        ScriptApiGame::TearDown();
    }
    std::shared_ptr<models::Sound> shot() { return ScriptSound::getSound(6); }
    // The entry is dereferenced without a check, so i must be from 0 to 31.
    models::SoundChannel& channel(rt::Int i) { return *engine().channels->get(i); }
    // The volume given to the playing sound, after the master factor, whereas channel(i).volume is
    // the channel's own. The channel must have a current sound, or this dereferences null.
    double appliedVolume(rt::Int i) { return channel(i).currentSound->soundTransform().volume; }
    // Lists the channels that hold a sound, in ascending order.
    std::vector<rt::Int> busyChannels() {
        std::vector<rt::Int> out;
        for (rt::Int i = 0; i < 32; ++i)
            if (channel(i).currentSound) out.push_back(i);
        return out;
    }
};

TEST_F(ScriptSoundGame, FindsSoundsByIdAndName) {
    ASSERT_TRUE(shot());
    EXPECT_EQ(shot()->name, "Shot");
    EXPECT_EQ(ScriptSound::getSoundByName("Shot"), shot());
    EXPECT_EQ(callByName("getSound", {Dynamic(6)}).as<models::Sound>(), shot());
    EXPECT_EQ(ScriptSound::getSound(2), nullptr);  // an actor type
    EXPECT_EQ(ScriptSound::getSoundByName("Enemy"), nullptr);
    EXPECT_EQ(ScriptSound::getSound(999), nullptr);
    // Lengths are in milliseconds. The tolerance of 1 allows for rounding to whole samples.
    EXPECT_NEAR(ScriptSound::getSoundLength(shot()), 2000, 1);
    EXPECT_EQ(ScriptSound::getSoundLength(nullptr), 0);
    // A text argument is not looked up as a sound name: it counts as no sound, so the length is 0.
    EXPECT_EQ(callByName("getSoundLength", {Dynamic("Shot")}).toFloat(), 0);
}

TEST_F(ScriptSoundGame, StartingOnAChannelResetsItsVolumeAndPan) {
    // Set while the channel is idle, so that the defaults found after the start prove the reset.
    ScriptSound::setVolumeForChannel(0.3, 3);
    ScriptSound::setPanningForChannel(-1, 3);
    ScriptSound::playSoundOnChannel(shot(), 3);
    EXPECT_EQ(channel(3).volume, 1);
    EXPECT_EQ(channel(3).panning, 0);
    EXPECT_FALSE(channel(3).looping);
    // The same call after the start does take effect, so a script has to set the volume after
    // playing.
    ScriptSound::setVolumeForChannel(0.3, 3);
    EXPECT_DOUBLE_EQ(appliedVolume(3), 0.3);

    ScriptSound::loopSoundOnChannel(shot(), 0);
    EXPECT_TRUE(channel(0).looping);
    EXPECT_NEAR(ScriptSound::getSoundLengthForChannel(0), 2000, 1);

    // Not a sound: the channel stops, and is still reset.
    ScriptSound::setVolumeForChannel(0.2, 0);
    // Channel 0 is looping at this point, so the call has a sound to stop.
    callByName("playSoundOnChannel", {Dynamic("Shot"), Dynamic(0)});
    EXPECT_EQ(channel(0).currentSound, nullptr);
    EXPECT_EQ(channel(0).volume, 1);
}

TEST_F(ScriptSoundGame, PlaySoundTakesTheFirstFreeChannel) {
    // Fills every channel, leaving none for the two calls below.
    for (int i = 0; i < 32; ++i) ScriptSound::playSound(shot());
    EXPECT_EQ(busyChannels().size(), 32u);
    auto mark = game->mark();
    ScriptSound::playSound(shot());
    ScriptSound::loopSound(shot());
    // The whole list is compared, so each failed start must leave exactly one message, and the two
    // texts differ for play and loop.
    EXPECT_EQ(game->tracesSince(mark),
              (std::vector<std::string>{"com/tindral/behavior/Script:0: No channels available to play sound",
                                        "com/tindral/behavior/Script:0: No channels available to loop sound"}));

    // A paused channel is not free, a stopped one is.
    ScriptSound::pauseSoundOnChannel(5);
    ScriptSound::stopSoundOnChannel(5);
    ScriptSound::pauseSoundOnChannel(6);
    ScriptSound::stopSoundOnChannel(8);
    ScriptSound::stopSoundOnChannel(9);
    ScriptSound::loopSound(shot());
    EXPECT_TRUE(channel(5).looping);
    ScriptSound::playSound(shot());
    EXPECT_TRUE(channel(8).currentSound);
    EXPECT_FALSE(channel(9).currentSound);
    EXPECT_TRUE(channel(6).paused);

    ScriptSound::stopAllSounds();
    EXPECT_TRUE(busyChannels().empty());
    callByName("playSound", {});  // no sound: nothing
    EXPECT_TRUE(busyChannels().empty());
}

TEST_F(ScriptSoundGame, VolumesAndFades) {
    // The global factor applies at once and multiplies each channel's own volume.
    ScriptSound::playSound(shot());
    ScriptSound::playSound(shot());
    // Set while both sounds are playing: channel 0 goes from 1 to 1 * 0.5 without being restarted.
    ScriptSound::setVolumeForAllSounds(0.5);
    EXPECT_DOUBLE_EQ(appliedVolume(0), 0.5);
    // Channel 1 gets 0.8 * 0.5 = 0.4.
    ScriptSound::setVolumeForChannel(0.8, 1);
    EXPECT_DOUBLE_EQ(appliedVolume(1), 0.4);
    // Back to 1, so that the applied volume checked below is the channel's own.
    ScriptSound::setVolumeForAllSounds(1);

    // Muting does nothing.
    ScriptSound::mute();
    ScriptSound::playSoundOnChannel(shot(), 2);
    EXPECT_DOUBLE_EQ(appliedVolume(2), 1);
    ScriptSound::unmute();

    // Percent targets over seconds of logic time.
    ScriptSound::playSoundOnChannel(shot(), 3);
    // Two seconds are 200 steps of 10 ms. From 1 towards 0.5, the volume is 0.75 after the first
    // 100.
    ScriptSound::fadeSoundOnChannel(3, 2.0, 50);
    steps(100);
    EXPECT_NEAR(channel(3).volume, 0.75, 1e-9);
    steps(100);
    EXPECT_NEAR(channel(3).volume, 0.5, 1e-9);
    // A fade starts from the current volume, here 0.5, and reaches 0 after 50 steps.
    ScriptSound::fadeOutSoundOnChannel(3, 0.5);
    steps(50);
    EXPECT_NEAR(channel(3).volume, 0, 1e-9);
    // Starts at the 0 left by the fade-out and ends at full volume, not at the 0.5 from before.
    ScriptSound::fadeInSoundOnChannel(3, 0.1);
    steps(10);
    EXPECT_NEAR(channel(3).volume, 1, 1e-9);

    // Channels 0 to 3 are busy, with channel 1 at 0.8 and the others at 1. All must arrive at 0.2
    // together, whatever they started from.
    ScriptSound::fadeForAllSounds(0.1, 20);
    steps(10);
    for (rt::Int i : {0, 1, 2, 3}) EXPECT_NEAR(channel(i).volume, 0.2, 1e-9) << i;
    ScriptSound::fadeOutForAllSounds(0.1);
    steps(10);
    EXPECT_NEAR(channel(2).volume, 0, 1e-9);
    ScriptSound::fadeInForAllSounds(0.1);
    steps(10);
    EXPECT_NEAR(channel(2).volume, 1, 1e-9);
    EXPECT_EQ(channel(9).volume, 1);  // idle channels are left alone
}

TEST_F(ScriptSoundGame, PositionsOfPlayingAndPausedChannels) {
    ScriptSound::loopSoundOnChannel(shot(), 2);
    // Playback moves with the mixer alone; no logic steps are needed for the position.
    mixer->advanceMs(300);
    EXPECT_NEAR(ScriptSound::getPositionForChannel(2), 300, 5);

    ScriptSound::pauseSoundOnChannel(2);
    // The mixer runs on for half a second, but the paused channel must stay at 300.
    mixer->advanceMs(500);
    EXPECT_NEAR(ScriptSound::getPositionForChannel(2), 300, 5);
    // Paused: only where it will resume moves.
    ScriptSound::setPositionForChannel(2, 1500);
    EXPECT_EQ(ScriptSound::getPositionForChannel(2), 1500);
    EXPECT_TRUE(channel(2).paused);
    // Playback continues from the new place: 1500 + 100 = 1600.
    ScriptSound::resumeSoundOnChannel(2);
    mixer->advanceMs(100);
    EXPECT_NEAR(ScriptSound::getPositionForChannel(2), 1600, 5);

    // Playing: it starts again there, still looping, at its own volume.
    ScriptSound::setVolumeForChannel(0.6, 2);
    ScriptSound::setPositionForChannel(2, 100);
    EXPECT_TRUE(channel(2).looping);
    EXPECT_NEAR(ScriptSound::getPositionForChannel(2), 100, 5);
    EXPECT_DOUBLE_EQ(appliedVolume(2), 0.6);

    EXPECT_EQ(ScriptSound::getPositionForChannel(7), 0);  // idle
    EXPECT_EQ(ScriptSound::getSoundLengthForChannel(7), 0);
}

// The engine has channels 0 to 31: calls for others are ignored, the per-channel ones with a trace.
TEST_F(ScriptSoundGame, ChannelsOutsideTheRangeAreIgnored) {
    struct Case {
        const char* name;
        std::function<void(rt::Int)> call;
    };
    // Every sound and value passed here is valid, so the channel number is the only reason to
    // refuse the call.
    const Case traced[] = {
        {"playSoundOnChannel", [this](rt::Int c) { ScriptSound::playSoundOnChannel(shot(), c); }},
        {"loopSoundOnChannel", [this](rt::Int c) { ScriptSound::loopSoundOnChannel(shot(), c); }},
        {"stopSoundOnChannel", [](rt::Int c) { ScriptSound::stopSoundOnChannel(c); }},
        {"pauseSoundOnChannel", [](rt::Int c) { ScriptSound::pauseSoundOnChannel(c); }},
        {"resumeSoundOnChannel", [](rt::Int c) { ScriptSound::resumeSoundOnChannel(c); }},
        {"setVolumeForChannel", [](rt::Int c) { ScriptSound::setVolumeForChannel(0.5, c); }},
        {"setPanningForChannel", [](rt::Int c) { ScriptSound::setPanningForChannel(0.5, c); }},
        {"fadeInSoundOnChannel", [](rt::Int c) { ScriptSound::fadeInSoundOnChannel(c, 1); }},
        {"fadeOutSoundOnChannel", [](rt::Int c) { ScriptSound::fadeOutSoundOnChannel(c, 1); }},
        {"fadeSoundOnChannel", [](rt::Int c) { ScriptSound::fadeSoundOnChannel(c, 1, 50); }},
    };
    // 32 is the first number past the end, and the cast gives the lowest Int, which a check of the
    // upper limit alone would let through.
    for (rt::Int bad : {32, 40, -1, rt::Int(0x80000000)}) {
        for (const Case& c : traced) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(bad));
            auto mark = game->mark();
            c.call(bad);
            EXPECT_EQ(game->tracesSince(mark),
                      std::vector<std::string>{"com/tindral/behavior/Script:0: Invalid sound channel: " +
                                               std::to_string(bad)});
        }
        // A new mark leaves out the messages of the loop above: the position and length calls must
        // add none.
        auto mark = game->mark();
        EXPECT_EQ(ScriptSound::getPositionForChannel(bad), 0);
        EXPECT_EQ(ScriptSound::getSoundLengthForChannel(bad), 0);
        ScriptSound::setPositionForChannel(bad, 10);
        EXPECT_TRUE(game->tracesSince(mark).empty());
    }
    // No bad number may wrap onto a real channel, as 32 would onto 0.
    EXPECT_TRUE(busyChannels().empty());
    for (rt::Int i = 0; i < 32; ++i) EXPECT_EQ(channel(i).volume, 1);
}

}  // namespace
}  // namespace tindral::test
