#pragma once

#include "runtime/Class.h"
#include "tindral/utils/LazyMap.h"

namespace tindral::utils {

// The lazy map keyed by an integer (tindral/utils/LazyMap.h).
class LazyIntMap final : public LazyMap<rt::Int> {
public:
    RT_CLASS()

    using LazyMap::LazyMap;
};

}  // namespace tindral::utils
