/*
 * Allocates a record of the size getMbsType gives; a subclass without that override throws before
 * anything is allocated.
 */
#include "tindral/mbs/io/MbsObject.h"

#include "runtime/Error.h"

namespace tindral::mbs::io {

const std::shared_ptr<core::ComposedType>& MbsObject::getMbsType() const {
    throw rt::TextError{"Must override getMbsType in MbsObject subclasses"};
}

void MbsObject::allocateNew() {
    setAddress(data->allocate(getMbsType()->getSize()));
}

void MbsObject::visitFields(MbsFieldVisitor&) {}

}  // namespace tindral::mbs::io
