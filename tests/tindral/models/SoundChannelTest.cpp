/*
 * Sound channels are run against a mixer whose time moves only when a test says so. frame() lets a
 * number of milliseconds pass, tweenSteps() advances the fades, and listen() notes the end of a
 * sound or channel in the events list. The clip used nearly throughout, sound 6, lasts 1000 ms, so
 * the times in the tests are chosen just before or after that mark. The master volume is a static
 * that scales what is heard without changing a channel's own volume.
 */
#include "SoundFixture.h"
#include "runtime/Error.h"

namespace tindral::test {
namespace {

using models::SoundChannel;

TEST_F(SoundTest, VolumeIsTheChannelsTimesTheMaster) {
    auto& c = channel(0);
    c->setVolume(0.5);  // idle: only stored
    EXPECT_EQ(c->currentSound, nullptr);
    // Set before playing, so the new sound starts at 0.5 times 0.5, or 0.25. Raising the channel
    // to 1 later gives 0.5, with the master still applied.
    SoundChannel::masterVolume = 0.5;
    auto playing = c->playSound(sound(6));
    ASSERT_TRUE(playing);
    EXPECT_DOUBLE_EQ(playing->soundTransform().volume, 0.25);
    EXPECT_DOUBLE_EQ(sound(6)->volume, 0.25);
    c->setPanning(-0.5);
    EXPECT_DOUBLE_EQ(playing->soundTransform().pan, -0.5);
    c->setVolume(1);
    EXPECT_DOUBLE_EQ(playing->soundTransform().volume, 0.5);
}

TEST_F(SoundTest, FadesRunFromTheChannelsOwnVolume) {
    auto& c = channel(0);
    ASSERT_TRUE(c->loopSound(sound(6)));
    c->fadeOutSound(2);
    // A tween step is 10 ms: 100 steps are half of this fade of two seconds, and the volume is at
    // 0.5.
    tweenSteps(100);
    EXPECT_NEAR(c->volume, 0.5, 1e-9);
    tweenSteps(100);
    EXPECT_DOUBLE_EQ(c->volume, 0);
    EXPECT_DOUBLE_EQ(c->currentSound->soundTransform().volume, 0);
    EXPECT_TRUE(c->currentSound);  // still playing, silently
    EXPECT_FALSE(c->paused);
    c->fadeInSound(1);
    tweenSteps(100);
    EXPECT_DOUBLE_EQ(c->volume, 1);

    // Under a master volume the fade starts where the channel is, not lower: the master applies once.
    SoundChannel::masterVolume = 0.5;
    c->setVolume(0.8);
    // The way from 0.8 to 0.3 takes 25 steps of 0.02. After the first the channel is at 0.78 and
    // is heard at 0.39; the other 24 bring it to 0.3, heard at 0.15.
    c->fadeSound(0.25, 0.3);
    tweenSteps(1);
    EXPECT_NEAR(c->volume, 0.78, 1e-9);
    EXPECT_NEAR(c->currentSound->soundTransform().volume, 0.39, 1e-9);
    tweenSteps(24);
    EXPECT_NEAR(c->volume, 0.3, 1e-9);
    EXPECT_NEAR(c->currentSound->soundTransform().volume, 0.15, 1e-9);
    EXPECT_FALSE(c->tweenVolume->active);

    auto& idle = channel(1);
    // There is no sound to fade on this channel, so its volume keeps its value.
    idle->fadeSound(1, 0.2);
    tweenSteps(100);
    EXPECT_DOUBLE_EQ(idle->volume, 1);
}

TEST_F(SoundTest, SoundPlayedOnceTellsTheEngineWhenItEnds) {
    auto shot = sound(6);
    listen(shot);
    listen(3);
    ASSERT_TRUE(channel(3)->playSound(shot));
    EXPECT_FALSE(channel(3)->looping);
    // At 900 ms the sound is still running. The next 200 ms take it past its end, and the sound's
    // listeners hear of it before the channel's.
    frame(900);
    EXPECT_TRUE(events.empty());
    frame(200);
    EXPECT_EQ(events, (std::vector<std::string>{"sound:6", "channel:3"}));
    EXPECT_EQ(channel(3)->currentSound, nullptr);
    // The clip stays known after the end; only the playing sound is cleared.
    EXPECT_EQ(channel(3)->currentClip, shot);
}

TEST_F(SoundTest, LoopedSoundStartsAgainWithoutEnding) {
    listen(2);
    auto first = channel(2)->loopSound(sound(6));
    ASSERT_TRUE(first);
    EXPECT_TRUE(channel(2)->looping);
    frame(1100);
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(channel(2)->currentSound);
    // The mixer turned round at the end, on the sample: the same platform channel is 100 ms into the next pass.
    EXPECT_EQ(channel(2)->currentSound, first);
    EXPECT_TRUE(channel(2)->looping);
    EXPECT_NEAR(channel(2)->currentSound->position(), 100, 1);
}

TEST_F(SoundTest, PausedLoopResumesWhereItWasThenReportsItsEndAndLoops) {
    listen(0);
    auto& c = channel(0);
    c->loopSound(sound(6));
    frame(300);
    c->setPause(true);
    EXPECT_TRUE(c->paused);
    EXPECT_NEAR(c->position, 300, 30);
    // Kept apart from the channel so that the position after resuming can be compared with the
    // moment of the pause, whatever the channel does with its own field.
    const double at = c->position;
    frame(2000);  // nothing plays while paused
    EXPECT_TRUE(events.empty());
    c->setPause(false);
    EXPECT_FALSE(c->paused);
    EXPECT_NEAR(c->currentSound->position(), at, 1);
    frame(800);
    // The resumed sound ends once: the engine hears of it, and the loop goes on from the start, where the mixer
    // turned round (800 ms after resuming at `at`, of a sound of 1000 ms).
    EXPECT_EQ(events, (std::vector<std::string>{"channel:0"}));
    ASSERT_TRUE(c->currentSound);
    EXPECT_TRUE(c->looping);
    EXPECT_NEAR(c->currentSound->position(), at - 200, 1);
}

TEST_F(SoundTest, PlayingOnAPausedChannelClearsThePause) {
    auto& c = channel(0);
    c->playSound(sound(6));
    c->setPause(true);
    // Starting a new sound ends the pause. The setPause(false) that follows must then do nothing,
    // or it would replace the new sound with the one that was paused.
    auto next = c->loopSound(sound(6), 100);
    EXPECT_FALSE(c->paused);
    c->setPause(false);  // not paused: nothing
    EXPECT_EQ(c->currentSound, next);
    c->setPause(true);
    c->stopSound();
    EXPECT_FALSE(c->paused);
    EXPECT_DOUBLE_EQ(c->position, 0);
    EXPECT_EQ(c->currentSound, nullptr);
    EXPECT_EQ(c->currentSource, nullptr);
    c->setPause(false);
    EXPECT_EQ(c->currentSound, nullptr);
}

TEST_F(SoundTest, NothingToPlayLeavesTheChannelIdle) {
    auto& c = channel(0);
    c->playSound(sound(6));
    // Playing null also stops what was playing, which is why the mixer is checked and not just the
    // channel's fields.
    EXPECT_EQ(c->playSound(nullptr), nullptr);
    EXPECT_EQ(c->currentSound, nullptr);
    EXPECT_FALSE(c->looping);
    EXPECT_EQ(mixer->playing(), 0u);

    // An effect whose atlas is not loaded: traced, and the channel is idle.
    c->loopSound(sound(6));
    rt::TraceCapture trace;
    EXPECT_EQ(c->playSound(sound(20)), nullptr);
    EXPECT_EQ(c->currentSound, nullptr);
    EXPECT_EQ(c->currentClip, nullptr);
    EXPECT_EQ(mixer->playing(), 0u);
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_EQ(trace.lines()[0], "com/tindral/models/Sound:88: Trying to play uninitialized sound: Far - 20");
}

// The clip's source is closed between pause and resume. Resuming cannot start it, and the channel
// must end up idle, not paused on something it can no longer play.
TEST_F(SoundTest, ResumingAClipThatIsGoneGoesIdle) {
    auto& c = channel(0);
    c->playSound(sound(6));
    c->setPause(true);
    auto shot = sound(6);
    shot->src->close();  // as when its atlas is unloaded while the channel is paused
    c->setPause(false);
    EXPECT_EQ(c->currentSound, nullptr);
    EXPECT_FALSE(c->paused);
    EXPECT_EQ(c->currentSource, nullptr);
}

TEST_F(SoundTest, ThirtyTwoChannelsPlayAndComplete) {
    for (rt::Int i = 0; i < Engine::CHANNEL_COUNT; ++i) {
        listen(i);
        ASSERT_TRUE(channel(i)->playSound(sound(6), i * 10)) << i;
    }
    EXPECT_EQ(mixer->playing(), 32u);
    // Longer than the clip, so every channel finishes within this one call, and each must report
    // its own end.
    frame(1100);
    EXPECT_EQ(events.size(), 32u);
    for (const auto& c : *engine->channels) EXPECT_EQ(c->currentSound, nullptr);
}

}  // namespace
}  // namespace tindral::test

namespace tindral::test {
namespace {

TEST_F(SoundTest, SoundEndingBetweenScenesOnlyFreesTheChannel) {
    listen(sound(6));
    // With both listener tables gone there is nobody to tell, but the channel still has to be
    // freed. They are cleared after listen(), which enters its listener in one of them.
    engine->soundListeners = nullptr;
    engine->channelListeners = nullptr;
    channel(0)->playSound(sound(6));
    frame(1100);
    EXPECT_EQ(channel(0)->currentSound, nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(SoundTest, ListenerErrorsAreTracedAndTheNextListenerRuns) {
    engine->channelListeners->set(
        1, rt::Array<rt::Function>::of({rt::Function::fromLambda([] { throw rt::TextError("broken listener"); }),
                                        rt::Function::fromLambda([this] { events.push_back("second"); })}));
    channel(1)->playSound(sound(6));
    // Opened after playing, so the single line expected below can only come from the end of the
    // sound.
    rt::TraceCapture trace;
    frame(1100);
    EXPECT_EQ(events, std::vector<std::string>{"second"});
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_EQ(trace.lines()[0], "com/tindral/Engine:4242: broken listener");
}

}  // namespace
}  // namespace tindral::test
