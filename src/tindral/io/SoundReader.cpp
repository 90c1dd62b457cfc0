/*
 * Copies the fields of an "MbsMusic" record into a new Sound. accepts goes by the type name, while
 * read tests the record itself by a cast and returns null when it is null or another kind of view.
 */
#include "tindral/io/SoundReader.h"

#include "tindral/io/mbs/MbsMusic.h"
#include "tindral/models/Sound.h"

namespace tindral::io {

bool SoundReader::accepts(const std::string& typeName) {
    return typeName == "MbsMusic";
}

std::shared_ptr<models::Resource> SoundReader::read(const std::shared_ptr<::tindral::mbs::io::MbsObject>& record) {
    auto r = std::dynamic_pointer_cast<mbs::MbsMusic>(record);
    if (!r) return nullptr;
    bool stream = r->getStream();
    bool loop = r->getLoop();
    rt::Float pan = r->getPan();
    rt::Float volume = r->getVolume();
    std::string type = r->getType();
    return std::make_shared<models::Sound>(r->getId(), r->getName(), stream, loop, pan, volume, type, r->getAtlasID());
}

}  // namespace tindral::io
