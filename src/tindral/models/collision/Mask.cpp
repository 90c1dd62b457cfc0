/*
 * Chooses the collision test for a pair of masks at run time and supplies the basic one, which
 * compares the parents' cached boxes. Masks keep their tests in _check under class names, and
 * collide searches its own table before the other mask's. A parent has to be attached through
 * assignTo before any of this works. The second half exposes masks by name, turning bare pointers
 * and vectors into runtime values.
 */
#include "tindral/models/collision/Mask.h"

#include "runtime/Array.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "tindral/models/collision/CollisionInfo.h"
#include "tindral/utils/GeometryByName.h"

namespace tindral::models::collision {

// _class is the key under which other masks look this one up, so derived constructors overwrite it
// with their own name.
Mask::Mask() : _class(CLASS_NAME) {
    _check[CLASS_NAME] = [this](Mask& other) { return collideMask(other); };
    _check[MASKLIST_CLASS_NAME] = [this](Mask& other) { return collideMasklist(other); };
}

// Guards uses of the bare parent pointer: a detached mask raises an error that can be caught
// instead of a null dereference.
ActorBase& Mask::parentOf(const Mask& mask) {
    if (!mask.parent) throw rt::TextError("Null Object Reference");
    return *mask.parent;
}

bool Mask::collide(Mask& other) {
    // Only this mask's parent is checked here; the other's is checked by parentOf in the tests
    // that read it.
    if (!parent) throw rt::TextError("Mask must be attached to a parent Entity");
    if (auto it = _check.find(other._class); it != _check.end() && it->second) return it->second(other);
    // The reversed lookup lets a Hitbox meet a Grid: the hitbox has no entry for Grid, so the
    // grid's Hitbox entry runs with the sides swapped, and the hit is recorded from the grid's
    // side. A pair with no test in either table does not collide.
    if (auto it = other._check.find(_class); it != other._check.end() && it->second) return it->second(*this);
    return false;
}

bool Mask::collideMask(Mask& other) {
    const ActorBase& a = parentOf(*this);
    const ActorBase& b = parentOf(other);
    // With a at x 0 and 20 wide, b at x 15 overlaps in x, but b at x 20 only touches and misses.
    if (a.colX + a.cacheWidth > b.colX && a.colY + a.cacheHeight > b.colY && b.colX + b.cacheWidth > a.colX &&
        b.colY + b.cacheHeight > a.colY) {
        lastBounds = {a.colX, a.colY, a.cacheWidth, a.cacheHeight};
        lastCheckedMask = this;
        return true;
    }
    return false;
}

bool Mask::collideMasklist(Mask& list) {
    // Swaps the sides: the list runs its own collide with this mask as the other one.
    return list.collide(*this);
}

void Mask::assignTo(ActorBase* newParent) {
    parent = newParent;
    // The parent is stored first because update may read it, as Hitbox::update does. Detaching
    // with null skips the update.
    if (parent) update();
}

void Mask::debugDraw(const rt::Dynamic&, rt::Float, rt::Float) const {}

// Projects the corners of the parent's box onto axis and stores the range. The corners are
// relative to the parent's origin, so its position plays no part. With no offset, a box of 10 by
// 20 and axis (1, 0) give 0, 10, 0 and 10, so min is 0 and max is 10. The axis is not normalised,
// so its length scales the range.
void Mask::projectMask(const platform::Point& axis, CollisionInfo& info) const {
    const ActorBase& a = parentOf(*this);
    const rt::Float ox = a.currOffset.x, oy = a.currOffset.y, w = a.cacheWidth, h = a.cacheHeight;
    const platform::Point corners[] = {{-ox, -oy}, {w - ox, -oy}, {-ox, h - oy}, {w - ox, h - oy}};
    rt::Float lo = 9999999999.0, hi = -9999999999.0;
    for (const auto& c : corners) {
        const rt::Float p = c.x * axis.x + c.y * axis.y;
        if (p < lo) lo = p;
        if (p > hi) hi = p;
    }
    info.min = lo;
    info.max = hi;
}

}  // namespace tindral::models::collision

namespace {

using tindral::models::ActorBase;
using tindral::models::collision::CollisionInfo;
using tindral::models::collision::Mask;
namespace byname = tindral::utils::byname;

// The shared object behind an observer, as by-name readers see it.
rt::Dynamic observed(rt::Object* object) {
    // Only an object held by a shared_ptr can be handed out; for another one the lock gives an
    // empty pointer.
    return object ? rt::Dynamic(object->weak_from_this().lock()) : rt::Dynamic();
}

// The parent is an actor, which is a runtime object through its display base.
rt::Dynamic parentByName(Mask& m) {
    return observed(dynamic_cast<rt::Object*>(m.parent));
}
rt::Dynamic listByName(Mask& m) {
    return observed(m.list);
}
rt::Dynamic lastCheckedMaskByName(Mask& m) {
    return observed(m.lastCheckedMask);
}
rt::Dynamic lastBoundsByName(Mask& m) {
    return rt::Dynamic(byname::view(m.lastBounds));
}
void setLastBoundsByName(Mask& m, const rt::Dynamic& v) {
    byname::assign(m.lastBounds, v);
}
rt::Dynamic collideTypesByName(Mask& m) {
    auto out = rt::Array<rt::Int>::make();
    // The items are copied, so a script that edits the array has to assign it back to change the
    // mask.
    out->items() = m.collideTypes;
    return rt::Dynamic(out);
}
void setCollideTypesByName(Mask& m, const rt::Dynamic& v) {
    auto in = v.as<rt::Array<rt::Int>>();
    m.collideTypes = in ? in->items() : std::vector<rt::Int>();
}
// Each test, called with the other mask; the entry keeps the mask it tests for alive.
rt::Dynamic checkByName(Mask& m) {
    auto self = std::dynamic_pointer_cast<Mask>(m.weak_from_this().lock());
    if (!self) return {};
    // The map is built anew on each read, so adding to it registers no test with the mask.
    auto out = rt::StringMap<rt::Function>::make();
    for (const auto& [name, check] : m._check) {
        // Empty entries are left out, as collide passes over them too.
        if (!check) continue;
        out->set(name, rt::Function::fromLambda(
                           [self, check](const std::shared_ptr<Mask>& other) { return check(rt::deref(other)); }));
    }
    return rt::Dynamic(out);
}

bool collideByName(Mask& m, const std::shared_ptr<Mask>& other) {
    return m.collide(rt::deref(other));
}
bool collideMaskByName(Mask& m, const std::shared_ptr<Mask>& other) {
    return m.collideMask(rt::deref(other));
}
bool collideMasklistByName(Mask& m, const std::shared_ptr<Mask>& list) {
    return m.collideMasklist(rt::deref(list));
}
// Anything but an actor clears the parent.
void assignToByName(Mask& m, const rt::Dynamic& actor) {
    m.assignTo(dynamic_cast<ActorBase*>(actor.objectPtr()));
}
void projectMaskByName(Mask& m, const rt::Dynamic& axis, const std::shared_ptr<CollisionInfo>& info) {
    m.projectMask({byname::number(axis, "x"), byname::number(axis, "y")}, rt::deref(info));
}

}  // namespace

RT_CLASS_BEGIN(tindral::models::collision::Mask)
    table.accessors("parent", &parentByName);
    RT_FIELD(groupID);
    table.accessors("list", &listByName);
    table.accessors("lastBounds", &lastBoundsByName, &setLastBoundsByName);
    table.accessors("lastCheckedMask", &lastCheckedMaskByName);
    RT_FIELD(lastColID);
    RT_FIELD(solid);
    table.accessors("collideTypes", &collideTypesByName, &setCollideTypesByName);
    RT_FIELD(_class);
    table.accessors("_check", &checkByName);
    table.method("collide", &collideByName);
    table.method("collideMask", &collideMaskByName);
    table.method("collideMasklist", &collideMasklistByName);
    // This is how the parent is set by name, since its accessor has only a getter; a new parent
    // also triggers update.
    table.method("assignTo", &assignToByName);
    RT_METHOD(update);
    table.method("debugDraw", &Self::debugDraw);
    table.method("projectMask", &projectMaskByName);
RT_CLASS_END()
