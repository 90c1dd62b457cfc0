#pragma once

#include <cstdint>
#include <memory>

namespace tindral::models::collision {

class GroupGrid;

// Where an actor is filed in the grid of a group that lists it: the grid (which may be gone), the actor's place in
// the group's list and the grid's filing round. A link whose round has passed is stale and dropped when met.
struct GridLink {
    std::weak_ptr<GroupGrid> grid;
    GroupGrid* raw = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t round = 0;
};

}  // namespace tindral::models::collision
