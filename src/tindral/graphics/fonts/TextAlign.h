#pragma once

#include "runtime/Types.h"

namespace tindral::graphics::fonts {

// Row alignments of a label; any other value is taken as LEFT.
struct TextAlign {
    static constexpr rt::Int LEFT = 1;
    static constexpr rt::Int RIGHT = 2;
    static constexpr rt::Int CENTER = 3;
};

}  // namespace tindral::graphics::fonts
