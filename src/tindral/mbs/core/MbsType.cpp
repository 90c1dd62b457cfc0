/*
 * Holds the name and size a type is given. The base createInstance throws with the type's name, so
 * only a type that overrides it can make views.
 */
#include "tindral/mbs/core/MbsType.h"

#include "runtime/Error.h"

namespace tindral::mbs::core {

MbsType::MbsType(std::string name, std::int32_t size) : name(std::move(name)), size(size) {}

std::shared_ptr<io::MbsObject> MbsType::createInstance(const std::shared_ptr<io::MbsIO>&) {
    throw rt::TextError{"Can't create an instance of type " + name};
}

std::string MbsType::toString() const {
    return "MbsType [name=" + name + "]";
}

}  // namespace tindral::mbs::core
