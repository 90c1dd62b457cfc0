#include "platform/system/ApplicationMeta.h"

#include <algorithm>

namespace platform {

ApplicationMeta& ApplicationMeta::current() {
    static ApplicationMeta meta;
    return meta;
}

void ApplicationMeta::set(const std::string& key, const std::string& value) {
    for (auto& item : items) {
        if (item.first == key) {
            item.second = value;
            return;
        }
    }
    items.emplace_back(key, value);
}

std::optional<std::string> ApplicationMeta::get(const std::string& key) const {
    for (const auto& item : items)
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

bool ApplicationMeta::remove(const std::string& key) {
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.first == key; });
    if (it == items.end()) return false;
    items.erase(it);
    return true;
}

void ApplicationMeta::clear() {
    items.clear();
}

}  // namespace platform
