/*
 * Lets a caller steer one voice and turns the mixer's callbacks into events. Voice fields are read
 * and changed under the mixer's voiceLock, but ended_ has no lock, so stop, playing and the
 * callbacks belong on one thread.
 */
#include "platform/media/SoundChannel.h"

#include "platform/media/Mixer.h"

namespace platform {

SoundChannel::SoundChannel(std::shared_ptr<Mixer> mixer, std::shared_ptr<Voice> voice, const SoundTransform& transform)
    : mixer_(std::move(mixer)), voice_(std::move(voice)), transform_(transform) {}

SoundChannel::~SoundChannel() {
    // No one is left to stop a looping play: it ends at its next end, as a play restarted by hand would.
    std::lock_guard<std::mutex> guard(mixer_->voiceLock());
    if (voice_->loopFrame >= 0) {
        voice_->loopFrame = -1;
        // Makes the coming end the last, however many passes went by.
        voice_->passesLeft = 1;
    }
}

double SoundChannel::position() const {
    std::lock_guard<std::mutex> guard(mixer_->voiceLock());
    return static_cast<double>(voice_->cursor) * 1000.0 / Mixer::RATE;
}

void SoundChannel::stop() {
    // Set first, so a callback already on its way dispatches nothing.
    ended_ = true;
    mixer_->remove(voice_.get());
}

bool SoundChannel::playing() const {
    if (ended_) return false;
    std::lock_guard<std::mutex> guard(mixer_->voiceLock());
    return !voice_->finished;
}

void SoundChannel::setSoundTransform(const SoundTransform& value) {
    transform_ = value;
    float left = 0, right = 0;
    // Worked out before locking, to hold the mixer up only for two stores.
    gainsFor(value.volume, value.pan, left, right);
    std::lock_guard<std::mutex> guard(mixer_->voiceLock());
    voice_->leftGain = left;
    voice_->rightGain = right;
}

void SoundChannel::complete() {
    if (ended_) return;
    // Set before dispatching, so listeners already see playing() as false.
    ended_ = true;
    dispatchEvent(std::make_shared<Event>(SOUND_COMPLETE));
}

void SoundChannel::passEnded() {
    if (!ended_) dispatchEvent(std::make_shared<Event>(SOUND_COMPLETE));
}

}  // namespace platform
