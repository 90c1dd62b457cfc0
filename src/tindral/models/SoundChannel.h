#pragma once

#include <memory>

#include "platform/media/SoundTransform.h"
#include "runtime/Class.h"
#include "runtime/Function.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace platform {
class Event;
class Sound;
class SoundChannel;
}  // namespace platform

namespace tindral {
class Engine;
}

namespace tindral::utils::motion {
class TweenFloat;
}

namespace tindral::models {

class Sound;

// One of the engine's 32 sound channels: plays one sound at a time at volume × masterVolume and its pan, loops,
// pauses, resumes, stops and fades it, and tells the engine when a sound played once has ended.
//
// States: idle (currentSound null), playing once, playing looped, paused (currentSound is the stopped platform
// channel). Main thread only; the platform's "soundComplete" arrives there. A looped sound turns round in the
// mixer, with no gap; its platform channel reports each end while it plays on, and looped then does the rest of
// a restart on that same channel.
class SoundChannel : public rt::Object {
public:
    RT_CLASS()

    static rt::Float masterVolume;
    static bool muted;
    static void resetStatics();

    // The engine is held weakly: it owns its channels.
    SoundChannel(const std::shared_ptr<Engine>& engine, rt::Int channelNum);

    // Stops what plays and plays the sound once from the position (ms). Null, with the channel idle, when there
    // is no sound or it cannot play.
    std::shared_ptr<platform::SoundChannel> playSound(const std::shared_ptr<Sound>& sound, rt::Float position = 0);
    // The same, and the sound starts again from 0 each time it ends.
    std::shared_ptr<platform::SoundChannel> loopSound(const std::shared_ptr<Sound>& sound, rt::Float position = 0);
    // true: remembers the position and stops; false: plays on from it (a clip that can no longer play leaves
    // the channel idle).
    void setPause(bool pause);
    void stopSound();
    void setVolume(rt::Float volume);
    void setPanning(rt::Float panning);
    // Fades from the channel's volume to 1, 0 or the target over the seconds; nothing on an idle channel.
    void fadeInSound(rt::Float seconds);
    void fadeOutSound(rt::Float seconds);
    void fadeSound(rt::Float seconds, rt::Float target);

    // Handlers of the platform channel's "soundComplete" and of each fade step.
    void looped(const std::shared_ptr<platform::Event>& event);
    void stopped(const std::shared_ptr<platform::Event>& event);
    void tweenUpdated();

    std::shared_ptr<platform::Sound> currentSource;
    std::shared_ptr<platform::SoundChannel> currentSound;
    std::shared_ptr<Sound> currentClip;
    rt::Float volume = 1;
    rt::Float panning = 0;
    rt::Int channelNum = 0;
    bool looping = false;
    bool paused = false;
    rt::Float position = 0;
    std::weak_ptr<Engine> engine;
    platform::SoundTransform transform;
    std::shared_ptr<utils::motion::TweenFloat> tweenVolume;

private:
    std::shared_ptr<platform::SoundChannel> start(const std::shared_ptr<Sound>& sound, rt::Float position, bool loop);
    void applyTransform();
    // The restart of a loop whose platform channel already plays on from 0.
    void carryOn(const std::shared_ptr<platform::SoundChannel>& playing);
    // Takes up currentSound, now playing sound: its transform, its end listener and the channel's state.
    void adopt(const std::shared_ptr<Sound>& sound, bool loop);
    void listen(const rt::Function& handler);
    void unlisten(const rt::Function& handler);
    const rt::Function& stoppedHandler();
    const rt::Function& loopedHandler();

    // Made once, with the channel held weakly, so that adding and removing them match.
    rt::Function onStopped;
    rt::Function onLooped;
};

}  // namespace tindral::models
