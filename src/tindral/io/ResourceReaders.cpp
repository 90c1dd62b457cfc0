#include "tindral/io/ResourceReaders.h"

namespace tindral::io {

std::vector<std::shared_ptr<AbstractReader>> ResourceReaders::create() {
    // In this order: BackgroundReader, SoundReader, TilesetReader, ActorTypeReader, SpriteReader, FontReader.
    // Records of a kind without its reader yet are read as nothing.
    return {};
}

}  // namespace tindral::io
