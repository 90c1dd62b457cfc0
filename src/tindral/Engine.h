#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Function.h"
#include "runtime/IntHashMap.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/Statics.h"
#include "runtime/Types.h"
#include "tindral/Engine.def"
#include "tindral/models/ActorBase.h"

namespace tindral::models {
class Sound;
class SoundChannel;
}  // namespace tindral::models

namespace tindral {

// The engine singleton. This is the part of it that resources, sound channels and the physics glue use: the
// asset scale, the physics scale, the sound channels with their completion listeners, and the actor table. The
// frame loop, scenes and the rest join it with their own parts.
class Engine : public rt::Object {
public:
    RT_CLASS()

    using ListenerList = rt::Array<rt::Function>;

    static constexpr rt::Int CHANNEL_COUNT = 32;

    TINDRAL_ENGINE_STATICS(RT_STATIC_DECLARE)

    static rt::Float toPhysicalUnits(rt::Float value) { return value / physicsScale; }
    static rt::Float toPixelUnits(rt::Float value) { return value * physicsScale; }
    static void resetStatics();

    // Calls each listener of the list with the list as its argument, walking by index and moving on only when
    // the listener just called is still listed; a text error is traced and the walk goes on.
    static void invokeListeners(const std::shared_ptr<ListenerList>& listeners);

    Engine();

    // The 32 channels, channel i with channelNum i.
    void createChannels();
    // A sound ended on the channel: its currentSound becomes null, then the listeners of the sound it last
    // started and those of the channel are called.
    void soundFinished(rt::Int channelNum);

    std::vector<std::shared_ptr<models::SoundChannel>> channels;
    // Listeners of the current scene (null between scenes).
    std::shared_ptr<rt::ObjectMap<models::Sound, std::shared_ptr<ListenerList>>> soundListeners;
    std::shared_ptr<rt::IntMap<std::shared_ptr<ListenerList>>> channelListeners;
    // Every registered actor by actor ID.
    std::shared_ptr<rt::IntHashMap<std::shared_ptr<models::ActorBase>>> allActors;
};

}  // namespace tindral
