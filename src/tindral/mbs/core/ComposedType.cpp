/*
 * Lays out a record type field by field and makes the objects and lists that read it. The size
 * starts at 0 and grows with each field, so the order of createField calls fixes the layout.
 */
#include "tindral/mbs/core/ComposedType.h"

#include "runtime/Error.h"
#include "tindral/mbs/io/MbsList.h"

namespace tindral::mbs::core {

ComposedType::ComposedType(std::string name) : MbsType(std::move(name), 0) {}

void ComposedType::setInstantiator(Instantiator instantiator) {
    this->instantiator = instantiator;
}

void ComposedType::inherit(const std::shared_ptr<ComposedType>& parent) {
    if (!parent) throw rt::TextError{"Can't inherit from a missing type in " + name};
    this->parent = parent;
    // Overwrites the size, so it has to come before the first createField; own fields then start
    // where the parent's end.
    size = parent->getSize();
}

std::shared_ptr<MbsField> ComposedType::createField(const std::string& name, const std::shared_ptr<MbsType>& type) {
    if (!type) throw rt::TextError{"Can't create field " + name + " of a missing type in " + this->name};
    // The current size is the new field's offset: after a parent of size 8, a first field of size
    // 4 lies at 8 and the size becomes 12.
    auto field = std::make_shared<MbsField>(name, type, size);
    fields.push_back(field);
    size += type->getSize();
    return field;
}

std::shared_ptr<io::MbsObject> ComposedType::createInstance(const std::shared_ptr<io::MbsIO>& data) {
    // Without an instantiator the base class decides what is made.
    if (!instantiator) return MbsType::createInstance(data);
    return instantiator(data);
}

std::shared_ptr<io::MbsList> ComposedType::createList(const std::shared_ptr<io::MbsIO>& data) {
    auto element = createInstance(data);
    // shared_from_this needs this type to be owned by a shared_ptr already.
    return std::make_shared<io::MbsList>(data, std::static_pointer_cast<MbsType>(shared_from_this()), element);
}

}  // namespace tindral::mbs::core
