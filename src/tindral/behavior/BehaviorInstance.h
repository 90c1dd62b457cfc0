#pragma once

#include <memory>

#include "runtime/Class.h"
#include "runtime/Map.h"
#include "runtime/Object.h"

namespace tindral::behavior {

// A behaviour placed on an actor type or a scene, with the attribute values given there (keyed by attribute
// ID as decimal text).
class BehaviorInstance : public rt::Object {
public:
    RT_CLASS()

    using Values = rt::StringMap<rt::Dynamic>;

    BehaviorInstance() = default;
    BehaviorInstance(rt::Int behaviorID, std::shared_ptr<Values> values)
        : behaviorID(behaviorID), values(std::move(values)) {}

    rt::Int behaviorID = 0;
    std::shared_ptr<Values> values;
    bool enabled = true;
};

}  // namespace tindral::behavior
