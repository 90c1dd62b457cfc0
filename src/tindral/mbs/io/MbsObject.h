#pragma once

#include <cstdint>
#include <memory>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "tindral/mbs/core/ComposedType.h"
#include "tindral/mbs/io/MbsIO.h"

namespace tindral::mbs::io {

class MbsFieldVisitor;

// Base of every record view and list cursor: the data it reads through and where its record or block starts.
class MbsObject : public rt::Object {
public:
    RT_CLASS()

    explicit MbsObject(std::shared_ptr<MbsIO> data) : data(std::move(data)) {}
    virtual ~MbsObject() = default;

    MbsObject(const MbsObject&) = delete;
    MbsObject& operator=(const MbsObject&) = delete;

    const std::shared_ptr<MbsIO>& getMbs() const { return data; }
    std::int32_t getAddress() const { return address; }
    virtual void setAddress(std::int32_t address) { this->address = address; }
    virtual const std::shared_ptr<core::ComposedType>& getMbsType() const;

    // Makes a new record of this view's type (writers only) and stands on it.
    void allocateNew();

    // Hands every field of the record, the parent's first, to the visitor through the view's own getters.
    virtual void visitFields(MbsFieldVisitor& visitor);

    std::shared_ptr<MbsIO> data;
    std::int32_t address = 0;
};

}  // namespace tindral::mbs::io
