#pragma once

#include <string>

#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace tindral::behavior {

// One named, typed value of a behaviour: the template's default or the value an instance gives.
class Attribute : public rt::Object {
public:
    RT_CLASS()

    Attribute() = default;
    Attribute(rt::Int ID, std::string fieldName, std::string fullName, rt::Dynamic value, std::string type,
              rt::Dynamic parent, bool hidden)
        : ID(ID),
          fieldName(std::move(fieldName)),
          fullName(std::move(fullName)),
          type(std::move(type)),
          value(std::move(value)),
          parent(std::move(parent)),
          hidden(hidden) {}

    // The raw value resolved by type, kept once found (a null result is looked for again next time).
    rt::Dynamic getRealValue();

    rt::Int ID = 0;
    std::string fieldName;
    std::string fullName;
    std::string type;
    rt::Dynamic value;
    rt::Dynamic realValue;
    rt::Dynamic parent;
    bool hidden = false;
};

}  // namespace tindral::behavior
