#pragma once

#include <memory>
#include <vector>

#include "runtime/Types.h"

namespace tindral::models {
class Actor;
}

namespace scripts {

// The actors of a type that are neither null, dead nor recycled (dying ones too unless asked otherwise), in the
// type's order; a copy, so that the caller may recycle them while it walks.
std::vector<std::shared_ptr<tindral::models::Actor>> liveActorsOfType(rt::Int typeId, bool skipDying = false);

}  // namespace scripts
