/*
 * Creates the six shared primitive type objects, each with the number of bytes its value takes in
 * place.
 */
#include "tindral/mbs/core/MbsTypes.h"

namespace tindral::mbs::core {

const std::shared_ptr<MbsType> MbsTypes::BOOLEAN = std::make_shared<MbsType>("boolean", 1);
const std::shared_ptr<MbsType> MbsTypes::INTEGER = std::make_shared<MbsType>("integer", 4);
const std::shared_ptr<MbsType> MbsTypes::FLOAT = std::make_shared<MbsType>("float", 4);
const std::shared_ptr<MbsType> MbsTypes::STRING = std::make_shared<MbsType>("string", 4);
const std::shared_ptr<MbsType> MbsTypes::LIST = std::make_shared<MbsType>("list", 4);
// Four bytes of typecode, then the payload at offset 4, as MbsDynamicHelper::writeDynamic lays
// them out.
const std::shared_ptr<MbsType> MbsTypes::DYNAMIC = std::make_shared<MbsType>("dynamic", 8);

}  // namespace tindral::mbs::core
