#include "runtime/Object.h"

namespace rt {

std::string Object::toString() const {
    return "Object";
}

}  // namespace rt
