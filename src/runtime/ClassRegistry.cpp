#include "runtime/ClassRegistry.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace rt {

namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<Class>, TextHash, std::equal_to<>> classes;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

const Class& ClassRegistry::add(std::shared_ptr<Class> cls) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto [it, added] = r.classes.emplace(cls->name(), cls);
    return *it->second;
}

const Class* ClassRegistry::find(std::string_view name) noexcept {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(name);
    return it == r.classes.end() ? nullptr : it->second.get();
}

std::shared_ptr<Class> ClassRegistry::findShared(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(name);
    return it == r.classes.end() ? nullptr : it->second;
}

std::shared_ptr<Object> ClassRegistry::createInstance(std::string_view name, std::span<const Dynamic> args) {
    const Class* c = find(name);
    return c ? c->create(args) : nullptr;
}

std::shared_ptr<Object> ClassRegistry::createEmptyInstance(std::string_view name) {
    const Class* c = find(name);
    return c ? c->createEmpty() : nullptr;
}

std::vector<std::string> ClassRegistry::names() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    for (const auto& [name, cls] : r.classes) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace rt
