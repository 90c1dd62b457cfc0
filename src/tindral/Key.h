#pragma once

#include <string>

#include "runtime/Types.h"

namespace tindral {

// Key codes by the names the settings' key mapping uses ("LEFT", "A", "SPACE", "NUMBER_1").
class Key {
public:
    // The code of a key name, -1 for a name that is not a key.
    static rt::Int codeOf(const std::string& name);
};

}  // namespace tindral
