#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "runtime/Dynamic.h"
#include "tindral/mbs/io/MbsObject.h"

namespace tindral::mbs::io {

// A decoded dynamic value: null (a list at position 0), a boolean, an integer, a float, a string, or an object
// (a record view or a list cursor). Integers and floats stay apart, as the typecode said.
using MbsDynamic = std::variant<std::monostate, bool, std::int32_t, double, std::string, std::shared_ptr<MbsObject>>;

// The value as a view or cursor of class T, or null.
template <class T>
std::shared_ptr<T> mbsAs(const MbsDynamic& value) {
    const auto* object = std::get_if<std::shared_ptr<MbsObject>>(&value);
    return object ? std::dynamic_pointer_cast<T>(*object) : nullptr;
}

inline bool mbsIsNull(const MbsDynamic& value) {
    return std::holds_alternative<std::monostate>(value);
}

// The value as the runtime's dynamic value; views and cursors are held as objects.
inline rt::Dynamic toDynamic(const MbsDynamic& value) {
    return std::visit(
        [](const auto& v) -> rt::Dynamic {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                return rt::Dynamic();
            } else {
                return rt::Dynamic(v);
            }
        },
        value);
}

}  // namespace tindral::mbs::io
