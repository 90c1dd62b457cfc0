#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Function.h"
#include "runtime/Map.h"

namespace tindral::utils {

// A memoising map keyed by a text: the first get of a key the backing map lacks asks the initialiser for the
// value and stores it. A null value counts as missing, so a null from the initialiser is asked for again.
class LazyStringMap : public rt::Object {
public:
    RT_CLASS()

    using Backing = rt::StringMap<rt::Dynamic>;

    LazyStringMap() = default;
    // The map itself is used, not a copy.
    LazyStringMap(std::shared_ptr<Backing> map, rt::Function initializer);

    // Errors of the initialiser leave nothing stored; a missing backing map is "Null Object Reference".
    rt::Dynamic get(const std::string& key);
    void set(const std::string& key, rt::Dynamic value);
    // Never calls the initialiser.
    bool exists(const std::string& key) const;
    bool remove(const std::string& key);
    // Snapshots of the backing map's keys and values, in its iteration order.
    std::shared_ptr<rt::Array<std::string>> keys() const;
    std::shared_ptr<rt::DynamicArray> iterator() const;

    std::shared_ptr<Backing> map;
    rt::Function initializer;
};

}  // namespace tindral::utils
