/*
 * A list cursor for booleans: the base class supplies each element's position through advance and
 * writeNext, and this class reads or writes one boolean there.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/io/MbsListBase.h"

namespace tindral::mbs::io {

class MbsBoolList : public MbsListBase {
public:
    RT_CLASS()

    explicit MbsBoolList(std::shared_ptr<MbsIO> data) : MbsListBase(std::move(data), core::MbsTypes::BOOLEAN) {}

    bool readBool() { return data->readBool(advance()); }
    void writeBool(bool value) {
        writeNext([&](std::int32_t at) { data->writeBool(at, value); });
    }
};

}  // namespace tindral::mbs::io
