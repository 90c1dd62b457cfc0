#pragma once

#include <memory>
#include <vector>

#include "runtime/ClassBuilder.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "runtime/Object.h"

namespace tindral::utils {

// An Int-keyed map that makes a missing value with its initializer on first request and keeps it. A null value
// counts as missing, so a key whose initializer gave null is asked for again next time.
class LazyIntMap : public rt::Object {
public:
    RT_CLASS()

    using Backing = rt::IntMap<rt::Dynamic>;

    LazyIntMap() = default;
    LazyIntMap(std::shared_ptr<Backing> map, rt::Function initializer)
        : map(std::move(map)), initializer(std::move(initializer)) {}

    rt::Dynamic get(rt::Int key);
    void set(rt::Int key, rt::Dynamic value) { rt::deref(map).set(key, std::move(value)); }
    bool exists(rt::Int key) const { return rt::deref(map).exists(key); }
    bool remove(rt::Int key) { return rt::deref(map).remove(key); }
    std::vector<rt::Int> keys() const { return rt::deref(map).keys(); }
    std::vector<rt::Dynamic> iterator() const { return rt::deref(map).values(); }

    // The value as an object of class T; null when missing or of another class.
    template <class T>
    std::shared_ptr<T> getAs(rt::Int key) {
        return get(key).as<T>();
    }

    std::shared_ptr<Backing> map;
    rt::Function initializer;
};

}  // namespace tindral::utils
