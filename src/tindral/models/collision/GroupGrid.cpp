#include "tindral/models/collision/GroupGrid.h"

#include <algorithm>
#include <cmath>

namespace tindral::models::collision {

namespace {

// Cells are about as large as a typical member, so a member lies under at most four of them and a query of that
// size looks at four.
constexpr rt::Float MIN_CELL = 8;
constexpr rt::Float MAX_CELL = 1 << 20;
// Cell coordinates stay well inside 32 bits; a box beyond them is kept apart.
constexpr rt::Float MAX_COORD = 1 << 30;
// A member under more cells than this is kept apart, so refiling it stays cheap.
constexpr std::int64_t MAX_MEMBER_CELLS = 16;
// A query over more cells than this, and than an eighth of the members, walks the list instead.
constexpr std::int64_t MAX_QUERY_CELLS = 16;

std::int64_t cellsOf(std::int32_t a0, std::int32_t b0, std::int32_t a1, std::int32_t b1) {
    return (std::int64_t(a1) - a0 + 1) * (std::int64_t(b1) - b0 + 1);
}

}  // namespace

bool GroupGrid::rangeOf(rt::Float x0, rt::Float y0, rt::Float x1, rt::Float y1, Range& r) const {
    // Written so that not-a-number fails every test.
    if (!(x0 <= x1) || !(y0 <= y1)) return false;
    const rt::Float a0 = std::floor(x0 * inverse_), b0 = std::floor(y0 * inverse_);
    const rt::Float a1 = std::floor(x1 * inverse_), b1 = std::floor(y1 * inverse_);
    if (!(a0 >= -MAX_COORD && b0 >= -MAX_COORD && a1 <= MAX_COORD && b1 <= MAX_COORD)) return false;
    r = {std::int32_t(a0), std::int32_t(b0), std::int32_t(a1), std::int32_t(b1)};
    return true;
}

GroupGrid::Where GroupGrid::placeOf(const ActorBase& a, Box& box, Range& r) const {
    // The same sums as the walk's box test, so that a member the test accepts lies under a cell of the query.
    box = {a.colX, a.colY, a.colX + a.cacheWidth, a.colY + a.cacheHeight};
    if (!rangeOf(box.x0, box.y0, box.x1, box.y1, r)) return Where::Apart;
    return cellsOf(r.x0, r.y0, r.x1, r.y1) > MAX_MEMBER_CELLS ? Where::Apart : Where::Cells;
}

void GroupGrid::file(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.where == Where::Apart) {
        apart_.push_back(slot);
    } else if (e.where == Where::Cells) {
        for (std::int32_t y = e.range.y0; y <= e.range.y1; ++y) {
            for (std::int32_t x = e.range.x0; x <= e.range.x1; ++x) cells_[keyOf(x, y)].push_back(slot);
        }
    }
}

void GroupGrid::unfile(std::uint32_t slot) {
    const Entry& e = entries_[slot];
    const auto drop = [slot](std::vector<std::uint32_t>& v) {
        auto it = std::find(v.begin(), v.end(), slot);
        if (it == v.end()) return;
        *it = v.back();
        v.pop_back();
    };
    if (e.where == Where::Apart) {
        drop(apart_);
    } else if (e.where == Where::Cells) {
        for (std::int32_t y = e.range.y0; y <= e.range.y1; ++y) {
            for (std::int32_t x = e.range.x0; x <= e.range.x1; ++x) {
                auto it = cells_.find(keyOf(x, y));
                if (it != cells_.end()) drop(it->second);
            }
        }
    }
}

void GroupGrid::append(std::uint32_t slot, ActorBase* actor) {
    Entry& e = entries_.emplace_back();
    e.actor = actor;
    if (!actor) return;
    e.where = placeOf(*actor, e.box, e.range);
    file(slot);
    // Links of earlier rounds to this grid are stale: drop them while the actor is at hand.
    auto& links = actor->gridLinks;
    std::erase_if(links, [this](const GridLink& l) { return l.raw == this && l.round != round_; });
    links.push_back(GridLink{weak_from_this(), this, slot, round_});
}

void GroupGrid::rebuild(const List& list) {
    ++round_;
    ++changes_;
    entries_.clear();
    cells_.clear();
    apart_.clear();
    // The cell edge: the median of the members' larger sides.
    std::vector<rt::Float> sides;
    sides.reserve(list.size());
    for (const auto& a : list) {
        if (!a) continue;
        const rt::Float side = std::max(a->cacheWidth, a->cacheHeight);
        if (std::isfinite(side) && side > 0) sides.push_back(side);
    }
    rt::Float cell = MIN_CELL;
    if (!sides.empty()) {
        auto mid = sides.begin() + std::ptrdiff_t(sides.size() / 2);
        std::nth_element(sides.begin(), mid, sides.end());
        cell = std::clamp(*mid, MIN_CELL, MAX_CELL);
    }
    cell_ = cell;
    inverse_ = 1 / cell;
    entries_.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) append(std::uint32_t(i), list[i].get());
    builtWith_ = list.size();
    built_ = true;
}

void GroupGrid::sync(const List& list, std::uint64_t removals) {
    const std::size_t n = entries_.size();
    // A list the grid did not see change (replaced by name, say) shows in its length or at its ends.
    const bool followed =
        built_ && removals == removals_ && list.size() >= n &&
        (n == 0 || (list.front().get() == entries_.front().actor && list[n - 1].get() == entries_[n - 1].actor));
    removals_ = removals;
    if (!followed || list.size() > 2 * builtWith_ + 16) {
        rebuild(list);
        return;
    }
    if (list.size() == n) return;
    for (std::size_t i = n; i < list.size(); ++i) append(std::uint32_t(i), list[i].get());
    ++changes_;
}

bool GroupGrid::candidates(rt::Float x0, rt::Float y0, rt::Float x1, rt::Float y1, std::vector<std::uint32_t>& out) {
    out.clear();
    Range r;
    if (!rangeOf(x0, y0, x1, y1, r)) return false;
    const std::int64_t cells = cellsOf(r.x0, r.y0, r.x1, r.y1);
    if (cells > MAX_QUERY_CELLS && cells > std::int64_t(entries_.size() / 8)) return false;
    if (seen_.size() < entries_.size()) seen_.resize(entries_.size(), 0);
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    // A member filed under the cells but whose box misses the query's is left out here, where its box is at hand,
    // rather than by the walk, which would have to reach the member for it.
    const auto take = [&](std::uint32_t slot, bool test) {
        if (seen_[slot] == query_) return;
        seen_[slot] = query_;
        const Box& b = entries_[slot].box;
        if (test && !(b.x0 <= x1 && b.y0 <= y1 && x0 <= b.x1 && y0 <= b.y1)) return;
        out.push_back(slot);
    };
    for (std::int32_t y = r.y0; y <= r.y1; ++y) {
        for (std::int32_t x = r.x0; x <= r.x1; ++x) {
            auto it = cells_.find(keyOf(x, y));
            if (it == cells_.end()) continue;
            for (std::uint32_t slot : it->second) take(slot, true);
        }
    }
    for (std::uint32_t slot : apart_) take(slot, false);
    std::sort(out.begin(), out.end());
    return true;
}

bool GroupGrid::refile(const ActorBase& actor, std::uint32_t slot, std::uint32_t round) {
    if (round != round_ || slot >= entries_.size() || entries_[slot].actor != &actor) return false;
    Entry& e = entries_[slot];
    Range r;
    const Where where = placeOf(actor, e.box, r);
    // Even in the same cells the box may now meet a query it missed.
    ++changes_;
    if (where == e.where && (where == Where::Apart || r == e.range)) return true;
    unfile(slot);
    e.where = where;
    e.range = r;
    file(slot);
    return true;
}

void GroupGrid::boxChanged(ActorBase& actor) {
    auto& links = actor.gridLinks;
    for (std::size_t i = 0; i < links.size();) {
        GridLink& l = links[i];
        if (!l.grid.expired() && l.raw->refile(actor, l.slot, l.round)) {
            ++i;
            continue;
        }
        l = std::move(links.back());
        links.pop_back();
    }
}

}  // namespace tindral::models::collision
