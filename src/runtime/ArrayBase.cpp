/*
 * Builds an array's bracketed text through the virtual length and element access, so one body
 * serves every element type.
 */
#include "runtime/ArrayBase.h"

#include "runtime/TextFormGuard.h"

namespace rt {

std::string ArrayBase::toString() const {
    TextFormGuard guard;
    if (guard.tooDeep()) return "[...]";
    std::string out = "[";
    Int n = length();
    for (Int i = 0; i < n; ++i) {
        if (i) out += ',';
        out += getDynamic(i).toString();
    }
    out += ']';
    return out;
}

}  // namespace rt
