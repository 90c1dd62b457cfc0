#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace rt {

// What every map offers through Dynamic values: text form, deep copy, saved data and untyped access.
class MapBase : public Object {
public:
    enum class KeyKind { String, Int, Object };

    virtual KeyKind keyKind() const noexcept = 0;
    virtual Int count() const noexcept = 0;
    virtual std::vector<Dynamic> keysDynamic() const = 0;
    // A missing key (or one of the wrong kind) reads as null.
    virtual Dynamic getDynamic(const Dynamic& key) const = 0;
    virtual void setDynamic(const Dynamic& key, const Dynamic& value) = 0;
    virtual bool removeDynamic(const Dynamic& key) = 0;
    // A new empty map of the same key and value types.
    virtual std::shared_ptr<MapBase> makeEmpty() const = 0;

    // "{k => v, ...}" in iteration order.
    std::string toString() const override;
};

}  // namespace rt
