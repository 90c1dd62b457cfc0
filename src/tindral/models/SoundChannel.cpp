#include "tindral/models/SoundChannel.h"

#include "platform/events/Event.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "tindral/Engine.h"
#include "tindral/models/Sound.h"
#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/TweenFloat.h"

namespace tindral::models {

namespace {
const char* const SOUND_COMPLETE = platform::SoundChannel::SOUND_COMPLETE;
}

rt::Float SoundChannel::masterVolume = 1;
bool SoundChannel::muted = false;

void SoundChannel::resetStatics() {
    muted = false;
    masterVolume = 1;
}

SoundChannel::SoundChannel(const std::shared_ptr<Engine>& engine, rt::Int channelNum)
    : channelNum(channelNum), engine(engine), tweenVolume(std::make_shared<utils::motion::TweenFloat>()) {}

const rt::Function& SoundChannel::stoppedHandler() {
    if (!onStopped) {
        std::weak_ptr<SoundChannel> self = std::static_pointer_cast<SoundChannel>(shared_from_this());
        onStopped = rt::Function::fromLambda([self](std::shared_ptr<platform::Event> e) {
            if (auto channel = self.lock()) channel->stopped(e);
        });
    }
    return onStopped;
}

const rt::Function& SoundChannel::loopedHandler() {
    if (!onLooped) {
        std::weak_ptr<SoundChannel> self = std::static_pointer_cast<SoundChannel>(shared_from_this());
        onLooped = rt::Function::fromLambda([self](std::shared_ptr<platform::Event> e) {
            if (auto channel = self.lock()) channel->looped(e);
        });
    }
    return onLooped;
}

void SoundChannel::listen(const rt::Function& handler) {
    if (currentSound) currentSound->addEventListener(SOUND_COMPLETE, handler);
}

void SoundChannel::unlisten(const rt::Function& handler) {
    if (currentSound) currentSound->removeEventListener(SOUND_COMPLETE, handler);
}

void SoundChannel::applyTransform() {
    if (currentSound) currentSound->setSoundTransform(transform);
}

std::shared_ptr<platform::SoundChannel> SoundChannel::start(const std::shared_ptr<Sound>& sound, rt::Float at,
                                                            bool loop) {
    if (currentSound) {
        currentSound->stop();
        paused = false;
    }
    if (!sound) {
        // Nothing plays now: the channel is idle, not a stopped sound that never ends.
        currentSound = nullptr;
        currentSource = nullptr;
        looping = false;
        return nullptr;
    }
    sound->volume = volume * masterVolume;
    currentClip = sound;
    // A loop turns round in the mixer, on the sample: a restart from the main thread would leave a frame's gap.
    currentSound = loop ? sound->playLooping(at) : sound->play(at);
    if (!currentSound) {
        currentClip = nullptr;
        currentSource = nullptr;
        return nullptr;
    }
    adopt(sound, loop);
    return currentSound;
}

void SoundChannel::adopt(const std::shared_ptr<Sound>& sound, bool loop) {
    transform.volume = volume * masterVolume;
    transform.pan = panning;
    applyTransform();
    listen(loop ? loopedHandler() : stoppedHandler());
    currentSource = sound->src;
    looping = loop;
}

std::shared_ptr<platform::SoundChannel> SoundChannel::playSound(const std::shared_ptr<Sound>& sound, rt::Float at) {
    return start(sound, at, false);
}

std::shared_ptr<platform::SoundChannel> SoundChannel::loopSound(const std::shared_ptr<Sound>& sound, rt::Float at) {
    return start(sound, at, true);
}

namespace {

// An end reported by a platform channel that is no longer the one playing here (a listener started another).
bool stale(const std::shared_ptr<platform::Event>& event, const std::shared_ptr<platform::SoundChannel>& current) {
    return event && event->target && current && event->target != current;
}

}  // namespace

void SoundChannel::looped(const std::shared_ptr<platform::Event>& event) {
    auto ended = event ? std::dynamic_pointer_cast<platform::SoundChannel>(event->target) : nullptr;
    if (stale(event, currentSound)) {
        // Another sound has the channel now: the loop that ended must not play on beneath it.
        if (ended) ended->stop();
        return;
    }
    unlisten(loopedHandler());
    // Also after the engine was told of the end (a resumed loop): the sound starts again, which the mixer has
    // already done when the ended channel plays on.
    if (ended && ended->playing() && currentClip) {
        carryOn(ended);
    } else {
        loopSound(currentClip, 0);
    }
}

void SoundChannel::carryOn(const std::shared_ptr<platform::SoundChannel>& playing) {
    // What loopSound (currentClip, 0) leaves behind, over the platform channel that is already on its next pass.
    paused = false;
    currentClip->volume = volume * masterVolume;
    currentSound = playing;
    unlisten(stoppedHandler());
    adopt(currentClip, true);
}

void SoundChannel::stopped(const std::shared_ptr<platform::Event>& event) {
    if (!currentSound || stale(event, currentSound)) return;
    unlisten(stoppedHandler());
    if (auto owner = engine.lock()) {
        owner->soundFinished(channelNum);
    } else {
        currentSound = nullptr;
    }
}

void SoundChannel::setPause(bool pause) {
    if (!currentSound) return;
    if (pause) {
        unlisten(loopedHandler());
        position = currentSound->position();
        currentSound->stop();
        paused = true;
        return;
    }
    if (!currentSource || !paused) return;
    // A loop plays on from 0 at the end without waiting for the main thread; the end is still reported below.
    currentSound = !currentClip ? nullptr : looping ? currentClip->playLooping(position) : currentClip->play(position);
    if (!currentSound) {
        // The clip can no longer play (its atlas was unloaded): nothing is left to resume.
        currentSource = nullptr;
        paused = false;
        position = 0;
        return;
    }
    applyTransform();
    listen(stoppedHandler());
    if (looping) listen(loopedHandler());
    paused = false;
}

void SoundChannel::stopSound() {
    if (!currentSound) return;
    currentSound->stop();
    position = 0;
    currentSource = nullptr;
    currentSound = nullptr;
    paused = false;
}

void SoundChannel::setVolume(rt::Float value) {
    volume = value;
    if (currentSound) {
        transform.volume = masterVolume * value;
        applyTransform();
    }
}

void SoundChannel::setPanning(rt::Float value) {
    panning = value;
    if (currentSound) {
        transform.pan = value;
        applyTransform();
    }
}

void SoundChannel::fadeSound(rt::Float seconds, rt::Float target) {
    if (!currentSound) return;
    if (!tweenVolume->onUpdate) {
        std::weak_ptr<SoundChannel> self = std::static_pointer_cast<SoundChannel>(shared_from_this());
        tweenVolume->doOnUpdate(rt::Function::fromLambda([self] {
            if (auto channel = self.lock()) channel->tweenUpdated();
        }));
    }
    // From the channel's own volume: the master volume is applied once, in tweenUpdated.
    tweenVolume->tween(volume, target, utils::motion::Easing::linear, rt::toInt(seconds * 1000));
}

void SoundChannel::fadeInSound(rt::Float seconds) {
    fadeSound(seconds, 1);
}

void SoundChannel::fadeOutSound(rt::Float seconds) {
    fadeSound(seconds, 0);
}

void SoundChannel::tweenUpdated() {
    volume = tweenVolume->value;
    if (currentSound) {
        transform.volume = masterVolume * volume;
        applyTransform();
    }
}

}  // namespace tindral::models

RT_CLASS_BEGIN(tindral::models::SoundChannel)
    RT_FIELD(currentSource);
    RT_FIELD(currentSound);
    RT_FIELD(currentClip);
    RT_FIELD(volume);
    RT_FIELD(panning);
    RT_FIELD(channelNum);
    RT_FIELD(looping);
    RT_FIELD(paused);
    RT_FIELD(position);
    RT_FIELD(tweenVolume);
    RT_STATIC(masterVolume);
    RT_STATIC(muted);
    RT_STATIC_METHOD(resetStatics);
    RT_METHOD(playSound);
    RT_METHOD(loopSound);
    RT_METHOD(setPause);
    RT_METHOD(stopSound);
    RT_METHOD(setVolume);
    RT_METHOD(setPanning);
    RT_METHOD(fadeInSound);
    RT_METHOD(fadeOutSound);
    RT_METHOD(fadeSound);
RT_CLASS_END()
