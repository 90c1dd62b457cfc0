#pragma once

#include <memory>
#include <string>

#include "runtime/Types.h"

namespace tindral::models {
class Sound;
class SoundChannel;
}  // namespace tindral::models

namespace tindral::behavior::api {

// The script operations that find sounds and play, loop, pause, fade, pan and stop them on the engine's 32 sound
// channels. Channel numbers are 0 to 31; a per-channel call with another number is ignored with a trace, and the
// position and length queries answer 0 for it. Static members of Script.
struct ScriptSound {
    static constexpr rt::Int CHANNELS = 32;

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

    template <class Table>
    static void byName(Table& table) {
        table.staticMethod("getSound", &getSound);
        table.staticMethod("getSoundByName", &getSoundByName);
        table.staticMethod("playSound", &playSound);
        table.staticMethod("loopSound", &loopSound);
        table.staticMethod("playSoundOnChannel", &playSoundOnChannel);
        table.staticMethod("loopSoundOnChannel", &loopSoundOnChannel);
        table.staticMethod("stopSoundOnChannel", &stopSoundOnChannel);
        table.staticMethod("pauseSoundOnChannel", &pauseSoundOnChannel);
        table.staticMethod("resumeSoundOnChannel", &resumeSoundOnChannel);
        table.staticMethod("stopAllSounds", &stopAllSounds);
        table.staticMethod("setVolumeForChannel", &setVolumeForChannel);
        table.staticMethod("setPanningForChannel", &setPanningForChannel);
        table.staticMethod("setVolumeForAllSounds", &setVolumeForAllSounds);
        table.staticMethod("fadeInSoundOnChannel", &fadeInSoundOnChannel);
        table.staticMethod("fadeOutSoundOnChannel", &fadeOutSoundOnChannel);
        table.staticMethod("fadeSoundOnChannel", &fadeSoundOnChannel);
        table.staticMethod("fadeInForAllSounds", &fadeInForAllSounds);
        table.staticMethod("fadeOutForAllSounds", &fadeOutForAllSounds);
        table.staticMethod("fadeForAllSounds", &fadeForAllSounds);
        table.staticMethod("getPositionForChannel", &getPositionForChannel);
        table.staticMethod("setPositionForChannel", &setPositionForChannel);
        table.staticMethod("getSoundLength", &getSoundLength);
        table.staticMethod("getSoundLengthForChannel", &getSoundLengthForChannel);
        table.staticMethod("mute", &mute);
        table.staticMethod("unmute", &unmute);
    }
};

}  // namespace tindral::behavior::api
