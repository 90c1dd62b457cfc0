#pragma once

#include <array>
#include <memory>

#include "runtime/Types.h"

namespace tindral::models {
class Actor;
}

namespace scripts {

// Where an ammunition button sits when the on-screen arrows take part of the bottom row: its left edge for the
// arrow layouts 1, 2 and 3, each either a fixed x or measured back from the screen's right edge.
struct AmmoButtonPlaces {
    struct Place {
        rt::Float x;
        bool fromRight;
    };
    std::array<Place, 3> byArrowMode;
};

// With the arrow controls on and a layout of 1 to 3, moves the button to its place; otherwise it stays where its
// pickup created it. Read once, at the button's start.
void placeAmmoButton(const std::shared_ptr<tindral::models::Actor>& button, const AmmoButtonPlaces& places);

}  // namespace scripts
