#include "tindral/utils/LazyIntMap.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"

namespace tindral::utils {

LazyIntMap::LazyIntMap(std::shared_ptr<Backing> map, rt::Function initializer)
    : map(std::move(map)), initializer(std::move(initializer)) {}

rt::Dynamic LazyIntMap::get(rt::Int key) {
    Backing& m = rt::deref(map);
    rt::Dynamic v = m.get(key);
    if (!v.isNull()) return v;
    v = initializer(key);
    m.set(key, v);
    return v;
}

void LazyIntMap::set(rt::Int key, rt::Dynamic value) {
    rt::deref(map).set(key, std::move(value));
}

bool LazyIntMap::exists(rt::Int key) const {
    return rt::deref(map).exists(key);
}

bool LazyIntMap::remove(rt::Int key) {
    return rt::deref(map).remove(key);
}

std::shared_ptr<rt::Array<rt::Int>> LazyIntMap::keys() const {
    return std::make_shared<rt::Array<rt::Int>>(rt::deref(map).keys());
}

std::shared_ptr<rt::DynamicArray> LazyIntMap::iterator() const {
    return std::make_shared<rt::DynamicArray>(rt::deref(map).values());
}

}  // namespace tindral::utils

RT_CLASS_BEGIN(tindral::utils::LazyIntMap, "com.tindral.utils.LazyIntMap")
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
