/*
 * A cursor over a block of float elements: the base cursor tracks position and bounds, and the
 * values go straight through the data.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/io/MbsListBase.h"

namespace tindral::mbs::io {

class MbsFloatList : public MbsListBase {
public:
    RT_CLASS()

    explicit MbsFloatList(std::shared_ptr<MbsIO> data) : MbsListBase(std::move(data), core::MbsTypes::FLOAT) {}

    // Past the last element advance() throws before anything is read.
    double readFloat() { return data->readFloat(advance()); }
    void writeFloat(double value) {
        writeNext([&](std::int32_t at) { data->writeFloat(at, value); });
    }
};

}  // namespace tindral::mbs::io
