#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/media/SoundTransform.h"

namespace platform {

class Mixer;
struct Voice;

// One playing of a Sound. When the last loop ends it dispatches "soundComplete" on the main thread, during the
// frame after the mixer got there; a channel that was stopped never does. A looping play (Sound::playLooping)
// dispatches it at every end and plays on; once nothing holds its channel it ends at its next end.
class SoundChannel : public EventDispatcher {
public:
    static constexpr const char* SOUND_COMPLETE = Event::SOUND_COMPLETE;

    ~SoundChannel() override;

    // Milliseconds into the sound (a loop starts again at the start time, a looping play at 0); it stays where
    // the channel stopped.
    double position() const;
    void stop();
    // Neither stopped nor at its last end: false once the mixer finished it, even before "soundComplete" came.
    bool playing() const;
    SoundTransform soundTransform() const { return transform_; }
    void setSoundTransform(const SoundTransform& value);

private:
    friend class Sound;
    SoundChannel(std::shared_ptr<Mixer> mixer, std::shared_ptr<Voice> voice, const SoundTransform& transform);
    void complete();
    void passEnded();

    std::shared_ptr<Mixer> mixer_;
    std::shared_ptr<Voice> voice_;
    SoundTransform transform_;
    bool ended_ = false;
};

}  // namespace platform
