#include "tindral/utils/LazyIntMap.h"

namespace tindral::utils {

rt::Dynamic LazyIntMap::get(rt::Int key) {
    Backing& backing = rt::deref(map);
    if (const rt::Dynamic* found = backing.find(key); found && !found->isNull()) return *found;
    if (!initializer) throw rt::TextError("Null Object Reference");
    rt::Dynamic made = initializer(key);
    backing.set(key, made);
    return made;
}

}  // namespace tindral::utils

RT_CLASS_TABLE(tindral::utils::LazyIntMap, "com.tindral.utils.LazyIntMap",
               RT_FIELD(map) RT_FIELD(initializer) RT_METHOD(get) RT_METHOD(set) RT_METHOD(exists) RT_METHOD(remove)
                   RT_CONSTRUCTOR(std::shared_ptr<tindral::utils::LazyIntMap::Backing>, rt::Function))
