#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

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

}  // namespace tindral::mbs::io
