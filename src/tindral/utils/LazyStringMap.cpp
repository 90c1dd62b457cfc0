#include "tindral/utils/LazyStringMap.h"

#include "runtime/ClassBuilder.h"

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
