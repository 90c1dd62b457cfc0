#pragma once

#include <cstdint>

#include "runtime/Number.h"
#include "runtime/Types.h"

// The conversions between channel fractions (0 … 1) and 8-bit channel values shared by the colour records.
namespace tindral::utils::colorbytes {

inline constexpr rt::Float INV255 = 0.00392156862745098;

// Rounded half away from zero and not clamped (1.5 gives 383); NaN gives 0.
inline rt::Int byteOf(rt::Float fraction) {
    const rt::Float y = fraction * 255;
    if (y > 0) return rt::toInt(y + 0.5);
    if (y < 0) return rt::toInt(y - 0.5);
    return 0;
}

// The fraction clamped into 0 … 1 first, so always 0 … 255.
inline rt::Int clampedByteOf(rt::Float fraction) {
    if (fraction < 0) fraction = 0;
    if (fraction > 1) fraction = 1;
    return byteOf(fraction);
}

inline rt::Float fractionOf(rt::Int byte) {
    return byte * INV255;
}

// Packed colours are signed Ints; bit work is done unsigned.
inline uint32_t bits(rt::Int c) {
    return static_cast<uint32_t>(c);
}
inline rt::Int packed(uint32_t c) {
    return static_cast<rt::Int>(c);
}
inline uint32_t shl(rt::Int v, int n) {
    return static_cast<uint32_t>(v) << n;
}

}  // namespace tindral::utils::colorbytes
