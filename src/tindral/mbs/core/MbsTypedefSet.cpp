/*
 * Numbers the types of a schema. The constructor copies the shared basic list and numbers it;
 * getType then goes from a typecode to a type by position, and getTypecode goes back through a map
 * keyed by the type's address. The two agree only while numberTypes has run since the last change
 * to the list.
 */
#include "tindral/mbs/core/MbsTypedefSet.h"

#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/core/header/MbsFieldInfo.h"
#include "tindral/mbs/core/header/MbsHeader.h"
#include "tindral/mbs/core/header/MbsTypeInfo.h"

namespace tindral::mbs::core {

const std::vector<std::shared_ptr<MbsType>>& MbsTypedefSet::basicTypes() {
    static const std::vector<std::shared_ptr<MbsType>> basic = [] {
        // The vector below copies the record type pointers as they stand at that moment, so these
        // calls come first.
        header::MbsHeader::initializeType();
        header::MbsTypeInfo::initializeType();
        header::MbsFieldInfo::initializeType();
        return std::vector<std::shared_ptr<MbsType>>{MbsTypes::BOOLEAN,
                                                     MbsTypes::INTEGER,
                                                     MbsTypes::FLOAT,
                                                     MbsTypes::STRING,
                                                     MbsTypes::LIST,
                                                     MbsTypes::DYNAMIC,
                                                     header::MbsHeader::MBS_HEADER,
                                                     header::MbsTypeInfo::MBS_TYPE_INFO,
                                                     header::MbsFieldInfo::MBS_FIELD_INFO};
    }();
    return basic;
}

MbsTypedefSet::MbsTypedefSet() : types(basicTypes()) {
    numberTypes();
}

void MbsTypedefSet::addTypes() {}

std::int32_t MbsTypedefSet::getHash() const {
    return 0;
}

std::int32_t MbsTypedefSet::getTypecode(const MbsType* type) const {
    auto it = typecodes.find(type);
    return it == typecodes.end() ? -1 : it->second;
}

std::shared_ptr<MbsType> MbsTypedefSet::getType(std::int32_t typecode) const {
    // The sign is tested before the cast, which would turn a negative typecode into a huge index.
    if (typecode < 0 || static_cast<std::size_t>(typecode) >= types.size()) return nullptr;
    return types[static_cast<std::size_t>(typecode)];
}

void MbsTypedefSet::numberTypes() {
    // Starting from an empty map lets a derived constructor number again after the base has done
    // so. A type listed twice gets its later position.
    typecodes.clear();
    for (std::size_t i = 0; i < types.size(); ++i) typecodes[types[i].get()] = static_cast<std::int32_t>(i);
}

}  // namespace tindral::mbs::core
