#pragma once

#include <memory>
#include <vector>

#include "tindral/models/collision/Hitbox.h"

namespace tindral::models::collision {

// Several masks tested as one: an actor whose animation has several simple shapes collides through a list of
// their hitboxes. The inherited box holds the members' bounding box; members are filtered by the game's
// collision-group table. The list owns its members.
class Masklist : public Hitbox {
public:
    RT_CLASS()

    static constexpr const char* CLASS_NAME = Mask::MASKLIST_CLASS_NAME;

    Masklist(const std::vector<std::shared_ptr<Mask>>& masks, ActorBase* parent);

    std::shared_ptr<Mask> add(const std::shared_ptr<Mask>& mask);
    std::shared_ptr<Mask> remove(const std::shared_ptr<Mask>& mask);
    // Index modulo the length; "Mod by 0 Error." on an empty list. The survivors end up in reverse order.
    void removeAt(rt::Int index = 0);
    void removeAll();
    std::shared_ptr<Mask> getMask(rt::Int index = 0) const;
    void assignTo(ActorBase* parent) override;
    void update() override;
    bool collide(Mask& other) override;
    bool collideMasklist(Mask& other) override;

    rt::Int get_count() const { return _count; }

    std::vector<std::shared_ptr<Mask>> _masks;
    std::vector<std::shared_ptr<Mask>> _temp;
    rt::Int _count = 0;

private:
    // The member's group, -1000 taken as the parent actor's.
    static void resolveGroup(Mask& m);
};

}  // namespace tindral::models::collision
