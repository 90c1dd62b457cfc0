#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Class.h"
#include "runtime/Dynamic.h"

namespace rt {

// Every registered class by its full dotted name ("com.tindral.models.Actor"). A class registers by name when its
// table (RT_CLASS_BEGIN … RT_CLASS_END) is first used: at start-up for every object file that is linked, and through
// its layer's registerAll(), which lists the classes reached only by name so that none depends on the linker keeping
// its file. The table itself runs when the class is first asked for a member (rt::Class).
class ClassRegistry {
public:
    // What makes a declared class (its staticClass()).
    using Maker = const Class& (*)();

    // Registers a class; a second class under a name already taken is ignored and the first is returned.
    static const Class& add(std::shared_ptr<Class> cls);
    // Makes the class known by name (text that lives as long as the program) without making it: make() runs when
    // the name is first looked up. A name declared twice is made by its first maker.
    static void declare(std::string_view name, Maker make);
    // Does nothing but refer to the class, so that the linker keeps the file of its table.
    static void keep(Maker make) noexcept;

    static const Class* find(std::string_view name) noexcept;
    static std::shared_ptr<Class> findShared(std::string_view name);
    // Null when the class is unknown or cannot be made so.
    static std::shared_ptr<Object> createInstance(std::string_view name, std::span<const Dynamic> args = {});
    static std::shared_ptr<Object> createEmptyInstance(std::string_view name);
    static std::vector<std::string> names();
};

}  // namespace rt
