#pragma once

#include <memory>

#include "runtime/Class.h"

#include "tindral/mbs/core/MbsType.h"

namespace tindral::mbs::core {

// The six primitive types, compared by identity wherever a typecode is decoded.
// Not for use from other static initialisers: their order across files is not fixed.
struct MbsTypes {
    static const rt::Class& staticClass();
    MbsTypes() = delete;

    static const std::shared_ptr<MbsType> BOOLEAN;
    static const std::shared_ptr<MbsType> INTEGER;
    static const std::shared_ptr<MbsType> FLOAT;
    static const std::shared_ptr<MbsType> STRING;
    static const std::shared_ptr<MbsType> LIST;
    static const std::shared_ptr<MbsType> DYNAMIC;
};

}  // namespace tindral::mbs::core
