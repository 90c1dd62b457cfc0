#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Class.h"
#include "runtime/Object.h"

#include "tindral/mbs/core/MbsType.h"

namespace tindral::mbs::io {

// What every record view and list cursor reads and writes through. Positions are absolute byte offsets.
class MbsIO : public rt::Object {
public:
    RT_CLASS()

    virtual ~MbsIO() = default;

    virtual bool readBool(std::int32_t position) = 0;
    virtual double readFloat(std::int32_t position) = 0;
    virtual std::int32_t readInt(std::int32_t position) = 0;
    virtual std::string readString(std::int32_t position) = 0;
    virtual void writeInt(std::int32_t position, std::int32_t value) = 0;
    virtual void writeBool(std::int32_t position, bool value) = 0;
    virtual void writeFloat(std::int32_t position, double value) = 0;
    virtual void writeString(std::int32_t position, const std::string& value) = 0;
    virtual bool isReader() = 0;
    virtual bool isWriter() = 0;
    virtual std::int32_t allocate(std::int32_t size) = 0;
    virtual void writeTypecode(std::int32_t position, const std::shared_ptr<core::MbsType>& type) = 0;
    // Null when the stored typecode names no type of the set.
    virtual std::shared_ptr<core::MbsType> readTypecode(std::int32_t position) = 0;

    // Bytes of data behind the positions: list cursors check stored counts against it.
    virtual std::int64_t byteLength() = 0;
};

}  // namespace tindral::mbs::io
