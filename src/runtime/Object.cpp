/*
 * Builds the default text through the virtual getClass(), so overriding that alone changes it.
 */
#include "runtime/Object.h"

#include "runtime/Class.h"

namespace rt {

std::string Object::toString() const {
    const Class* c = getClass();
    return c ? c->name() : std::string("Object");
}

}  // namespace rt
