#pragma once

#include <memory>
#include <vector>

#include "tindral/io/AbstractReader.h"

namespace tindral::io {

// The readers the registry asks, in order, for every resource record it reads. A reader of a new resource kind
// is added in ResourceReaders.cpp, in its place of the order.
class ResourceReaders {
public:
    ResourceReaders() = delete;

    static std::vector<std::shared_ptr<AbstractReader>> create();
};

}  // namespace tindral::io
