/*
 * Groups several hitboxes so that they collide as one mask. Changes to the members go through
 * update(), which rebuilds the inherited box around them, while collide() and collideMasklist()
 * walk the members in order and stop at the first hit. A member tested without a parent throws, so
 * add() and assignTo() hand the list's parent down. _count is kept beside _masks and bounds the
 * box and test loops, so the two have to change together.
 */
#include "tindral/models/collision/Masklist.h"

#include <algorithm>

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "tindral/models/GameModel.h"

namespace tindral::models::collision {

Masklist::Masklist(const std::vector<std::shared_ptr<Mask>>& masks, ActorBase* parent) {
    _class = CLASS_NAME;
    // Must be false before the loop, as add() only ever raises it: the list ends up solid if at
    // least one member is.
    solid = false;
    this->parent = parent;
    for (const auto& m : masks) add(m);
}

void Masklist::resolveGroup(Mask& m) {
    // The resolved group is stored in the mask, so a later move to another actor does not pick up
    // that actor's group.
    if (m.groupID == GameModel::INHERIT_ID && m.parent) m.groupID = m.parent->groupID;
}

std::shared_ptr<Mask> Masklist::add(const std::shared_ptr<Mask>& mask) {
    if (!mask) throw rt::TextError("Null Object Reference");
    _masks.push_back(mask);
    ++_count;
    mask->list = this;
    mask->parent = parent;
    if (mask->solid) solid = true;
    update();
    // Resolved before the lookup below, which is keyed by the member's actual group.
    if (mask->groupID == GameModel::INHERIT_ID && parent) mask->groupID = parent->groupID;
    if (GameModel::instance && GameModel::instance->groupsCollidesWith) {
        if (auto groups = GameModel::instance->groupsCollidesWith->get(mask->groupID)) {
            for (rt::Int i = 0; i < groups->length(); ++i) {
                rt::Int g = groups->get(i);
                // Merges without repeats: a member meeting groups 1 and 2, then one meeting 2 and
                // 3, leave 1, 2, 3.
                if (std::find(collideTypes.begin(), collideTypes.end(), g) == collideTypes.end())
                    collideTypes.push_back(g);
            }
        }
    }
    return mask;
}

std::shared_ptr<Mask> Masklist::remove(const std::shared_ptr<Mask>& mask) {
    if (std::find(_masks.begin(), _masks.end(), mask) == _masks.end()) return mask;
    _temp.clear();
    for (const auto& m : _masks) {
        if (m == mask) {
            m->list = nullptr;
            m->parent = nullptr;
            --_count;
            update();
        } else {
            _temp.push_back(m);
        }
    }
    // After the swap _temp holds the old entries, the removed mask included, so the list shares
    // its ownership until the next removal clears _temp.
    std::swap(_masks, _temp);
    return mask;
}

void Masklist::removeAt(rt::Int index) {
    if (_masks.empty()) throw rt::TextError("Mod by 0 Error.");
    _temp.clear();
    // With three masks, index 4 gives 1: entry 1 goes and the walk from the end leaves entries 2,
    // 0.
    const rt::Int at = index % static_cast<rt::Int>(_masks.size());
    for (rt::Int i = static_cast<rt::Int>(_masks.size()) - 1; i >= 0; --i) {
        const auto& m = _masks[static_cast<std::size_t>(i)];
        if (i == at) {
            m->list = nullptr;
            --_count;
            update();
        } else {
            _temp.push_back(m);
        }
    }
    std::swap(_masks, _temp);
}

void Masklist::removeAll() {
    for (const auto& m : _masks) m->list = nullptr;
    _count = 0;
    _masks.clear();
    _temp.clear();
    update();
}

std::shared_ptr<Mask> Masklist::getMask(rt::Int index) const {
    if (_masks.empty()) throw rt::TextError("Mod by 0 Error.");
    const rt::Int at = index % static_cast<rt::Int>(_masks.size());
    // The remainder keeps the sign of the index, so -1 on three masks stays -1 and gives null,
    // while 5 gives entry 2.
    return at < 0 ? nullptr : _masks[static_cast<std::size_t>(at)];
}

void Masklist::assignTo(ActorBase* newParent) {
    for (const auto& m : _masks) m->parent = newParent;
    Mask::assignTo(newParent);
}

void Masklist::update() {
    // The box starts from the members themselves, so a list wholly left of or above the origin is boxed exactly.
    rt::Int minX = 100000, minY = 100000, maxX = -100000, maxY = -100000;
    // Takes the smaller of count and vector length, with a negative count read as 0, so the loop
    // stays inside the vector.
    const std::size_t n = std::min(_masks.size(), static_cast<std::size_t>(std::max(_count, 0)));
    for (std::size_t i = n; i-- > 0;) {
        Mask* m = _masks[i].get();
        if (!m) continue;
        auto* box = dynamic_cast<Hitbox*>(m);
        if (!box) throw rt::TextError("Invalid Cast");
        minX = std::min(minX, box->_x);
        minY = std::min(minY, box->_y);
        maxX = std::max(maxX, box->_x + box->_width);
        maxY = std::max(maxY, box->_y + box->_height);
    }
    // Without members the extremes keep their start values, and the box becomes an inverted one of
    // size -100000.
    if (maxX < minX) {
        _x = _y = 100000;
        _width = _height = -100000;
    } else {
        _x = minX;
        _y = minY;
        // Members at x 2, width 10 and x -5, width 4 give minX -5 and maxX 12, so the width is 17.
        _width = maxX - minX;
        _height = maxY - minY;
    }
    Hitbox::update();
}

bool Masklist::collide(Mask& other) {
    if (!parent) throw rt::TextError("Mask must be attached to a parent Entity");
    // Another list or a mask in the region group skips the group table; for the rest, each
    // member's own group decides whether it is tested.
    const bool unfiltered = dynamic_cast<Masklist*>(&other) != nullptr || other.groupID == GameModel::REGION_ID;
    for (rt::Int i = 0; i < _count && static_cast<std::size_t>(i) < _masks.size(); ++i) {
        Mask& m = *_masks[static_cast<std::size_t>(i)];
        resolveGroup(m);
        if (!unfiltered && !GameModel::collides(m.groupID, other.groupID)) continue;
        if (m.collide(other)) {
            lastBounds = m.lastBounds;
            lastCheckedMask = &m;
            lastColID = other.groupID;
            return true;
        }
    }
    return false;
}

bool Masklist::collideMasklist(Mask& otherMask) {
    auto* other = dynamic_cast<Masklist*>(&otherMask);
    if (!other) return otherMask.collide(*this);
    for (rt::Int i = 0; i < _count && static_cast<std::size_t>(i) < _masks.size(); ++i) {
        Mask& a = *_masks[static_cast<std::size_t>(i)];
        resolveGroup(a);
        for (rt::Int j = 0; j < other->_count && static_cast<std::size_t>(j) < other->_masks.size(); ++j) {
            Mask& b = *other->_masks[static_cast<std::size_t>(j)];
            resolveGroup(b);
            // Member pairs are tested without asking the group table, and a hit is recorded on the
            // other list.
            if (a.collide(b)) {
                other->lastBounds = b.lastBounds;
                other->lastCheckedMask = &b;
                other->lastColID = a.groupID;
                return true;
            }
        }
    }
    return false;
}

}  // namespace tindral::models::collision

RT_CLASS_BEGIN(tindral::models::collision::Masklist)
    RT_PARENT(tindral::models::collision::Hitbox);
    RT_READONLY_PROPERTY(count);
    RT_FIELD(_count);
    RT_METHOD(add);
    RT_METHOD(remove);
    RT_METHOD(removeAt);
    RT_METHOD(removeAll);
    RT_METHOD(getMask);
RT_CLASS_END()
