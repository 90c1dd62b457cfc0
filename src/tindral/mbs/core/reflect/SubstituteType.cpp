/*
 * Rebuilds a record type in two steps: the constructor takes the size and fields as given, and
 * mapTypes later links the parent and field types by name.
 */
#include "tindral/mbs/core/reflect/SubstituteType.h"

#include "tindral/mbs/core/reflect/SubstituteField.h"

namespace tindral::mbs::core::reflect {

SubstituteType::SubstituteType(std::string name, std::string parentName, std::int32_t size,
                               std::vector<std::shared_ptr<MbsField>> fields)
    : ComposedType(std::move(name)), parentName(std::move(parentName)) {
    this->fields = std::move(fields);
    this->size = size;
}

void SubstituteType::mapTypes(const std::unordered_map<std::string, std::shared_ptr<MbsType>>& types) {
    auto found = types.find(parentName);
    // An unknown name, or one that belongs to a type that is not composed, leaves the parent null.
    parent = found == types.end() ? nullptr : std::dynamic_pointer_cast<ComposedType>(found->second);
    for (auto& field : fields) {
        auto* substitute = dynamic_cast<SubstituteField*>(field.get());
        // A field of another class carries no type name, so it keeps its type.
        if (!substitute) continue;
        auto type = types.find(substitute->typeName);
        field->type = type == types.end() ? nullptr : type->second;
    }
}

// Types hold each other by shared pointer, so a ring would otherwise keep itself alive.
void SubstituteType::release() {
    parent = nullptr;
    for (auto& field : fields) field->type = nullptr;
}

}  // namespace tindral::mbs::core::reflect
