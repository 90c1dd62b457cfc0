#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Dynamic.h"

// By-name access to whatever a Dynamic holds: a record's fields, a registered instance's fields and methods, a
// class's statics. Anything else has no fields: reads give null and writes are refused (false).
namespace rt::reflect {

Dynamic field(const Dynamic& target, std::string_view name);
bool setField(const Dynamic& target, std::string_view name, const Dynamic& value);
bool hasField(const Dynamic& target, std::string_view name);
// Record fields in insertion order, instance fields in declaration order, or a class's statics.
std::vector<std::string> fields(const Dynamic& target);
// Calls the callable found under the name; "Null Function Pointer" when there is none.
Dynamic callMethod(const Dynamic& target, std::string_view name, std::span<const Dynamic> args);
// The registered class name of an instance or of a class value; "" otherwise.
std::string className(const Dynamic& value);

}  // namespace rt::reflect
