#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ArrayBase.h"
#include "runtime/Convert.h"
#include "runtime/Function.h"

namespace rt {

// A growable typed array, shared by std::shared_ptr like every object. Reads outside the array give T's
// default; a write past the end grows it with defaults in the gap; a write at a negative index does nothing.
// Elements compare with ==, which is dynamic equality for Dynamic and identity for objects and callables.
// Walk by index (not by iterator) when the loop body may change the array.
template <class T>
class Array final : public ArrayBase {
public:
    using value_type = T;

    Array() = default;
    Array(std::initializer_list<T> items) : items_(items) {}
    explicit Array(std::vector<T> items) : items_(std::move(items)) {}

    template <class... A>
    static std::shared_ptr<Array> make(A&&... args) {
        return std::make_shared<Array>(std::forward<A>(args)...);
    }
    static std::shared_ptr<Array> of(std::initializer_list<T> items) { return std::make_shared<Array>(items); }

    Int length() const noexcept override { return static_cast<Int>(items_.size()); }
    bool empty() const noexcept { return items_.empty(); }

    T get(Int i) const {
        return i >= 0 && static_cast<std::size_t>(i) < items_.size() ? T(items_[static_cast<std::size_t>(i)]) : T{};
    }
    T operator[](Int i) const { return get(i); }
    void set(Int i, T value) {
        if (i < 0) return;
        auto at = static_cast<std::size_t>(i);
        if (at >= items_.size()) items_.resize(at + 1);
        items_[at] = std::move(value);
    }

    Int push(T value) {
        items_.push_back(std::move(value));
        return length();
    }
    // The removed element, or the default when empty.
    T pop() {
        if (items_.empty()) return T{};
        T v = std::move(items_.back());
        items_.pop_back();
        return v;
    }
    T shift() {
        if (items_.empty()) return T{};
        T v = std::move(items_.front());
        items_.erase(items_.begin());
        return v;
    }
    void unshift(T value) { items_.insert(items_.begin(), std::move(value)); }
    // A negative position counts from the end; positions are clamped to the array.
    void insert(Int pos, T value) { items_.insert(items_.begin() + clampPos(pos), std::move(value)); }
    // Removes the first equal element.
    bool remove(const T& value) {
        Int i = indexOf(value);
        if (i < 0) return false;
        items_.erase(items_.begin() + i);
        return true;
    }
    void removeAt(Int i) override {
        if (i >= 0 && static_cast<std::size_t>(i) < items_.size()) items_.erase(items_.begin() + i);
    }
    Int indexOf(const T& value, Int from = 0) const {
        for (std::size_t i = static_cast<std::size_t>(clampPos(from)); i < items_.size(); ++i) {
            if (items_[i] == value) return static_cast<Int>(i);
        }
        return -1;
    }
    Int lastIndexOf(const T& value) const {
        for (std::size_t i = items_.size(); i-- > 0;) {
            if (items_[i] == value) return static_cast<Int>(i);
        }
        return -1;
    }
    bool contains(const T& value) const { return indexOf(value) >= 0; }

    // Removes len elements from pos (negative from the end) and returns them.
    std::shared_ptr<Array> splice(Int pos, Int len) {
        auto out = std::make_shared<Array>();
        Int start = clampPos(pos);
        if (len <= 0) return out;
        Int end = std::min<Int>(length(), start + std::min(len, length()));
        out->items_.assign(items_.begin() + start, items_.begin() + end);
        items_.erase(items_.begin() + start, items_.begin() + end);
        return out;
    }
    // The elements from pos up to end (negative positions count from the end).
    std::shared_ptr<Array> slice(Int pos, std::optional<Int> end = std::nullopt) const {
        Int s = clampPos(pos), e = end ? clampPos(*end) : length();
        auto out = std::make_shared<Array>();
        if (s < e) out->items_.assign(items_.begin() + s, items_.begin() + e);
        return out;
    }
    std::shared_ptr<Array> copy() const { return std::make_shared<Array>(items_); }
    std::shared_ptr<Array> concat(const Array& other) const {
        auto out = copy();
        out->items_.insert(out->items_.end(), other.items_.begin(), other.items_.end());
        return out;
    }
    void reverse() { std::reverse(items_.begin(), items_.end()); }
    void resize(Int n) { items_.resize(n > 0 ? static_cast<std::size_t>(n) : 0); }
    void clear() override { items_.clear(); }

    // Stable. cmp(a, b) gives a negative, zero or positive number; it may be inconsistent or throw without harm
    // (the array is left as it was when cmp throws).
    template <class Cmp>
    void sort(Cmp cmp) {
        std::vector<std::size_t> order(items_.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        mergeSort(order, [&](std::size_t a, std::size_t b) { return cmp(items_[a], items_[b]) < 0; });
        std::vector<T> sorted;
        sorted.reserve(items_.size());
        for (std::size_t i : order) sorted.push_back(items_[i]);
        items_.swap(sorted);
    }

    std::string join(std::string_view separator) const {
        std::string out;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (i) out.append(separator);
            out.append(toDynamic(T(items_[i])).toString());
        }
        return out;
    }

    std::vector<T>& items() noexcept { return items_; }
    const std::vector<T>& items() const noexcept { return items_; }
    auto begin() noexcept { return items_.begin(); }
    auto end() noexcept { return items_.end(); }
    auto begin() const noexcept { return items_.begin(); }
    auto end() const noexcept { return items_.end(); }

    Dynamic getDynamic(Int i) const override {
        if constexpr (DynamicBoxable<T>) {
            if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) return Dynamic();
            return toDynamic(T(items_[static_cast<std::size_t>(i)]));
        } else {
            (void)i;
            return Dynamic();
        }
    }
    void setDynamic(Int i, const Dynamic& value) override {
        if constexpr (DynamicUnboxable<T>) set(i, fromDynamic<T>(value));
    }
    void pushDynamic(const Dynamic& value) override {
        if constexpr (DynamicUnboxable<T>) {
            push(fromDynamic<T>(value));
        } else {
            push(T{});
        }
    }
    std::shared_ptr<ArrayBase> makeEmpty() const override { return std::make_shared<Array>(); }

private:
    Int clampPos(Int pos) const noexcept {
        Int n = length();
        if (pos < 0) pos = std::max<Int>(0, n + pos);
        return std::min(pos, n);
    }

    // Bottom-up merge sort on indices: never reads outside the range, whatever less() answers.
    template <class Less>
    static void mergeSort(std::vector<std::size_t>& v, Less less) {
        std::vector<std::size_t> buf(v.size());
        for (std::size_t width = 1; width < v.size(); width *= 2) {
            for (std::size_t lo = 0; lo < v.size(); lo += 2 * width) {
                std::size_t mid = std::min(lo + width, v.size()), hi = std::min(lo + 2 * width, v.size());
                std::size_t a = lo, b = mid, k = lo;
                while (a < mid && b < hi) buf[k++] = less(v[b], v[a]) ? v[b++] : v[a++];
                while (a < mid) buf[k++] = v[a++];
                while (b < hi) buf[k++] = v[b++];
            }
            v.swap(buf);
        }
    }

    std::vector<T> items_;
};

// The untyped array.
using DynamicArray = Array<Dynamic>;

}  // namespace rt
