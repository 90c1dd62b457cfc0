#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Function.h"
#include "runtime/Map.h"

namespace tindral::utils {

// A memoising map keyed by an integer: the first get of a key the backing map lacks asks the initialiser for the
// value and stores it. A null value counts as missing, so a null from the initialiser is asked for again.
class LazyIntMap : public rt::Object {
public:
    RT_CLASS()

    using Backing = rt::IntMap<rt::Dynamic>;

    LazyIntMap() = default;
    // The map itself is used, not a copy.
    LazyIntMap(std::shared_ptr<Backing> map, rt::Function initializer);

    // Errors of the initialiser leave nothing stored; a missing backing map is "Null Object Reference".
    rt::Dynamic get(rt::Int key);
    void set(rt::Int key, rt::Dynamic value);
    // Never calls the initialiser.
    bool exists(rt::Int key) const;
    bool remove(rt::Int key);
    // Snapshots of the backing map's keys and values, in its iteration order.
    std::shared_ptr<rt::Array<rt::Int>> keys() const;
    std::shared_ptr<rt::DynamicArray> iterator() const;

    std::shared_ptr<Backing> map;
    rt::Function initializer;
};

}  // namespace tindral::utils
