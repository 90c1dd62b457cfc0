// The layer queries, the drawing order of an actor within the container that holds it, and its moves between
// layers.
#include <algorithm>

#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/scene/Layer.h"

namespace tindral::models {

rt::Int Actor::getLayerID() const {
    return layer ? layer->ID : -1;
}

std::string Actor::getLayerName() const {
    return layer ? layer->layerName : "";
}

rt::Int Actor::getLayerOrder() const {
    return layer ? layer->order : -1;
}

rt::Int Actor::getZIndex() const {
    return parent() ? parent()->getChildIndex(this) : -1;
}

void Actor::setZIndex(rt::Int index) {
    auto* container = parent();
    if (!container) return;
    const rt::Int top = container->numChildren() - 1;
    container->setChildIndex(self(), std::max<rt::Int>(0, std::min(index, top)));
}

void Actor::moveUp() {
    auto* container = parent();
    if (!container) return;
    const rt::Int at = container->getChildIndex(this);
    if (at < container->numChildren() - 1) container->setChildIndex(self(), at + 1);
}

void Actor::moveDown() {
    auto* container = parent();
    if (!container) return;
    const rt::Int at = container->getChildIndex(this);
    if (at > 0) container->setChildIndex(self(), at - 1);
}

void Actor::moveToTop() {
    if (auto* container = parent()) container->setChildIndex(self(), container->numChildren() - 1);
}

void Actor::moveToBottom() {
    if (auto* container = parent()) container->setChildIndex(self(), 0);
}

void Actor::anchorToScreen() {
    if (!isHUD && engine) engine->moveActorToLayer(self(), engine->hudLayer);
}

void Actor::unanchorFromScreen() {
    // A copy: leaving the HUD clears cachedLayer while the move still reads its target.
    auto own = cachedLayer;
    if (isHUD && engine) engine->moveActorToLayer(self(), own);
}

void Actor::moveToLayer(const std::shared_ptr<scene::RegularLayer>& target) {
    auto interactive = std::dynamic_pointer_cast<scene::Layer>(target);
    if (!isHUD && interactive && engine) engine->moveActorToLayer(self(), interactive);
}

void Actor::bringToFront() {
    if (isHUD || !engine) return;
    engine->bringToFront(self());
    moveToTop();
}

void Actor::bringForward() {
    if (!isHUD && engine) engine->bringForward(self());
}

void Actor::sendToBack() {
    if (isHUD || !engine) return;
    engine->sendToBack(self());
    moveToBottom();
}

void Actor::sendBackward() {
    if (!isHUD && engine) engine->sendBackward(self());
}

}  // namespace tindral::models
