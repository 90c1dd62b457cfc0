#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Class.h"
#include "runtime/Dynamic.h"

namespace rt {

// Every registered class by its full dotted name ("com.tindral.models.Actor"). Classes register when their table
// (RT_CLASS_TABLE) is initialised, which happens at start-up for every object file that is linked; a class that
// nothing names directly must still be linked in (the program links the game's scripts as a whole archive).
class ClassRegistry {
public:
    // Registers a class; a second class under a name already taken is ignored and the first is returned.
    static const Class& add(std::shared_ptr<Class> cls);

    static const Class* find(std::string_view name) noexcept;
    static std::shared_ptr<Class> findShared(std::string_view name);
    // Null when the class is unknown or cannot be made so.
    static std::shared_ptr<Object> createInstance(std::string_view name, std::span<const Dynamic> args = {});
    static std::shared_ptr<Object> createEmptyInstance(std::string_view name);
    static std::vector<std::string> names();
};

}  // namespace rt
