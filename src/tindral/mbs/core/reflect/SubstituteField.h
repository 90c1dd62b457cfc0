#pragma once

#include <cstdint>
#include <string>

#include "tindral/mbs/core/MbsField.h"

namespace tindral::mbs::core::reflect {

// A field rebuilt from a file's stored description; its type is found by name once the whole table is read.
class SubstituteField : public MbsField {
public:
    RT_CLASS()

    SubstituteField(std::string name, std::string typeName, std::int32_t address)
        : MbsField(std::move(name), nullptr, address), typeName(std::move(typeName)) {}

    std::string toString() const override {
        return "MbsField [name=" + name + ", typeName=" + typeName + ", address=" + std::to_string(address) + "]";
    }

    std::string typeName;
};

}  // namespace tindral::mbs::core::reflect
