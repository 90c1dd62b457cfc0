/*
 * Looks up the place for the current arrow layout and moves the button sideways to it, leaving its
 * height alone.
 */
#include "scripts/AmmoButtonRow.h"

#include "scripts/ScriptKit.h"
#include "tindral/behavior/Script.h"
#include "tindral/models/Actor.h"

namespace scripts {

void placeAmmoButton(const std::shared_ptr<tindral::models::Actor>& button, const AmmoButtonPlaces& places) {
    using tindral::behavior::Script;
    if (!button || !Script::getGameAttribute("ArrowControl").toBool()) return;
    const rt::Float mode = gameNumber("ArrowMode");
    for (rt::Int m = 1; m <= 3; ++m) {
        if (mode != m) continue;
        const auto& place = places.byArrowMode[static_cast<std::size_t>(m - 1)];
        // On a screen 320 wide, an x of 40 measured from the right gives 280.
        button->setX(place.fromRight ? Script::getScreenWidth() - place.x : place.x);
    }
}

}  // namespace scripts
