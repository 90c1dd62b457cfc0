#pragma once

#include <cstdint>

namespace rt {

// Integers wrap on overflow (the build passes -fwrapv); floats are IEEE doubles.
using Int = std::int32_t;
using Float = double;

}  // namespace rt
