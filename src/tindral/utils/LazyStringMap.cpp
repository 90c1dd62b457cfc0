#include "tindral/utils/LazyStringMap.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"

namespace tindral::utils {

LazyStringMap::LazyStringMap(std::shared_ptr<Backing> map, rt::Function initializer)
    : map(std::move(map)), initializer(std::move(initializer)) {}

rt::Dynamic LazyStringMap::get(const std::string& key) {
    Backing& m = rt::deref(map);
    rt::Dynamic v = m.get(key);
    if (!v.isNull()) return v;
    v = initializer(key);
    m.set(key, v);
    return v;
}

void LazyStringMap::set(const std::string& key, rt::Dynamic value) {
    rt::deref(map).set(key, std::move(value));
}

bool LazyStringMap::exists(const std::string& key) const {
    return rt::deref(map).exists(key);
}

bool LazyStringMap::remove(const std::string& key) {
    return rt::deref(map).remove(key);
}

std::shared_ptr<rt::Array<std::string>> LazyStringMap::keys() const {
    return std::make_shared<rt::Array<std::string>>(rt::deref(map).keys());
}

std::shared_ptr<rt::DynamicArray> LazyStringMap::iterator() const {
    return std::make_shared<rt::DynamicArray>(rt::deref(map).values());
}

}  // namespace tindral::utils

RT_CLASS_BEGIN(tindral::utils::LazyStringMap, "com.tindral.utils.LazyStringMap")
    RT_FIELD(map);
    RT_FIELD(initializer);
    RT_METHOD(get);
    RT_METHOD(set);
    RT_METHOD(exists);
    RT_METHOD(remove);
    RT_METHOD(keys);
    RT_METHOD(iterator);
    RT_CONSTRUCTOR(std::shared_ptr<Self::Backing>, rt::Function);
RT_CLASS_END()
