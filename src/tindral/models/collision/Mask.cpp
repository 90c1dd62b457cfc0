#include "tindral/models/collision/Mask.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"

namespace tindral::models::collision {

Mask::Mask() : _class(CLASS_NAME) {
    _check[CLASS_NAME] = [this](Mask& other) { return collideMask(other); };
    _check[MASKLIST_CLASS_NAME] = [this](Mask& other) { return collideMasklist(other); };
}

ActorBase& Mask::parentOf(const Mask& mask) {
    if (!mask.parent) throw rt::TextError("Null Object Reference");
    return *mask.parent;
}

bool Mask::collide(Mask& other) {
    if (!parent) throw rt::TextError("Mask must be attached to a parent Entity");
    if (auto it = _check.find(other._class); it != _check.end() && it->second) return it->second(other);
    if (auto it = other._check.find(_class); it != other._check.end() && it->second) return it->second(*this);
    return false;
}

bool Mask::collideMask(Mask& other) {
    const ActorBase& a = parentOf(*this);
    const ActorBase& b = parentOf(other);
    if (a.colX + a.cacheWidth > b.colX && a.colY + a.cacheHeight > b.colY && b.colX + b.cacheWidth > a.colX &&
        b.colY + b.cacheHeight > a.colY) {
        lastBounds = {a.colX, a.colY, a.cacheWidth, a.cacheHeight};
        lastCheckedMask = this;
        return true;
    }
    return false;
}

bool Mask::collideMasklist(Mask& list) {
    return list.collide(*this);
}

void Mask::assignTo(ActorBase* newParent) {
    parent = newParent;
    if (parent) update();
}

}  // namespace tindral::models::collision

RT_CLASS_BEGIN(tindral::models::collision::Mask, "com.tindral.models.collision.Mask")
    RT_FIELD(groupID);
    RT_FIELD(lastColID);
    RT_FIELD(solid);
    RT_FIELD(_class);
RT_CLASS_END()
