#pragma once

#include <memory>

#include "runtime/Array.h"
#include "runtime/Object.h"
#include "tindral/behavior/Behavior.h"

namespace tindral::behavior {

class Behavior;

// The ordered set of behaviours of an actor or of the scene.
class BehaviorManager : public rt::Object {
public:
    void add(const std::shared_ptr<Behavior>& behavior) { behaviors->push(behavior); }
    void destroy() { behaviors->clear(); }

    std::shared_ptr<rt::Array<std::shared_ptr<Behavior>>> behaviors =
        std::make_shared<rt::Array<std::shared_ptr<Behavior>>>();
};

}  // namespace tindral::behavior
