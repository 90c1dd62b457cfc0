#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/models/ActorBase.h"

namespace tindral::models::collision {

class CollisionInfo;

// The base of the simple-collision masks. A test between two masks is picked by double dispatch: each mask has
// a table (_check) from the full class name of the other mask to the test it runs against it. The entries call
// the virtual tests, so a kind's override is reached through an entry the base registered. The bookkeeping of
// the last positive test (lastBounds, lastCheckedMask, lastColID) is what collision records copy.
//
// Pointers here are observers: the actor owns its mask, a list owns its members.
class Mask : public rt::Object {
public:
    RT_CLASS()

    static constexpr const char* CLASS_NAME = "com.tindral.models.collision.Mask";
    static constexpr const char* MASKLIST_CLASS_NAME = "com.tindral.models.collision.Masklist";

    using Check = std::function<bool(Mask& other)>;

    Mask();
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    // Throws "Mask must be attached to a parent Entity" without a parent. This mask's test for the other's class,
    // else the other's test for this mask's class (roles exchanged), else false.
    virtual bool collide(Mask& other);
    // The two parents' boxes overlap by more than an edge; a hit records this parent's box.
    virtual bool collideMask(Mask& other);
    // The list tests this mask.
    virtual bool collideMasklist(Mask& list);
    // Sets the parent and, when it is not null, updates the mask.
    virtual void assignTo(ActorBase* parent);
    virtual void update() {}
    // A hook for drawing the mask in a debug view, with the view's scale; the masks of this engine draw nothing.
    void debugDraw(const rt::Dynamic& graphics, rt::Float scaleX, rt::Float scaleY) const;
    // The interval the parent's box (its origin offset taken off) covers along the axis, into info's min and max.
    void projectMask(const platform::Point& axis, CollisionInfo& info) const;

    ActorBase* parent = nullptr;
    // -1000 stands for the parent actor's group.
    rt::Int groupID = 0;
    // The list mask that holds this one.
    Mask* list = nullptr;
    platform::Rectangle lastBounds;
    Mask* lastCheckedMask = nullptr;
    rt::Int lastColID = -1;
    bool solid = true;
    std::vector<rt::Int> collideTypes;
    std::string _class;
    std::unordered_map<std::string, Check> _check;

protected:
    // The parent of a mask a test is run against; throws "Null Object Reference" when it has none.
    static ActorBase& parentOf(const Mask& mask);
};

}  // namespace tindral::models::collision
