/*
 * Tests a rectangle, offset from its parent's position, against another hitbox or against an
 * actor's cached box. A hit is recorded in lastBounds and lastCheckedMask, and a miss leaves both
 * as they were. The position and size setters all go through changed, which passes a real change
 * on to the owning list. The last part registers the class for use by name.
 */
#include "tindral/models/collision/Hitbox.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"

namespace tindral::models::collision {

Hitbox::Hitbox(rt::Int width, rt::Int height, rt::Int x, rt::Int y, bool solid, rt::Int groupID)
    : _width(width), _height(height), _x(x), _y(y) {
    _class = CLASS_NAME;
    lastBounds.width = width;
    lastBounds.height = height;
    this->groupID = groupID;
    this->solid = solid;
    // This adds to the tests that Mask's constructor registered. The call is virtual and made
    // later, so an override in a derived class runs through this entry too.
    _check[CLASS_NAME] = [this](Mask& other) { return collideHitbox(other); };
}

bool Hitbox::collideHitbox(Mask& other) {
    // The cast also accepts classes derived from Hitbox, such as Grid; any other mask counts as a
    // miss.
    auto* box = dynamic_cast<Hitbox*>(&other);
    if (!box) return false;
    const ActorBase& a = parentOf(*this);
    const ActorBase& b = parentOf(other);
    const rt::Float l1 = a.colX + _x, t1 = a.colY + _y;
    const rt::Float l2 = b.colX + box->_x, t2 = b.colY + box->_y;
    // The comparisons are strict: with widths of 10, boxes at x 0 and 10 miss because 10 > 10 is
    // false, while at 0 and 9 they overlap in x.
    if (l1 + _width > l2 && t1 + _height > t2 && l2 + box->_width > l1 && t2 + box->_height > t1) {
        lastBounds = {l1, t1, double(_width), double(_height)};
        lastCheckedMask = this;
        return true;
    }
    return false;
}

bool Hitbox::collideMask(Mask& other) {
    const ActorBase& a = parentOf(*this);
    const ActorBase& b = parentOf(other);
    const rt::Float l1 = a.colX + _x, t1 = a.colY + _y;
    // The other side is its parent's cached box, whatever shape the other mask itself has.
    if (l1 + _width > b.colX && t1 + _height > b.colY && b.colX + b.cacheWidth > l1 && b.colY + b.cacheHeight > t1) {
        // The parent's box, as the base test records it.
        lastBounds = {a.colX, a.colY, a.cacheWidth, a.cacheHeight};
        lastCheckedMask = this;
        return true;
    }
    return false;
}

void Hitbox::update() {
    if (parent && list) list->update();
}

std::shared_ptr<Hitbox> Hitbox::clone() const {
    // Only these six values carry over; the last hit and the collide types start afresh. Called on
    // a Grid, this gives a plain Hitbox without cells.
    return std::make_shared<Hitbox>(_width, _height, _x, _y, solid, groupID);
}

rt::Int Hitbox::changed(rt::Int& field, rt::Int value) {
    if (field == value) return value;
    field = value;
    if (list) {
        list->update();
    } else if (parent) {
        // Without a list Hitbox::update does nothing, so this call matters only to a class that
        // overrides it.
        update();
    }
    return value;
}

rt::Int Hitbox::set_x(rt::Int value) {
    return changed(_x, value);
}
rt::Int Hitbox::set_y(rt::Int value) {
    return changed(_y, value);
}
rt::Int Hitbox::set_width(rt::Int value) {
    return changed(_width, value);
}
rt::Int Hitbox::set_height(rt::Int value) {
    return changed(_height, value);
}

}  // namespace tindral::models::collision

namespace {

// By name every argument is optional.
std::shared_ptr<rt::Object> makeHitbox(std::span<const rt::Dynamic> a) {
    // A null counts as missing: a null width gives 1, just as leaving it out does.
    auto arg = [&](std::size_t i, rt::Dynamic otherwise) { return i < a.size() && !a[i].isNull() ? a[i] : otherwise; };
    return std::make_shared<tindral::models::collision::Hitbox>(arg(0, 1).toInt(), arg(1, 1).toInt(), arg(2, 0).toInt(),
                                                                arg(3, 0).toInt(), arg(4, true).toBool(),
                                                                arg(5, 0).toInt());
}

bool collideHitboxByName(tindral::models::collision::Hitbox& h,
                         const std::shared_ptr<tindral::models::collision::Mask>& other) {
    return h.collideHitbox(rt::deref(other));
}

}  // namespace

RT_CLASS_BEGIN(tindral::models::collision::Hitbox)
    RT_PARENT(tindral::models::collision::Mask);
    RT_PROPERTY(x);
    RT_PROPERTY(y);
    RT_PROPERTY(width);
    RT_PROPERTY(height);
    // Writes to these raw fields do not pass through changed, so the list is not updated as it is
    // by the setters.
    RT_FIELD(_width);
    RT_FIELD(_height);
    RT_FIELD(_x);
    RT_FIELD(_y);
    table.method("collideHitbox", &collideHitboxByName);
    RT_METHOD(clone);
    table.factory(&makeHitbox);
RT_CLASS_END()
