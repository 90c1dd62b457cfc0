/*
 * Builds the text through the virtual key and value access, so subclasses supply only those;
 * nesting the guard finds too deep prints as {...}.
 */
#include "runtime/MapBase.h"

#include "runtime/TextFormGuard.h"

namespace rt {

std::string MapBase::toString() const {
    TextFormGuard guard;
    if (guard.tooDeep()) return "{...}";
    std::string out = "{";
    bool first = true;
    for (const Dynamic& key : keysDynamic()) {
        if (!first) out += ", ";
        first = false;
        out += key.toString();
        out += " => ";
        out += getDynamic(key).toString();
    }
    out += '}';
    return out;
}

}  // namespace rt
