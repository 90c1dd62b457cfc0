#pragma once

#include <string>

#include "runtime/Dynamic.h"
#include "tindral/behavior/ScriptArea.h"

namespace tindral::behavior::api {

// The script operations on the game attributes, stored as given, null when absent. Static members of Script.
struct ScriptGameAttributes {
    static rt::Dynamic getGameAttribute(const std::string& name);
    static void setGameAttribute(const std::string& name, const rt::Dynamic& value);

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
