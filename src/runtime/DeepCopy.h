#pragma once

#include <memory>
#include <unordered_map>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace rt {

// A deep copy of a value graph, for saving and loading. Records, class instances (registered classes that can
// be made empty), arrays and text- or Int-keyed maps are copied; scalars, texts, classes, object-keyed maps and
// other objects are shared; callables become null. An object reached twice is copied once, so the copy keeps
// the graph's sharing and cycles end.
class DeepCopy {
public:
    Dynamic copy(const Dynamic& value);

    static Dynamic of(const Dynamic& value) { return DeepCopy().copy(value); }

private:
    // The original is held too, so its address cannot be reused by another object during the copy.
    struct Copied {
        std::shared_ptr<Object> original, copy;
    };
    void remember(const Dynamic& original, std::shared_ptr<Object> copy);

    std::unordered_map<const Object*, Copied> copies_;
};

inline Dynamic deepCopy(const Dynamic& value) {
    return DeepCopy::of(value);
}

}  // namespace rt
