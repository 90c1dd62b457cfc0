#pragma once

#include <array>
#include <memory>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "tindral/behavior/ScriptFrame.h"

namespace platform {
class SoundChannel;
}

namespace scripts {

// The scene's sound effects by name: each effect gets the lowest channel this behaviour has not handed out, plays
// at the player's effect volume and keeps its channel for the clip's length, so overlapping effects do not cut
// each other off. Channels 0 (the music) and 1 start taken and stay so.
class Design_107_107_sound : public tindral::behavior::SceneScript {
    TINDRAL_SCENE_SCRIPT(Design_107_107_sound)

    // Entry i is "y" while channel i is taken; anything else (or no entry) is free.
    std::shared_ptr<rt::DynamicArray> _channels;

    // Plays the sound of that name; dropped silently when no channel is free.
    void _customBlock_sounds(const rt::Dynamic& name);

private:
    // What this behaviour last started on each channel: a channel playing something else (a sound the engine
    // put on the first idle channel) is not free, whatever its entry says.
    std::array<std::weak_ptr<platform::SoundChannel>, CHANNELS> started_;
    bool busyWithOtherSound(rt::Int channel) const;
};

}  // namespace scripts
