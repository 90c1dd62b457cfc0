/*
 * Searches, edits and steps through arrays of any element type, and reads maps, by way of the
 * untyped bases ArrayBase and MapBase. next and prev first turn the current value into an index
 * with indexOf and then move one place. Nothing is kept between calls, and the editing functions
 * change the caller's own array.
 */
#include <algorithm>

#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/MapBase.h"
#include "runtime/Number.h"
#include "tindral/utils/Utils.h"

namespace tindral::utils {

rt::Int Utils::indexOf(const std::shared_ptr<rt::ArrayBase>& array, const rt::Dynamic& value) {
    const rt::ArrayBase& a = rt::deref(array);
    for (rt::Int i = 0; i < a.length(); ++i) {
        if (a.getDynamic(i) == value) return i;
    }
    return -1;
}

bool Utils::contains(const std::shared_ptr<rt::ArrayBase>& array, const rt::Dynamic& value) {
    if (!array) return false;
    for (rt::Int i = array->length() - 1; i >= 0; --i) {
        if (array->getDynamic(i) == value) return true;
    }
    return false;
}

void Utils::removeValueFromArray(const std::shared_ptr<rt::ArrayBase>& array, const rt::Dynamic& value) {
    rt::ArrayBase& a = rt::deref(array);
    // Runs from the end because a removal moves the later elements down: going upwards, [5, 5]
    // would lose its first 5 and then step past the second.
    for (rt::Int i = a.length() - 1; i >= 0; --i) {
        if (a.getDynamic(i) == value) a.removeAt(i);
    }
}

void Utils::clear(const std::shared_ptr<rt::ArrayBase>& array) {
    rt::deref(array).clear();
}

rt::Dynamic Utils::next(const rt::Dynamic& current, const std::shared_ptr<rt::ArrayBase>& options,
                        std::optional<bool> loop) {
    const rt::ArrayBase& o = rt::deref(options);
    // A current value that is not in the list has index -1, so next starts at index 0. With three
    // options, index 2 wraps to imod(3, 3) = 0, or stays at min(3, 2) = 2 without loop.
    rt::Int i = indexOf(options, current), n = o.length();
    // imod throws "Mod by 0 Error." for an empty list.
    if (loop.value_or(true)) return o.getDynamic(rt::imod(i + 1, n));
    return o.getDynamic(std::min(i + 1, n - 1));
}

rt::Dynamic Utils::prev(const rt::Dynamic& current, const std::shared_ptr<rt::ArrayBase>& options,
                        std::optional<bool> loop) {
    const rt::ArrayBase& o = rt::deref(options);
    rt::Int i = indexOf(options, current), n = o.length();
    // Adding n keeps the operand from going below 0 at the first option: with n = 3, index 0 gives
    // imod(2, 3) = 2, the last one.
    if (loop.value_or(true)) return o.getDynamic(rt::imod(i - 1 + n, n));
    return o.getDynamic(std::max(i - 1, 0));
}

rt::Int Utils::mapCount(const std::shared_ptr<rt::MapBase>& map) {
    return rt::deref(map).count();
}

bool Utils::mapContainsValue(const std::shared_ptr<rt::MapBase>& map, const rt::Dynamic& value) {
    const rt::MapBase& m = rt::deref(map);
    for (const rt::Dynamic& key : m.keysDynamic()) {
        if (m.getDynamic(key) == value) return true;
    }
    return false;
}

std::shared_ptr<rt::DynamicArray> Utils::mapToList(const std::shared_ptr<rt::MapBase>& map, const std::string& type) {
    const rt::MapBase& m = rt::deref(map);
    auto out = rt::DynamicArray::make();
    for (const rt::Dynamic& key : m.keysDynamic()) out->push(type == "keys" ? key : m.getDynamic(key));
    return out;
}

std::shared_ptr<rt::StringMap<rt::Dynamic>> Utils::copyMap(const std::shared_ptr<rt::StringMap<rt::Dynamic>>& map) {
    return rt::deref(map).copy();
}

}  // namespace tindral::utils
