#pragma once

#include "runtime/Types.h"

namespace tindral::models::scene {

// The eight neighbour flags of an autotile cell: a set flag means the neighbour in that direction is not the same
// tile.
struct Autotile {
    static constexpr rt::Int NO_AUTOTILE_DATA = 0;
    static constexpr rt::Int CORNER_TL = 1;
    static constexpr rt::Int CORNER_TR = 2;
    static constexpr rt::Int CORNER_BR = 4;
    static constexpr rt::Int CORNER_BL = 8;
    static constexpr rt::Int SIDE_L = 16;
    static constexpr rt::Int SIDE_T = 32;
    static constexpr rt::Int SIDE_R = 64;
    static constexpr rt::Int SIDE_B = 128;
};

}  // namespace tindral::models::scene
