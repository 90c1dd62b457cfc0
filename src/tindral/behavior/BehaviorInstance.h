#pragma once

#include <memory>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/OrderedMap.h"

namespace tindral::behavior {

// A behaviour placed on an actor type or a scene, with the attribute values given there (keyed by attribute
// ID as decimal text).
class BehaviorInstance : public rt::Object {
public:
    RT_CLASS()

    // Both keep the game data's order, which decides the order of attribute writes and of init calls.
    using Values = rt::OrderedMap<rt::Dynamic>;
    // Behaviour ID as decimal text to instance: what an actor type or a scene attaches.
    using Map = rt::OrderedMap<std::shared_ptr<BehaviorInstance>>;

    BehaviorInstance() = default;
    BehaviorInstance(rt::Int behaviorID, std::shared_ptr<Values> values)
        : behaviorID(behaviorID), values(std::move(values)) {}

    rt::Int behaviorID = 0;
    std::shared_ptr<Values> values;
    bool enabled = true;
};

}  // namespace tindral::behavior
