#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Convert.h"
#include "runtime/Function.h"
#include "runtime/MapBase.h"

namespace rt {

// The engine's Int-keyed table (actors, regions, layers, contacts). Entries live in slots; a walk goes over
// the slots by position, so setting, adding and removing entries while the table is walked is safe: an entry
// removed before the walk reaches it is not visited, an entry added during the walk may or may not be. A walk
// also keeps a shared table alive, should the loop body drop the last other reference to it.
template <class V>
class IntHashMap final : public MapBase {
    struct Slot {
        Int key = 0;
        bool used = false;
        V value{};
    };

public:
    // slots: a sizing hint.
    explicit IntHashMap(Int slots = 16) {
        if (slots > 0) index_.reserve(static_cast<std::size_t>(slots));
    }
    static std::shared_ptr<IntHashMap> make(Int slots = 16) { return std::make_shared<IntHashMap>(slots); }

    V get(Int key) const {
        auto it = index_.find(key);
        return it == index_.end() ? V{} : slots_[it->second].value;
    }
    bool exists(Int key) const { return index_.find(key) != index_.end(); }
    void set(Int key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            slots_[it->second].value = std::move(value);
            return;
        }
        std::uint32_t at;
        if (!free_.empty()) {
            at = free_.back();
            free_.pop_back();
        } else {
            at = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        slots_[at].key = key;
        slots_[at].used = true;
        slots_[at].value = std::move(value);
        index_.emplace(key, at);
    }
    bool remove(Int key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        std::uint32_t at = it->second;
        index_.erase(it);
        Slot& s = slots_[at];
        s.used = false;
        [[maybe_unused]] V old = std::exchange(s.value, V{});  // released after the table is consistent again
        free_.push_back(at);
        if (index_.empty() && walkers_ == 0) {
            slots_.clear();
            free_.clear();
        }
        return true;
    }
    void clear() {
        std::vector<Slot> old;  // released after the table is consistent again
        old.swap(slots_);
        index_.clear();
        free_.clear();
    }
    Int count() const noexcept override { return static_cast<Int>(index_.size()); }

    // A walk over the values (or keys); cheap to make, reusable for every loop.
    template <bool Keys>
    class Walk {
    public:
        class iterator {
        public:
            iterator(const IntHashMap* t, std::size_t i) : t_(t), i_(i) { skip(); }
            auto operator*() const {
                if constexpr (Keys) {
                    return t_->slots_[i_].key;
                } else {
                    return V(t_->slots_[i_].value);
                }
            }
            iterator& operator++() {
                ++i_;
                skip();
                return *this;
            }
            bool operator!=(const iterator&) const { return i_ < t_->slots_.size(); }

        private:
            void skip() {
                while (i_ < t_->slots_.size() && !t_->slots_[i_].used) ++i_;
            }
            const IntHashMap* t_;
            std::size_t i_;
        };

        explicit Walk(const IntHashMap* t) : t_(t), keep_(t->weak_from_this().lock()) { ++t_->walkers_; }
        ~Walk() { --t_->walkers_; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        iterator begin() const { return iterator(t_, 0); }
        iterator end() const { return iterator(t_, 0); }

    private:
        const IntHashMap* t_;
        std::shared_ptr<const Object> keep_;
    };

    Walk<false> values() const { return Walk<false>(this); }
    Walk<true> keys() const { return Walk<true>(this); }
    // f(value) for each entry in walk order, the values in place: for a loop that runs nothing that could change
    // or drop the table, it costs no reference.
    template <class F>
    void forEachValue(F&& f) const {
        for (const Slot& s : slots_) {
            if (s.used) f(s.value);
        }
    }
    // f(key, value) for each entry in walk order, on the same terms as forEachValue.
    template <class F>
    void forEachEntry(F&& f) const {
        for (const Slot& s : slots_) {
            if (s.used) f(s.key, s.value);
        }
    }
    // The value under key, null when there is none; `hint` is the slot to try first, and is left after the entry
    // found. Two tables filled in the same order, walked side by side, find each other's entries without hashing.
    // The pointer holds until the table next changes.
    const V* findNear(Int key, std::size_t& hint) const {
        if (hint < slots_.size() && slots_[hint].used && slots_[hint].key == key) return &slots_[hint++].value;
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        hint = it->second + 1;
        return &slots_[it->second].value;
    }

    KeyKind keyKind() const noexcept override { return KeyKind::Int; }
    std::vector<Dynamic> keysDynamic() const override {
        std::vector<Dynamic> out;
        for (Int k : keys()) out.emplace_back(k);
        return out;
    }
    Dynamic getDynamic(const Dynamic& key) const override {
        if constexpr (DynamicBoxable<V>) {
            if (!key.isNumber()) return Dynamic();
            return exists(key.toInt()) ? toDynamic(get(key.toInt())) : Dynamic();
        } else {
            (void)key;
            return Dynamic();
        }
    }
    void setDynamic(const Dynamic& key, const Dynamic& value) override {
        if constexpr (DynamicUnboxable<V>) {
            if (key.isNumber()) set(key.toInt(), fromDynamic<V>(value));
        }
    }
    bool removeDynamic(const Dynamic& key) override { return key.isNumber() && remove(key.toInt()); }
    std::shared_ptr<MapBase> makeEmpty() const override { return std::make_shared<IntHashMap>(); }

private:
    std::vector<Slot> slots_;
    std::unordered_map<Int, std::uint32_t> index_;
    std::vector<std::uint32_t> free_;
    mutable int walkers_ = 0;
};

}  // namespace rt
