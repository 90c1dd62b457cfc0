#pragma once

#include "runtime/Class.h"
#include "tindral/utils/LazyMap.h"

namespace tindral::utils {

// The lazy map keyed by a text (tindral/utils/LazyMap.h).
class LazyStringMap final : public LazyMap<std::string> {
public:
    RT_CLASS()

    using LazyMap::LazyMap;
};

}  // namespace tindral::utils
