#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Class.h"
#include "runtime/Object.h"

namespace tindral::mbs::io {
class MbsIO;
class MbsObject;
}  // namespace tindral::mbs::io

namespace tindral::mbs::core {

// A kind of value an MBS file can hold: a name and the bytes one value takes inside a record or list block.
class MbsType : public rt::Object {
public:
    RT_CLASS()

    MbsType(std::string name, std::int32_t size);
    virtual ~MbsType() = default;

    MbsType(const MbsType&) = delete;
    MbsType& operator=(const MbsType&) = delete;

    // A fresh record view of this type over the data; plain types have none and throw.
    virtual std::shared_ptr<io::MbsObject> createInstance(const std::shared_ptr<io::MbsIO>& data);

    const std::string& getName() const { return name; }
    std::int32_t getSize() const { return size; }
    std::string toString() const override;

    std::string name;
    std::int32_t size;
};

}  // namespace tindral::mbs::core
