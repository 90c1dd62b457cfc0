#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "runtime/Class.h"

#include "tindral/mbs/core/MbsType.h"
#include "tindral/mbs/io/MbsDynamic.h"
#include "tindral/mbs/io/MbsIO.h"

namespace tindral::mbs::io {

class MbsListBase;

// One reusable view per record type, keyed by the type's identity.
using MbsObjectPool = std::unordered_map<std::shared_ptr<core::MbsType>, std::shared_ptr<MbsObject>>;

// Decodes and encodes the 8-byte dynamic values: a typecode, then a 4-byte value or address.
class MbsDynamicHelper {
public:
    static const rt::Class& staticClass();
    MbsDynamicHelper() = delete;

    static void writeDynamic(const std::shared_ptr<MbsIO>& data, std::int32_t position, const MbsDynamic& value);
    static MbsDynamic readDynamic(const std::shared_ptr<MbsIO>& data, std::int32_t position);
    static MbsObjectPool createObjectPool() { return {}; }
    static MbsDynamic readDynamicUsingPool(const std::shared_ptr<MbsIO>& data, std::int32_t position,
                                           MbsObjectPool& pool);

    // The cursor matching a block's stored element type, standing on the block at that position.
    static std::shared_ptr<MbsListBase> createListCursor(const std::shared_ptr<MbsIO>& data, std::int32_t block);

private:
    static MbsDynamic read(const std::shared_ptr<MbsIO>& data, std::int32_t position, MbsObjectPool* pool);
};

}  // namespace tindral::mbs::io
