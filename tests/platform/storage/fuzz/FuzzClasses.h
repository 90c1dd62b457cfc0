#pragma once

#include <string>

#include "runtime/Class.h"
#include "runtime/Object.h"

namespace fuzzing {

// A class the fuzzed reader is allowed to create, so that instances are exercised too.
class Keepsake : public rt::Object {
public:
    RT_CLASS()
    rt::Int count = 0;
    std::string label;
    rt::Dynamic extra;
};

}  // namespace fuzzing
