#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Map.h"
#include "runtime/MapBase.h"
#include "runtime/Types.h"

namespace tindral {

// The actor pairs whose collision the engine routed in the current logic step, by actor ID: the pair guard of
// Engine::handleCollision. A pair holds for both orders. The pairs sit in one open-addressed table that clearing
// empties by moving to a new generation, so a step that routes no more pairs than an earlier one allocates
// nothing.
//
// By name (and through get, exists, set and remove) it is the map actor ID → (actor ID → false) that it
// stands for: an actor's inner map lists the actors it was routed with, and reading it gives a copy.
class CollisionPairs final : public rt::MapBase {
public:
    // slots: a sizing hint.
    explicit CollisionPairs(rt::Int slots = 32);
    static std::shared_ptr<CollisionPairs> make(rt::Int slots = 32) { return std::make_shared<CollisionPairs>(slots); }

    // Whether the pair was routed in this step, in either order.
    bool contains(rt::Int a, rt::Int b) const;
    void add(rt::Int a, rt::Int b);
    // Forgets every pair.
    void clear();

    // The map view.
    bool exists(rt::Int id) const;
    // A copy of the actors routed with id, null for an actor with none.
    std::shared_ptr<rt::IntMap<bool>> get(rt::Int id) const;
    // Adds the pairs of id with every key of the map; the pairs id already has stay.
    void set(rt::Int id, const std::shared_ptr<rt::IntMap<bool>>& partners);
    // Drops every pair of id.
    bool remove(rt::Int id);
    // The number of actors with a pair.
    rt::Int count() const noexcept override;

    KeyKind keyKind() const noexcept override { return KeyKind::Int; }
    std::vector<rt::Dynamic> keysDynamic() const override;
    rt::Dynamic getDynamic(const rt::Dynamic& key) const override;
    void setDynamic(const rt::Dynamic& key, const rt::Dynamic& value) override;
    bool removeDynamic(const rt::Dynamic& key) override;
    std::shared_ptr<rt::MapBase> makeEmpty() const override { return make(); }

private:
    struct Slot {
        std::uint64_t pair = 0;
        // The generation the slot was filled in; any other means empty.
        std::uint32_t generation = 0;
    };

    static std::uint64_t pairOf(rt::Int a, rt::Int b) noexcept;
    const Slot* find(std::uint64_t pair) const noexcept;
    void insert(std::uint64_t pair);
    void rebuild(std::size_t slots);
    // The actors with a pair, in ascending order.
    std::vector<rt::Int> ids() const;

    std::vector<Slot> slots_;           // a power of two in size, at most half full
    std::vector<std::uint64_t> pairs_;  // this step's pairs in the order they were added
    std::uint32_t generation_ = 1;
};

}  // namespace tindral
