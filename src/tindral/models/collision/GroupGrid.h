#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/Types.h"
#include "tindral/models/ActorBase.h"

namespace tindral::models::collision {

// The broad phase of simple collision over one group's list: a uniform grid of square cells, sized from the
// members' boxes, in which each member is filed under the cells its box (edges included) touches. A query gives the
// places in the list of the members whose boxes may meet a box, in list order, so that a walk over them meets the
// same actors in the same order as a walk over the whole list. Members whose box is too large, or is no box (not a
// number, negative size), are kept apart and are candidates of every query.
//
// The grid reads the boxes (colX, colY, cacheWidth, cacheHeight) when it files a member; a member whose box changes
// tells it through boxChanged. Members are kept by their place in the list and compared by address only: the list
// owns them, and the grid never reaches one through its own records.
class GroupGrid : public std::enable_shared_from_this<GroupGrid> {
public:
    using List = std::vector<std::shared_ptr<ActorBase>>;

    // Brings the filing up to date with the group's list: members appended since the last call are filed; after a
    // removal (removals counts those the list has seen) or a change of the list the grid cannot follow, every member
    // is filed again.
    void sync(const List& list, std::uint64_t removals);
    // The places of the members filed under the cells of the box [x0, x1] x [y0, y1], and of the members kept apart,
    // ascending, into out. False when the box is too large for the grid to help, or is no box: the caller then
    // walks the whole list.
    bool candidates(rt::Float x0, rt::Float y0, rt::Float x1, rt::Float y1, std::vector<std::uint32_t>& out);
    // Moves on whenever a filing changes, so that a walk can tell that the candidates it holds may be out of date.
    std::uint64_t changes() const { return changes_; }
    rt::Float cellSize() const { return cell_; }

    // Files the actor again in every grid that lists it; called whenever its box may have changed.
    static void boxChanged(ActorBase& actor);

    // Off, group walks go over the whole list: the reference that tests hold the grid's walks to.
    static inline bool enabled = true;

private:
    struct Range {
        std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool operator==(const Range&) const = default;
    };
    enum class Where : std::uint8_t { None, Cells, Apart };
    // The box as filed, edges as the walk's box test sums them; a candidate must meet the query's box.
    struct Box {
        rt::Float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    struct Entry {
        const ActorBase* actor = nullptr;
        Box box;
        Range range;
        Where where = Where::None;
    };

    void rebuild(const List& list);
    void append(std::uint32_t slot, ActorBase* actor);
    // False when the link is stale (another round, another member at that place).
    bool refile(const ActorBase& actor, std::uint32_t slot, std::uint32_t round);
    // The cells the box covers; false for no box or one beyond the grid's reach.
    bool rangeOf(rt::Float x0, rt::Float y0, rt::Float x1, rt::Float y1, Range& r) const;
    Where placeOf(const ActorBase& actor, Box& box, Range& r) const;
    void file(std::uint32_t slot);
    void unfile(std::uint32_t slot);
    static std::uint64_t keyOf(std::int32_t x, std::int32_t y) {
        return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y);
    }

    std::vector<Entry> entries_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> apart_;
    // Per place, the query that last collected it, so a member under several cells is collected once.
    std::vector<std::uint32_t> seen_;
    std::uint32_t query_ = 0;
    rt::Float cell_ = 1;
    rt::Float inverse_ = 1;
    std::uint64_t removals_ = 0;
    std::uint64_t changes_ = 0;
    std::uint32_t round_ = 0;
    std::size_t builtWith_ = 0;
    bool built_ = false;
};

}  // namespace tindral::models::collision
