#include "tindral/utils/LazyStringMap.h"

namespace tindral::utils {

rt::Dynamic LazyStringMap::get(const std::string& key) {
    Backing& backing = rt::deref(map);
    if (const rt::Dynamic* found = backing.find(key); found && !found->isNull()) return *found;
    if (!initializer) throw rt::TextError("Null Object Reference");
    rt::Dynamic made = initializer(key);
    backing.set(key, made);
    return made;
}

}  // namespace tindral::utils

RT_CLASS_TABLE(tindral::utils::LazyStringMap, "com.tindral.utils.LazyStringMap",
               RT_FIELD(map) RT_FIELD(initializer) RT_METHOD(get) RT_METHOD(set) RT_METHOD(exists) RT_METHOD(remove)
                   RT_CONSTRUCTOR(std::shared_ptr<tindral::utils::LazyStringMap::Backing>, rt::Function))
