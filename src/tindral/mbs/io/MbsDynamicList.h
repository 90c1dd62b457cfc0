#pragma once

#include <memory>

#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/io/MbsDynamicHelper.h"
#include "tindral/mbs/io/MbsListBase.h"

namespace tindral::mbs::io {

class MbsDynamicList : public MbsListBase {
public:
    RT_CLASS()

    explicit MbsDynamicList(std::shared_ptr<MbsIO> data) : MbsListBase(std::move(data), core::MbsTypes::DYNAMIC) {}

    // A new view or cursor for every record or list element.
    MbsDynamic readObject() { return MbsDynamicHelper::readDynamic(data, advance()); }
    // Record elements of one type come back as the pool's one view of that type.
    MbsDynamic readObjectUsingPool(MbsObjectPool& pool) {
        return MbsDynamicHelper::readDynamicUsingPool(data, advance(), pool);
    }
    void writeObject(const MbsDynamic& value) {
        writeNext([&](std::int32_t at) { MbsDynamicHelper::writeDynamic(data, at, value); });
    }
};

}  // namespace tindral::mbs::io
