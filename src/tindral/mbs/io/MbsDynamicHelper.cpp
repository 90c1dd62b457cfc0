/*
 * Converts between MbsDynamic values and their stored form, a typecode followed 4 bytes later by a
 * payload. Writing picks the typecode from the variant's alternative, and reading picks the
 * alternative from the typecode. Lists and records are stored as addresses, which reading turns
 * back into a cursor or a view set to that address.
 */
#include "tindral/mbs/io/MbsDynamicHelper.h"

#include <string>

#include "runtime/Error.h"
#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/io/MbsBoolList.h"
#include "tindral/mbs/io/MbsDynamicList.h"
#include "tindral/mbs/io/MbsFloatList.h"
#include "tindral/mbs/io/MbsIntList.h"
#include "tindral/mbs/io/MbsList.h"
#include "tindral/mbs/io/MbsStringList.h"

namespace tindral::mbs::io {

using core::MbsTypes;

namespace {

// Reads the raw number again for the message, since the failed lookup returned only null.
[[noreturn]] void badTypecode(MbsIO& data, std::int32_t position) {
    throw rt::TextError{"Can't read mbs. Bad typecode " + std::to_string(data.readInt(position)) + " at " +
                        std::to_string(position) + "."};
}

}  // namespace

// At position 100 the typecode goes to 100 and the payload to 104.
void MbsDynamicHelper::writeDynamic(const std::shared_ptr<MbsIO>& data, std::int32_t position,
                                    const MbsDynamic& value) {
    const std::int32_t payload = position + 4;
    // The case numbers are the positions of the alternatives in MbsDynamic, so a change to their
    // order there must be repeated here.
    switch (value.index()) {
        case 0:  // null: a list at position 0
            data->writeTypecode(position, MbsTypes::LIST);
            data->writeInt(payload, 0);
            break;
        case 1:
            data->writeTypecode(position, MbsTypes::BOOLEAN);
            data->writeBool(payload, std::get<bool>(value));
            break;
        case 2:
            data->writeTypecode(position, MbsTypes::INTEGER);
            data->writeInt(payload, std::get<std::int32_t>(value));
            break;
        case 3:
            data->writeTypecode(position, MbsTypes::FLOAT);
            data->writeFloat(payload, std::get<double>(value));
            break;
        case 4:
            data->writeTypecode(position, MbsTypes::STRING);
            data->writeString(payload, std::get<std::string>(value));
            break;
        default: {
            const auto& object = std::get<std::shared_ptr<MbsObject>>(value);
            if (!object) {
                // An empty object pointer is stored as null; the inner call ends in case 0 and
                // goes no deeper.
                writeDynamic(data, position, MbsDynamic{});
            } else if (dynamic_cast<MbsListBase*>(object.get())) {
                // The element type is not recorded here; createListCursor finds it in the list
                // block itself.
                data->writeTypecode(position, MbsTypes::LIST);
                data->writeInt(payload, object->getAddress());
            } else {
                data->writeTypecode(position, object->getMbsType());
                // Only the address is written, so the value goes on referring to the record where
                // it already lies.
                data->writeInt(payload, object->getAddress());
            }
        }
    }
}

std::shared_ptr<MbsListBase> MbsDynamicHelper::createListCursor(const std::shared_ptr<MbsIO>& data,
                                                                std::int32_t block) {
    // The block keeps its element typecode at offset 4: for a block at 200 it is read from 204.
    auto element = data->readTypecode(block + 4);
    if (!element) badTypecode(*data, block + 4);
    std::shared_ptr<MbsListBase> cursor;
    if (element == MbsTypes::BOOLEAN) {
        cursor = std::make_shared<MbsBoolList>(data);
    } else if (element == MbsTypes::FLOAT) {
        cursor = std::make_shared<MbsFloatList>(data);
    } else if (element == MbsTypes::INTEGER) {
        cursor = std::make_shared<MbsIntList>(data);
    } else if (element == MbsTypes::STRING) {
        cursor = std::make_shared<MbsStringList>(data);
    } else if (element == MbsTypes::DYNAMIC) {
        cursor = std::make_shared<MbsDynamicList>(data);
    } else {
        // A list of records shares one view, made here and handed to the cursor. An element type
        // of LIST also ends up here and throws, because a plain type makes no view.
        auto view = element->createInstance(data);
        cursor = std::make_shared<MbsList>(data, element, std::move(view));
    }
    cursor->setAddress(block);
    return cursor;
}

// Types are compared by identity, so the typecode lookup must return the shared MbsTypes objects.
// A null pool means a fresh view for each record; list cursors are new on every read, with or
// without a pool.
MbsDynamic MbsDynamicHelper::read(const std::shared_ptr<MbsIO>& data, std::int32_t position, MbsObjectPool* pool) {
    auto type = data->readTypecode(position);
    if (!type) badTypecode(*data, position);
    const std::int32_t payload = position + 4;
    if (type == MbsTypes::BOOLEAN) return data->readBool(payload);
    if (type == MbsTypes::FLOAT) return data->readFloat(payload);
    if (type == MbsTypes::INTEGER) return data->readInt(payload);
    if (type == MbsTypes::STRING) return data->readString(payload);
    if (type == MbsTypes::LIST) {
        const std::int32_t block = data->readInt(payload);
        // Position 0 stands for null, the counterpart of case 0 in writeDynamic.
        if (block == 0) return MbsDynamic{};
        return std::shared_ptr<MbsObject>(createListCursor(data, block));
    }
    std::shared_ptr<MbsObject> view;
    if (pool) {
        // The reference lets a newly made view go straight into the pool. Later reads of that type
        // return the same view moved to a new address: after reading records at 300 and then 340,
        // both results point to 340.
        auto& pooled = (*pool)[type];
        if (!pooled) pooled = type->createInstance(data);
        view = pooled;
    } else {
        view = type->createInstance(data);
    }
    view->setAddress(data->readInt(payload));
    return view;
}

MbsDynamic MbsDynamicHelper::readDynamic(const std::shared_ptr<MbsIO>& data, std::int32_t position) {
    return read(data, position, nullptr);
}

MbsDynamic MbsDynamicHelper::readDynamicUsingPool(const std::shared_ptr<MbsIO>& data, std::int32_t position,
                                                  MbsObjectPool& pool) {
    return read(data, position, &pool);
}

}  // namespace tindral::mbs::io
