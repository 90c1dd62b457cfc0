/*
 * Keeps the pairs in a vector in insertion order and, beside it, a hash index from each key to its
 * position in that vector. A lookup goes from key to position to item, while iteration and the
 * listings walk the vector alone. Each change must leave the two in step: every key is stored in
 * both, and its index value is its place in the vector. The Dynamic methods wrap the typed ones
 * for callers that know only MapBase.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Convert.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "runtime/MapBase.h"

namespace rt {

// A text-keyed map that iterates in insertion order (a key set again keeps its place). For data whose order
// decides what happens next, such as the attributes of a behaviour in the order the game data lists them.
// Lookups are by hash; removal is linear.
template <class V>
class OrderedMap final : public MapBase {
public:
    using key_type = std::string;
    using mapped_type = V;

    OrderedMap() = default;

    template <class... A>
    static std::shared_ptr<OrderedMap> make(A&&... args) {
        return std::make_shared<OrderedMap>(std::forward<A>(args)...);
    }

    // A missing key gives V{}, which looks the same as a stored default; use find or exists to
    // tell them apart.
    V get(std::string_view key) const {
        const V* v = find(key);
        return v ? *v : V{};
    }
    // The pointer leads into the vector, so it must not be kept across a set of a new key, which
    // may reallocate, or a remove, which shifts the items.
    const V* find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    V* find(std::string_view key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    bool exists(std::string_view key) const { return index_.find(key) != index_.end(); }
    void set(std::string key, V value) {
        if (V* v = find(key)) {
            *v = std::move(value);
            return;
        }
        // The size before the append is the new item's position, and the key is copied here
        // because the next line moves it away. Swapping the two lines would index an emptied key
        // one place too far.
        index_.emplace(key, items_.size());
        items_.emplace_back(std::move(key), std::move(value));
    }
    bool remove(std::string_view key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t at = it->second;
        index_.erase(it);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        // Items behind the gap moved down by one, so their positions must follow. With a, b, c at
        // 0, 1, 2, removing b leaves c at 1.
        for (auto& [k, i] : index_) {
            if (i > at) --i;
        }
        return true;
    }
    void clear() {
        items_.clear();
        index_.clear();
    }
    Int count() const noexcept override { return static_cast<Int>(items_.size()); }

    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        out.reserve(items_.size());
        for (const auto& [k, v] : items_) out.push_back(k);
        return out;
    }
    std::vector<V> values() const {
        std::vector<V> out;
        out.reserve(items_.size());
        for (const auto& [k, v] : items_) out.push_back(v);
        return out;
    }
    // The index holds positions, not pointers, so a memberwise copy stays consistent.
    std::shared_ptr<OrderedMap> copy() const { return std::make_shared<OrderedMap>(*this); }

    // Direct iteration in insertion order: the map must not change during it.
    auto begin() noexcept { return items_.begin(); }
    auto end() noexcept { return items_.end(); }
    auto begin() const noexcept { return items_.begin(); }
    auto end() const noexcept { return items_.end(); }

    KeyKind keyKind() const noexcept override { return KeyKind::String; }
    std::vector<Dynamic> keysDynamic() const override {
        std::vector<Dynamic> out;
        out.reserve(items_.size());
        for (const auto& [k, v] : items_) out.push_back(Dynamic(k));
        return out;
    }
    Dynamic getDynamic(const Dynamic& key) const override {
        // A V that cannot be boxed still compiles, but every read through the base then gives
        // null.
        if constexpr (DynamicBoxable<V>) {
            const std::string* k = key.stringPtr();
            const V* v = k ? find(*k) : nullptr;
            return v ? toDynamic(*v) : Dynamic();
        } else {
            (void)key;
            return Dynamic();
        }
    }
    void setDynamic(const Dynamic& key, const Dynamic& value) override {
        if constexpr (DynamicUnboxable<V>) {
            // A key that holds no string is ignored without an error.
            if (const std::string* k = key.stringPtr()) set(*k, fromDynamic<V>(value));
        }
    }
    bool removeDynamic(const Dynamic& key) override {
        const std::string* k = key.stringPtr();
        return k && remove(*k);
    }
    std::shared_ptr<MapBase> makeEmpty() const override { return std::make_shared<OrderedMap>(); }

private:
    std::vector<std::pair<std::string, V>> items_;
    std::unordered_map<std::string, std::size_t, detail::TextHash, std::equal_to<>> index_;
};

}  // namespace rt
