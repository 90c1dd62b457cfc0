#include "runtime/DeepCopy.h"

#include "runtime/ArrayBase.h"
#include "runtime/Class.h"
#include "runtime/MapBase.h"
#include "runtime/Record.h"

namespace rt {

void DeepCopy::remember(const Dynamic& original, std::shared_ptr<Object> copy) {
    copies_.emplace(original.objectPtr(), Copied{original.object(), std::move(copy)});
}

Dynamic DeepCopy::copy(const Dynamic& value) {
    if (value.isFunction()) return Dynamic();
    Object* object = value.objectPtr();
    if (!object) return value;
    if (auto it = copies_.find(object); it != copies_.end()) return Dynamic(it->second.copy);

    // Each copy is remembered before its contents are copied, so a path back to it finds the copy.
    if (auto* array = dynamic_cast<ArrayBase*>(object)) {
        auto out = array->makeEmpty();
        remember(value, out);
        Int n = array->length();
        for (Int i = 0; i < n; ++i) out->pushDynamic(copy(array->getDynamic(i)));
        return Dynamic(out);
    }
    if (auto* map = dynamic_cast<MapBase*>(object)) {
        if (map->keyKind() == MapBase::KeyKind::Object) return value;
        auto out = map->makeEmpty();
        remember(value, out);
        for (const Dynamic& key : map->keysDynamic()) out->setDynamic(key, copy(map->getDynamic(key)));
        return Dynamic(out);
    }
    if (auto* record = dynamic_cast<Record*>(object)) {
        auto out = Record::make();
        remember(value, out);
        // Walk a snapshot: copying a field cannot change this record, but keep the walk independent of it.
        auto fields = record->fields();
        for (const auto& [name, v] : fields) out->set(name, copy(v));
        return Dynamic(out);
    }
    const Class* cls = object->getClass();
    if (cls && cls->canCreateEmpty()) {
        auto out = cls->createEmpty();
        if (!out) return value;
        remember(value, out);
        for (const Class::Field* f : cls->allFields()) {
            if (f->property || !f->set) continue;
            f->set(*out, copy(f->get(*object)));
        }
        return Dynamic(out);
    }
    return value;
}

}  // namespace rt
