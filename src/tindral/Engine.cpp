#include "tindral/Engine.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tindral/models/SoundChannel.h"

namespace tindral {

std::shared_ptr<Engine> Engine::engine;
std::string Engine::IMG_BASE;
rt::Float Engine::SCALE = 1.0;
rt::Float Engine::physicsScale = 10.0;
bool Engine::NO_PHYSICS = false;

void Engine::resetStatics() {
    engine = nullptr;
    IMG_BASE.clear();
    SCALE = 1.0;
    physicsScale = 10.0;
    NO_PHYSICS = false;
}

void Engine::invokeListeners(const std::shared_ptr<ListenerList>& listeners) {
    if (!listeners) return;
    rt::Int r = 0;
    while (r < listeners->length()) {
        rt::Function f = listeners->get(r);
        try {
            f(listeners);
        } catch (const rt::TextError& e) {
            rt::trace("com/tindral/Engine", 4242, e.text);
        }
        if (listeners->indexOf(f) >= 0) ++r;
    }
}

Engine::Engine() : allActors(rt::IntHashMap<std::shared_ptr<models::ActorBase>>::make(256)) {}

void Engine::createChannels() {
    channels.clear();
    auto self = std::static_pointer_cast<Engine>(shared_from_this());
    for (rt::Int i = 0; i < CHANNEL_COUNT; ++i) channels.push_back(std::make_shared<models::SoundChannel>(self, i));
}

void Engine::soundFinished(rt::Int channelNum) {
    if (channelNum < 0 || channelNum >= static_cast<rt::Int>(channels.size())) return;
    const auto& sc = channels[static_cast<std::size_t>(channelNum)];
    if (soundListeners) {
        auto listeners = sc->currentClip ? soundListeners->get(sc->currentClip) : nullptr;
        sc->currentSound = nullptr;
        invokeListeners(listeners);
    } else {
        sc->currentSound = nullptr;
    }
    if (channelListeners) invokeListeners(channelListeners->get(channelNum));
}

}  // namespace tindral

RT_CLASS_TABLE(tindral::Engine, "com.tindral.Engine",
               RT_STATIC(engine) RT_STATIC(IMG_BASE) RT_STATIC(SCALE) RT_STATIC(physicsScale) RT_STATIC(NO_PHYSICS)
                   RT_STATIC_METHOD(toPhysicalUnits) RT_STATIC_METHOD(toPixelUnits) RT_STATIC_METHOD(resetStatics)
                       RT_METHOD(soundFinished))
