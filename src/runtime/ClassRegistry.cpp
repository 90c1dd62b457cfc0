/*
 * Holds one process-wide table of classes by name, guarded by a mutex. A lookup tries the classes
 * already made, then the declared makers, and runs the maker it finds, which is how a declared
 * class comes into being on first need. Creating an instance by name goes through the same lookup
 * and gives null when the name is unknown.
 */
#include "runtime/ClassRegistry.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rt {

namespace {

// Together with std::equal_to<> this lets find() take a string_view without building a std::string
// for each lookup.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<Class>, TextHash, std::equal_to<>> classes;
    // Classes known by name whose shell is made on first need, in the order they were declared.
    std::vector<std::pair<std::string_view, ClassRegistry::Maker>> declared;
    // The declared by name (the first of a name), indexed when a name is first missed.
    std::unordered_map<std::string_view, ClassRegistry::Maker> declaredByName;
    // How many entries of declared are already in declaredByName; declared only grows, so indexing
    // can resume from here.
    std::size_t indexed = 0;
};

Registry& registry() {
    // Built on the first call, so classes can register during start-up whatever order the files
    // initialise in.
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

void ClassRegistry::declare(std::string_view name, Maker make) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.declared.empty()) r.declared.reserve(1024);
    r.declared.emplace_back(name, make);
}

void ClassRegistry::keep(Maker) noexcept {}

std::shared_ptr<Class> ClassRegistry::findShared(std::string_view name) {
    auto& r = registry();
    Maker make = nullptr;
    {
        std::lock_guard lock(r.mutex);
        if (auto it = r.classes.find(name); it != r.classes.end()) return it->second;
        // Catches up on declarations made since the last miss: with 300 indexed and 302 declared,
        // two are added. emplace leaves an earlier maker in place.
        for (; r.indexed < r.declared.size(); ++r.indexed) r.declaredByName.emplace(r.declared[r.indexed]);
        auto it = r.declaredByName.find(name);
        if (it == r.declaredByName.end()) return nullptr;
        make = it->second;
    }
    // Outside the lock: making the class registers it.
    return make().self();
}

const Class* ClassRegistry::find(std::string_view name) noexcept {
    return findShared(name).get();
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
    for (const auto& [name, make] : r.declared) {
        if (!r.classes.count(name)) out.emplace_back(name);
    }
    std::sort(out.begin(), out.end());
    // unique drops only neighbouring repeats, so the sort must come first; repeats arise from a
    // name declared twice and not yet made.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace rt
