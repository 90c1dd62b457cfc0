/*
 * A cursor over a block of integer elements: the base cursor tracks position and bounds, and the
 * values go straight through the data.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/io/MbsListBase.h"

namespace tindral::mbs::io {

class MbsIntList : public MbsListBase {
public:
    RT_CLASS()

    explicit MbsIntList(std::shared_ptr<MbsIO> data) : MbsListBase(std::move(data), core::MbsTypes::INTEGER) {}

    // Past the last element advance() throws before anything is read.
    std::int32_t readInt() { return data->readInt(advance()); }
    void writeInt(std::int32_t value) {
        writeNext([&](std::int32_t at) { data->writeInt(at, value); });
    }
};

}  // namespace tindral::mbs::io
