// The scene's behaviours reached by name: their attribute values and the messages sent to their scripts.
#include "tindral/Engine.h"
#include "tindral/behavior/BehaviorManager.h"

namespace tindral {

// Hands each call on to the behaviour manager by name. While the engine holds no manager, reads
// and messages return an empty Dynamic and writes are dropped, so callers need no check of their
// own.
rt::Dynamic Engine::getValue(const std::string& behaviorName, const std::string& attributeName) {
    return behaviors ? behaviors->getAttribute(behaviorName, attributeName) : rt::Dynamic();
}

void Engine::setValue(const std::string& behaviorName, const std::string& attributeName, const rt::Dynamic& value) {
    if (behaviors) behaviors->setAttribute(behaviorName, attributeName, value);
}

rt::Dynamic Engine::say(const std::string& behaviorName, const std::string& msg,
                        const std::shared_ptr<rt::DynamicArray>& args) {
    return behaviors ? behaviors->call2(behaviorName, msg, args) : rt::Dynamic();
}

// Takes no behaviour name, unlike say, so the manager gets just the message and its arguments.
rt::Dynamic Engine::shout(const std::string& msg, const std::shared_ptr<rt::DynamicArray>& args) {
    return behaviors ? behaviors->call(msg, args) : rt::Dynamic();
}

}  // namespace tindral
