#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Class.h"
#include "runtime/Object.h"

#include "tindral/mbs/core/MbsType.h"

namespace tindral::mbs::core {

// One field of a record type: its name, its type and its byte offset inside the record (parent fields counted).
class MbsField : public rt::Object {
public:
    RT_CLASS()

    MbsField(std::string name, std::shared_ptr<MbsType> type, std::int32_t address)
        : name(std::move(name)), type(std::move(type)), address(address) {}
    virtual ~MbsField() = default;

    const std::string& getName() const { return name; }
    const std::shared_ptr<MbsType>& getType() const { return type; }
    std::int32_t getAddress() const { return address; }

    std::string name;
    std::shared_ptr<MbsType> type;
    // Writable: the stored-type mode moves fields to where a file keeps them.
    std::int32_t address;
};

}  // namespace tindral::mbs::core
