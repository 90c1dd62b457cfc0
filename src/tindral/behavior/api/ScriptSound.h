#pragma once

#include <memory>
#include <string>

#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

namespace tindral::models {
class Sound;
class SoundChannel;
}  // namespace tindral::models

namespace tindral::behavior::api {

// The script operations that find sounds and play, loop, pause, fade, pan and stop them on the engine's 32 sound
// channels. Channel numbers are 0 to 31; a per-channel call with another number is ignored with a trace, and the
// position and length queries answer 0 for it. Static members of Script.
struct ScriptSound {
    static std::shared_ptr<models::Sound> getSound(rt::Int id);
    static std::shared_ptr<models::Sound> getSoundByName(const std::string& name);

    // On the first channel that plays nothing, at volume 1 and pan 0; traced when every channel is busy.
    static void playSound(const std::shared_ptr<models::Sound>& clip);
    static void loopSound(const std::shared_ptr<models::Sound>& clip);
    // Whatever the channel played stops; the channel is reset to volume 1 and pan 0.
    static void playSoundOnChannel(const std::shared_ptr<models::Sound>& clip, rt::Int channelNum);
    static void loopSoundOnChannel(const std::shared_ptr<models::Sound>& clip, rt::Int channelNum);
    static void stopSoundOnChannel(rt::Int channelNum);
    static void pauseSoundOnChannel(rt::Int channelNum);
    static void resumeSoundOnChannel(rt::Int channelNum);
    static void stopAllSounds();

    // The value comes first, the channel second.
    static void setVolumeForChannel(rt::Float volume, rt::Int channelNum);
    static void setPanningForChannel(rt::Float pan, rt::Int channelNum);
    // The global factor, applied at once to every channel.
    static void setVolumeForAllSounds(rt::Float volume);

    // Times in seconds, target volumes in percent; the channel comes first.
    static void fadeInSoundOnChannel(rt::Int channelNum, rt::Float time);
    static void fadeOutSoundOnChannel(rt::Int channelNum, rt::Float time);
    static void fadeSoundOnChannel(rt::Int channelNum, rt::Float time, rt::Float volume);
    static void fadeInForAllSounds(rt::Float time);
    static void fadeOutForAllSounds(rt::Float time);
    static void fadeForAllSounds(rt::Float time, rt::Float volume);

    // Milliseconds.
    static rt::Float getPositionForChannel(rt::Int channelNum);
    static void setPositionForChannel(rt::Int channelNum, rt::Int position);
    static rt::Float getSoundLength(const std::shared_ptr<models::Sound>& clip);
    static rt::Float getSoundLengthForChannel(rt::Int channelNum);

    // No effect.
    static void mute();
    static void unmute();

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
