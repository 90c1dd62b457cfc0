#include "platform/media/SoundChannel.h"

#include "platform/media/Mixer.h"

namespace platform {

SoundChannel::SoundChannel(std::shared_ptr<Mixer> mixer, std::shared_ptr<Voice> voice, const SoundTransform& transform)
    : mixer(std::move(mixer)), voice(std::move(voice)), transform(transform) {}

SoundChannel::~SoundChannel() = default;

double SoundChannel::position() const {
    std::lock_guard<std::mutex> guard(mixer->voiceLock());
    return static_cast<double>(voice->cursor) * 1000.0 / Mixer::RATE;
}

void SoundChannel::stop() {
    ended = true;
    mixer->remove(voice.get());
}

void SoundChannel::setSoundTransform(const SoundTransform& value) {
    transform = value;
    float left = 0, right = 0;
    gainsFor(value.volume, value.pan, left, right);
    std::lock_guard<std::mutex> guard(mixer->voiceLock());
    voice->leftGain = left;
    voice->rightGain = right;
}

void SoundChannel::complete() {
    if (ended) return;
    ended = true;
    dispatchEvent(std::make_shared<Event>(SOUND_COMPLETE));
}

}  // namespace platform
