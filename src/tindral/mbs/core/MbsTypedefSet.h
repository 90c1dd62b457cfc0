#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/Class.h"
#include "runtime/Object.h"

#include "tindral/mbs/core/MbsType.h"

namespace tindral::mbs::core {

// The numbering of a schema's types: a type's typecode is its position in the list.
class MbsTypedefSet : public rt::Object {
public:
    RT_CLASS()

    // The six primitive types, then the three records of the format itself (typecodes 0 to 8).
    static const std::vector<std::shared_ptr<MbsType>>& basicTypes();

    MbsTypedefSet();
    virtual ~MbsTypedefSet() = default;

    MbsTypedefSet(const MbsTypedefSet&) = delete;
    MbsTypedefSet& operator=(const MbsTypedefSet&) = delete;

    const std::vector<std::shared_ptr<MbsType>>& getTypes() const { return types; }
    virtual void addTypes();
    virtual std::int32_t getHash() const;

    // -1 for a type that is not in the set.
    std::int32_t getTypecode(const MbsType* type) const;
    std::int32_t getTypecode(const std::shared_ptr<MbsType>& type) const { return getTypecode(type.get()); }
    // Null outside the set.
    std::shared_ptr<MbsType> getType(std::int32_t typecode) const;

protected:
    // A derived schema calls this from its constructor after its own addTypes: a base constructor cannot
    // reach the derived override, and the numbering must see the appended types.
    void numberTypes();

    std::vector<std::shared_ptr<MbsType>> types;
    std::unordered_map<const MbsType*, std::int32_t> typecodes;
};

}  // namespace tindral::mbs::core
