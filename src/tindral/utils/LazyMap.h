#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "runtime/Object.h"

namespace tindral::utils {

// A memoising map keyed by K (an integer or a text): the first get of a key the backing map lacks asks the
// initialiser for the value and stores it. A null value counts as missing, so a null from the initialiser is asked
// for again. LazyIntMap and LazyStringMap are its two registered forms.
template <class K>
class LazyMap : public rt::Object {
public:
    using Backing =
        std::conditional_t<std::is_same_v<K, std::string>, rt::StringMap<rt::Dynamic>, rt::IntMap<rt::Dynamic>>;
    using KeyArg = std::conditional_t<std::is_same_v<K, std::string>, const std::string&, K>;

    LazyMap() = default;
    // The map itself is used, not a copy.
    LazyMap(std::shared_ptr<Backing> map, rt::Function initializer)
        : map(std::move(map)), initializer(std::move(initializer)) {}

    // Errors of the initialiser leave nothing stored; a missing backing map is "Null Object Reference".
    rt::Dynamic get(KeyArg key) {
        Backing& m = rt::deref(map);
        rt::Dynamic v = m.get(key);
        if (!v.isNull()) return v;
        v = initializer(key);
        m.set(key, v);
        return v;
    }
    void set(KeyArg key, rt::Dynamic value) { rt::deref(map).set(key, std::move(value)); }
    // Never calls the initialiser.
    bool exists(KeyArg key) const { return rt::deref(map).exists(key); }
    bool remove(KeyArg key) { return rt::deref(map).remove(key); }
    // Snapshots of the backing map's keys and values, in its iteration order.
    std::shared_ptr<rt::Array<K>> keys() const { return std::make_shared<rt::Array<K>>(rt::deref(map).keys()); }
    std::shared_ptr<rt::DynamicArray> iterator() const {
        return std::make_shared<rt::DynamicArray>(rt::deref(map).values());
    }

    std::shared_ptr<Backing> map;
    rt::Function initializer;
};

}  // namespace tindral::utils
