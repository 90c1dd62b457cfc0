#pragma once

#include <cstdint>
#include <string>

#include "tindral/mbs/core/MbsField.h"
#include "tindral/mbs/io/MbsDynamic.h"

namespace tindral::mbs::io {

class MbsListBase;
class MbsObject;

// Receives the fields of a record view, each with the value its getter returned.
class MbsFieldVisitor {
public:
    virtual ~MbsFieldVisitor() = default;

    virtual void visitBool(MbsObject& owner, const core::MbsField& field, bool value) = 0;
    virtual void visitInt(MbsObject& owner, const core::MbsField& field, std::int32_t value) = 0;
    virtual void visitFloat(MbsObject& owner, const core::MbsField& field, double value) = 0;
    virtual void visitString(MbsObject& owner, const core::MbsField& field, const std::string& value) = 0;
    virtual void visitDynamic(MbsObject& owner, const core::MbsField& field, const MbsDynamic& value) = 0;
    // The field's cached cursor, standing on the field's list.
    virtual void visitList(MbsObject& owner, const core::MbsField& field, MbsListBase& list) = 0;
    // The field's cached view, standing on the embedded record.
    virtual void visitRecord(MbsObject& owner, const core::MbsField& field, MbsObject& record) = 0;
};

}  // namespace tindral::mbs::io
