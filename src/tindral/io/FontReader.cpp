/*
 * Builds a font resource from the ID, atlas ID and name of an "MbsFont" record, and gives null
 * when the record is of another type.
 */
#include "tindral/io/FontReader.h"

#include "tindral/io/mbs/MbsFont.h"
#include "tindral/models/Font.h"

namespace tindral::io {

bool FontReader::accepts(const std::string& typeName) {
    return typeName == "MbsFont";
}

std::shared_ptr<models::Resource> FontReader::read(const std::shared_ptr<::tindral::mbs::io::MbsObject>& record) {
    auto r = std::dynamic_pointer_cast<mbs::MbsFont>(record);
    if (!r) return nullptr;
    const rt::Int id = r->getId();
    const rt::Int atlasID = r->getAtlasID();
    return std::make_shared<models::Font>(id, atlasID, r->getName(), false);
}

}  // namespace tindral::io
