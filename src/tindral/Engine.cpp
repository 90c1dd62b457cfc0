#include "tindral/Engine.h"

#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tindral/models/SoundChannel.h"

namespace tindral {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/Engine", "com.tindral.Engine"};
}

#define DEFINE(type, name, start) type Engine::name = start;
TINDRAL_ENGINE_STATICS(DEFINE)
#undef DEFINE

void Engine::resetStatics() {
    TINDRAL_ENGINE_STATICS(RT_STATIC_RESET)
}

void Engine::invokeListeners(const std::shared_ptr<ListenerList>& listeners) {
    if (!listeners) return;
    rt::Int r = 0;
    while (r < listeners->length()) {
        rt::Function f = listeners->get(r);
        try {
            f(listeners);
        } catch (const rt::TextError& e) {
            rt::trace(HERE.at(4242, "invokeListeners"), e.text);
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
