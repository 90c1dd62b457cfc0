#pragma once

#include <memory>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace rt {

// What every Array<T> offers through Dynamic values: text form, deep copy and untyped access.
class ArrayBase : public Object {
public:
    virtual Int length() const noexcept = 0;
    // Past the end or at a negative index: null.
    virtual Dynamic getDynamic(Int index) const = 0;
    // Converted to the element type; past the end grows, a negative index does nothing.
    virtual void setDynamic(Int index, const Dynamic& value) = 0;
    virtual void pushDynamic(const Dynamic& value) = 0;
    // Removes the element at index (nothing outside the array), or all of them in place.
    virtual void removeAt(Int index) = 0;
    virtual void clear() = 0;
    // A new empty array of the same element type.
    virtual std::shared_ptr<ArrayBase> makeEmpty() const = 0;

    // "[a,b,c]"
    std::string toString() const override;
};

}  // namespace rt
