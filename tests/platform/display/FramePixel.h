#pragma once

#include <cstdint>

#include "platform/render/Frame.h"

namespace platform {

// A frame's pixel without its alpha, for exact colour checks.
inline std::uint32_t rgb(const Frame& f, int x, int y) {
    return f.pixel(x, y) & 0xFFFFFF;
}

}  // namespace platform
