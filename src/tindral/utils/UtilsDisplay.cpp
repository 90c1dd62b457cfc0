/*
 * Walks display trees by recursion into the children that are containers themselves, to call a
 * function on them, to empty them or to turn off mouse input. While emptying, a nested container
 * or tilemap loses its own content before it is detached from its parent.
 */
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Tilemap.h"
#include "runtime/Error.h"
#include "tindral/utils/Utils.h"

namespace tindral::utils {

void Utils::applyToAllChildren(const std::shared_ptr<platform::DisplayObjectContainer>& container,
                               const rt::Function& func) {
    platform::DisplayObjectContainer& c = rt::deref(container);
    // The count is read once, so func must not remove children of this container: later indices
    // would shift and the last would lie past the end.
    const int n = c.numChildren();
    for (int i = 0; i < n; ++i) {
        std::shared_ptr<platform::DisplayObject> child = c.getChildAt(i);
        if (auto sub = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child)) {
            applyToAllChildren(sub, func);
        }
        // Called after the recursion, so func sees descendants before their parent. The container
        // passed in at the top is not itself handed to func.
        func(child);
    }
}

void Utils::removeAllChildren(const std::shared_ptr<platform::DisplayObjectContainer>& container) {
    platform::DisplayObjectContainer& c = rt::deref(container);
    while (c.numChildren() > 0) {
        std::shared_ptr<platform::DisplayObject> child = c.getChildAt(0);
        if (auto sub = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child)) removeAllChildren(sub);
        if (auto map = std::dynamic_pointer_cast<platform::Tilemap>(child)) removeAllTiles(map);
        c.removeChild(child);
    }
}

void Utils::removeAllTiles(const std::shared_ptr<platform::Tilemap>& container) {
    // Tiles of this display list hold no tiles of their own, so one level is the whole tree.
    platform::Tilemap& map = rt::deref(container);
    while (map.numTiles() > 0) map.removeTile(map.getTileAt(0));
}

void Utils::demouse(const std::shared_ptr<platform::DisplayObjectContainer>& container) {
    platform::DisplayObjectContainer& c = rt::deref(container);
    const int n = c.numChildren();
    for (int i = 0; i < n; ++i) {
        if (auto sub = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c.getChildAt(i))) demouse(sub);
        // The flags belong to c, not to the child, and a child that is not a container is left as
        // it is.
        c.setMouseEnabled(false);
        c.setMouseChildren(false);
    }
}

}  // namespace tindral::utils
