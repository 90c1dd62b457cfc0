#pragma once

#include <memory>

#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

namespace tindral::models {
class Font;
}

namespace tindral::behavior::api {

// The script operations on fonts. Static members of Script.
struct ScriptFonts {
    // Null unless the resource with that ID is a font.
    static std::shared_ptr<models::Font> getFont(rt::Int fontID);

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
