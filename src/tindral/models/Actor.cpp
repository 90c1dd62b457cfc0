#include "tindral/models/Actor.h"

#include "runtime/ClassBuilder.h"

namespace tindral::models {

Actor::Actor() : whenDrawingListeners(std::make_shared<ListenerList>()) {}

void Actor::resetStatics() {}

void Actor::innerUpdate(rt::Float, bool) {}

void Actor::updateDrawingMatrix(bool force) {
    if (paused && !force) return;
    if (!smoothMove) {
        drawX = realX;
        drawY = realY;
    }
}

void Actor::pause() {
    paused = true;
}

void Actor::unpause() {
    paused = false;
}

}  // namespace tindral::models

RT_CLASS_BEGIN(tindral::models::Actor, "com.tindral.models.Actor")
    RT_FIELD(ID);
    RT_FIELD(typeID);
    RT_FIELD(isHUD);
    RT_FIELD(dead);
    RT_FIELD(recycled);
    RT_FIELD(physicsMode);
    RT_FIELD(realX);
    RT_FIELD(realY);
    RT_METHOD(innerUpdate);
RT_CLASS_END()
