/*
 * Typed string access on top of the list cursor in MbsListBase: reads take their position from
 * advance, writes are handed theirs by writeNext, and both go through the shared data.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/io/MbsListBase.h"

namespace tindral::mbs::io {

class MbsStringList : public MbsListBase {
public:
    RT_CLASS()

    explicit MbsStringList(std::shared_ptr<MbsIO> data) : MbsListBase(std::move(data), core::MbsTypes::STRING) {}

    std::string readString() { return data->readString(advance()); }
    void writeString(const std::string& value) {
        writeNext([&](std::int32_t at) { data->writeString(at, value); });
    }
};

}  // namespace tindral::mbs::io
