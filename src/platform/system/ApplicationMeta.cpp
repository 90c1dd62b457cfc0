/*
 * Keeps key/value text pairs in a vector and finds them by linear search from the front. The
 * methods share the one rule that a key occurs at most once: set overwrites a match before it
 * considers appending, so get and remove can stop at the first hit.
 */
#include "platform/system/ApplicationMeta.h"

#include <algorithm>

namespace platform {

ApplicationMeta& ApplicationMeta::current() {
    static ApplicationMeta meta;
    return meta;
}

void ApplicationMeta::set(const std::string& key, const std::string& value) {
    for (auto& item : items_) {
        if (item.first == key) {
            item.second = value;
            return;
        }
    }
    items_.emplace_back(key, value);
}

std::optional<std::string> ApplicationMeta::get(const std::string& key) const {
    for (const auto& item : items_)
        if (item.first == key) return item.second;
    return std::nullopt;
}

std::string ApplicationMeta::get(const std::string& key, const std::string& fallback) const {
    auto value = get(key);
    return value ? *value : fallback;
}

bool ApplicationMeta::exists(const std::string& key) const {
    return get(key).has_value();
}

// Erasing closes the gap, so the remaining entries keep their order; a key removed and set again
// goes to the end.
bool ApplicationMeta::remove(const std::string& key) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.first == key; });
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

void ApplicationMeta::clear() {
    items_.clear();
}

}  // namespace platform
