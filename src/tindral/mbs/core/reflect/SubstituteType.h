#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tindral/mbs/core/ComposedType.h"
#include "tindral/mbs/core/MbsField.h"

namespace tindral::mbs::core::reflect {

// A record type rebuilt from a file's stored description. It has no view class, so it makes no instances.
class SubstituteType : public ComposedType {
public:
    RT_CLASS()

    SubstituteType(std::string name, std::string parentName, std::int32_t size,
                   std::vector<std::shared_ptr<MbsField>> fields);

    // Resolves the parent and the field types by name across the whole stored table.
    void mapTypes(const std::unordered_map<std::string, std::shared_ptr<MbsType>>& types);
    // Drops the links to other types, which may form rings.
    void release();

    std::string parentName;
};

}  // namespace tindral::mbs::core::reflect
