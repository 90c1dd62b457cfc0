#pragma once

#include <memory>

#include "runtime/Types.h"

namespace tindral::models {
class Actor;
}

namespace scripts {

// The one body of the explosion, spark, puff and wave banner: the effect removes itself after its lifetime (ms).
// The step goes with the effect, so an effect removed earlier is not removed twice, and a paused one waits.
void removeAfterLifetime(const std::shared_ptr<tindral::models::Actor>& effect, rt::Float lifetime);

}  // namespace scripts
