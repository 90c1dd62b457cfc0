/*
 * Builds a fresh set of reader instances on each call, backgrounds first and fonts last. The list
 * order is the order of asking, so a reader's place in it matters.
 */
#include "tindral/io/ResourceReaders.h"

#include "tindral/io/ActorTypeReader.h"
#include "tindral/io/BackgroundReader.h"
#include "tindral/io/FontReader.h"
#include "tindral/io/SoundReader.h"
#include "tindral/io/SpriteReader.h"
#include "tindral/io/TilesetReader.h"

namespace tindral::io {

std::vector<std::shared_ptr<AbstractReader>> ResourceReaders::create() {
    return {std::make_shared<BackgroundReader>(), std::make_shared<SoundReader>(),  std::make_shared<TilesetReader>(),
            std::make_shared<ActorTypeReader>(),  std::make_shared<SpriteReader>(), std::make_shared<FontReader>()};
}

}  // namespace tindral::io
