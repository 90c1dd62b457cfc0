/*
 * Wraps a hash table in typed methods for code that knows the key and value types, and in
 * overrides taking Dynamic for code that doesn't. Typed calls go straight to the table. Untyped
 * calls first pass the key through keyOf, which yields a typed key or nothing, then use the same
 * table, so both routes see the same entries. Traits chosen by key type supply hashing and
 * equality.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "runtime/Convert.h"
#include "runtime/Function.h"
#include "runtime/MapBase.h"

namespace rt {

namespace detail {
// With std::equal_to<> beside it, is_transparent lets find take a string_view or a literal without
// building a std::string. Hashing as string_view gives equal text the same hash whichever form it
// comes in.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
// For a shared_ptr key these defaults hash and compare the stored pointer, so two distinct objects
// with equal contents are separate keys.
template <class K>
struct MapTraits {
    using Hash = std::hash<K>;
    using Equal = std::equal_to<K>;
};
template <>
struct MapTraits<std::string> {
    using Hash = TextHash;
    using Equal = std::equal_to<>;
};
// Asks the callable for its hash, because Function equality also goes through the callable: two
// bindings of one method to one object must land in the same bucket. Null functions compare equal,
// so they share the hash 0.
struct FunctionHash {
    std::size_t operator()(const Function& f) const noexcept { return f ? f.callable()->hash() : 0; }
};
template <>
struct MapTraits<Function> {
    using Hash = FunctionHash;
    using Equal = std::equal_to<Function>;
};
}  // namespace detail

// A map keyed by text, by Int, by object identity (K = std::shared_ptr<X>) or by callable (K = Function, which
// compares as callables do, runtime/Function.h). A missing key reads as V's default
// (null for objects, callables and Dynamic). Iteration order is unspecified; keys() and values() are snapshots,
// safe to walk while the map changes.
template <class K, class V>
class Map final : public MapBase {
    // The last branch of keyOf treats any remaining key type as a shared_ptr and reads its
    // element_type, so another key type needs its own branch there and in keyKind.
    static_assert(std::is_same_v<K, std::string> || std::is_same_v<K, Int> || std::is_same_v<K, Function> ||
                      detail::IsSharedPtr<K>::value,
                  "maps are keyed by text, Int, callable or object identity");

public:
    using key_type = K;
    using mapped_type = V;

    Map() = default;
    Map(std::initializer_list<std::pair<const K, V>> items) : map_(items) {}

    template <class... A>
    static std::shared_ptr<Map> make(A&&... args) {
        return std::make_shared<Map>(std::forward<A>(args)...);
    }

    // Returns a copy and never inserts: a missing key in an Int-valued map reads as 0 and count()
    // stays the same. Use exists or find to tell a stored default from a missing entry.
    template <class Q>
    V get(const Q& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? V{} : it->second;
    }
    // The pointer survives later insertions, even those that rehash, but not the removal of its
    // entry or a clear().
    template <class Q>
    const V* find(const Q& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    template <class Q>
    V* find(const Q& key) {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    template <class Q>
    bool exists(const Q& key) const {
        return map_.find(key) != map_.end();
    }
    // An existing entry keeps its key and has its value replaced, so count() grows only for a new
    // key.
    void set(K key, V value) { map_.insert_or_assign(std::move(key), std::move(value)); }
    template <class Q>
    bool remove(const Q& key) {
        auto it = map_.find(key);
        if (it == map_.end()) return false;
        map_.erase(it);
        return true;
    }
    void clear() { map_.clear(); }
    Int count() const noexcept override { return static_cast<Int>(map_.size()); }

    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(map_.size());
        for (const auto& [k, v] : map_) out.push_back(k);
        return out;
    }
    // Follows the same order as keys() as long as the map isn't changed between the two calls.
    std::vector<V> values() const {
        std::vector<V> out;
        out.reserve(map_.size());
        for (const auto& [k, v] : map_) out.push_back(v);
        return out;
    }
    // A shallow copy: entries are independent afterwards, but objects held through shared_ptr are
    // shared by both maps.
    std::shared_ptr<Map> copy() const {
        auto out = std::make_shared<Map>();
        out->map_ = map_;
        return out;
    }

    // Direct iteration: the map must not change during it.
    auto begin() noexcept { return map_.begin(); }
    auto end() noexcept { return map_.end(); }
    auto begin() const noexcept { return map_.begin(); }
    auto end() const noexcept { return map_.end(); }

    // Callable keys report Object too, since KeyKind has no separate value for them.
    KeyKind keyKind() const noexcept override {
        if constexpr (std::is_same_v<K, std::string>) {
            return KeyKind::String;
        } else if constexpr (std::is_same_v<K, Int>) {
            return KeyKind::Int;
        } else {
            return KeyKind::Object;
        }
    }
    std::vector<Dynamic> keysDynamic() const override {
        std::vector<Dynamic> out;
        out.reserve(map_.size());
        for (const auto& [k, v] : map_) out.push_back(toDynamic(k));
        return out;
    }
    // Searches the table itself instead of calling get(), so a missing key reads as null rather
    // than V's default, such as 0 for Int. A value type that can't be boxed always reads as null.
    Dynamic getDynamic(const Dynamic& key) const override {
        if constexpr (DynamicBoxable<V>) {
            auto k = keyOf(key);
            if (!k) return Dynamic();
            auto it = map_.find(*k);
            return it == map_.end() ? Dynamic() : toDynamic(it->second);
        } else {
            (void)key;
            return Dynamic();
        }
    }
    // Does nothing when the key is of the wrong kind or V can't be made from a Dynamic; the caller
    // gets no signal.
    void setDynamic(const Dynamic& key, const Dynamic& value) override {
        if constexpr (DynamicUnboxable<V>) {
            if (auto k = keyOf(key)) set(std::move(*k), fromDynamic<V>(value));
        }
    }
    bool removeDynamic(const Dynamic& key) override {
        auto k = keyOf(key);
        return k && remove(*k);
    }
    std::shared_ptr<MapBase> makeEmpty() const override { return std::make_shared<Map>(); }

private:
    // The key a Dynamic stands for, nothing when it is of another kind.
    static std::optional<K> keyOf(const Dynamic& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            if (auto* s = key.stringPtr()) return *s;
            return std::nullopt;
        } else if constexpr (std::is_same_v<K, Int>) {
            if (key.isInt()) return key.toInt();
            // A float is accepted only if it equals its own Int conversion: 3.0 finds key 3, while
            // 3.5 becomes 3, differs, and yields no key.
            if (key.isFloat() && key.toFloat() == static_cast<Float>(key.toInt())) return key.toInt();
            return std::nullopt;
        } else if constexpr (std::is_same_v<K, Function>) {
            if (!key.isFunction()) return std::nullopt;
            return key.function();
        } else {
            // A null result gives no key, so untyped access can't store or reach an entry under a
            // null object.
            auto p = key.as<typename K::element_type>();
            if (!p) return std::nullopt;
            return p;
        }
    }

    std::unordered_map<K, V, typename detail::MapTraits<K>::Hash, typename detail::MapTraits<K>::Equal> map_;
};

template <class V>
using StringMap = Map<std::string, V>;
template <class V>
using IntMap = Map<Int, V>;
template <class K, class V>
using ObjectMap = Map<std::shared_ptr<K>, V>;

}  // namespace rt
