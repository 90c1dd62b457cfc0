#pragma once

#include "runtime/ClassBuilder.h"
#include "tindral/utils/LazyMap.h"

namespace tindral::utils {

// The by-name entries of a lazy map, in declaration order; LazyIntMap's and LazyStringMap's tables are this.
template <class M>
void lazyMapTable(rt::ClassBuilder<M>& table) {
    using Self = M;
    RT_FIELD(map);
    RT_FIELD(initializer);
    RT_METHOD(get);
    RT_METHOD(set);
    RT_METHOD(exists);
    RT_METHOD(remove);
    RT_METHOD(keys);
    RT_METHOD(iterator);
    table.template constructor<std::shared_ptr<typename Self::Backing>, rt::Function>();
}

}  // namespace tindral::utils
