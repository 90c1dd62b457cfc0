#pragma once

#include <string>

#include "runtime/Class.h"
#include "runtime/Object.h"

namespace tindral::models::scene {

// Which quarter of an autotile's source block goes into each quarter of a cell, in half-tile units.
class Corners : public rt::Object {
public:
    RT_CLASS()

    struct Point {
        rt::Float x = 0;
        rt::Float y = 0;
    };

    Corners() = default;
    Corners(Point tl, Point tr, Point bl, Point br) : tl(tl), tr(tr), bl(bl), br(br) {}

    // "TL: (x, y), TR: ..., BL: ..., BR: ..."
    std::string toString() const override;

    Point tl, tr, bl, br;
};

}  // namespace tindral::models::scene
