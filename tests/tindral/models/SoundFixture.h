#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/media/Mixer.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/system/MainThreadQueue.h"
#include "runtime/Trace.h"
#include "support/EngineFixture.h"
#include "support/kit/GameKit.h"
#include "support/media/OggFixture.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/Sound.h"
#include "tindral/models/SoundChannel.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenManager.h"

namespace tindral::test {

// The sample game with its engine channels on a mixer the test advances by hand. Sound 6 "Shot" (effect, atlas 0)
// is replaced by a clip of the given length, sound 20 "Far" sits in atlas 1 (not loaded), 21 "Gone" has no file.
class SoundTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        start(1.0);
    }
    void start(double shotSeconds) {
        platform::MainThreadQueue::drain();
        mixer = platform::Mixer::createManual();
        platform::Mixer::setShared(mixer);
        kit = kit::GameKit::sample();
        kit.file("assets/sfx/sound-6.ogg", fixtures::oggTone({.seconds = shotSeconds, .channels = 1}));
        kit.sound(20, "Far").head.atlasID = 1;
        kit.sound(21, "Gone");
        kit.game.atlases[0].members.push_back(21);
        kit.omit("assets/sfx/sound-21.ogg");
        install();
        engine = std::make_shared<Engine>();
        Engine::engine = engine;
        engine->createChannels();
        engine->soundListeners =
            std::make_shared<rt::ObjectMap<models::Sound, std::shared_ptr<Engine::ListenerList>>>();
        engine->channelListeners = std::make_shared<rt::IntMap<std::shared_ptr<Engine::ListenerList>>>();
    }
    void TearDown() override {
        for (const auto& c : *engine->channels) c->stopSound();
        engine = nullptr;
        EngineTest::TearDown();
        platform::Mixer::setShared(nullptr);
        platform::MainThreadQueue::drain();
    }

    // One frame: the audio moves on, then the main-thread queue delivers what completed.
    void frame(double ms) {
        mixer->advanceMs(ms);
        platform::MainThreadQueue::drain();
    }
    void tweenSteps(int n) {
        for (int i = 0; i < n; ++i) utils::motion::TweenManager::update(10);
    }
    std::shared_ptr<models::Sound> sound(rt::Int id) { return data->resources->get(id).as<models::Sound>(); }
    std::shared_ptr<models::SoundChannel>& channel(rt::Int i) { return engine->channels->items()[static_cast<size_t>(i)]; }

    // Records "sound:<id>" and "channel:<n>" as the engine's listeners are called.
    void listen(const std::shared_ptr<models::Sound>& s) {
        engine->soundListeners->set(s, rt::Array<rt::Function>::of({rt::Function::fromLambda(
                                           [this, id = s->ID] { events.push_back("sound:" + std::to_string(id)); })}));
    }
    void listen(rt::Int channelNum) {
        engine->channelListeners->set(
            channelNum, rt::Array<rt::Function>::of({rt::Function::fromLambda(
                            [this, channelNum] { events.push_back("channel:" + std::to_string(channelNum)); })}));
    }

    // The kit as it stands, at the engine's scale.
    void install() {
        kit.install();
        data = Data::get();
    }

    std::shared_ptr<platform::Mixer> mixer;
    std::shared_ptr<Engine> engine;
    std::vector<std::string> events;
};

}  // namespace tindral::test
