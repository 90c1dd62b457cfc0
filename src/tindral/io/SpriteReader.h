#pragma once

#include <memory>
#include <string>

#include "runtime/Types.h"
#include "tindral/io/AbstractReader.h"
#include "tindral/models/actor/Animation.h"

namespace tindral::io::mbs::actortype {
class MbsAnimation;
}

namespace tindral::models::actor {
class Sprite;
}

namespace tindral::io {

// Reads "MbsSprite" records into sprites with their animations, frame shapes and hitboxes.
class SpriteReader : public AbstractReader {
public:
    bool accepts(const std::string& typeName) override;
    std::shared_ptr<models::Resource> read(const std::shared_ptr<::tindral::mbs::io::MbsObject>& record) override;

    std::shared_ptr<models::actor::Animation> readAnimation(mbs::actortype::MbsAnimation& record,
                                                            const std::shared_ptr<models::actor::Sprite>& sprite);
    // Box2D fixtures by shape ID, in physics units and centred on the frame.
    std::shared_ptr<models::actor::Animation::Fixtures> readShapes(mbs::actortype::MbsAnimation& record,
                                                                   rt::Int frameWidth, rt::Int frameHeight);
    // Hitboxes by shape ID of the 4-point polygons, in frame pixels from the frame's corner.
    std::shared_ptr<models::actor::Animation::Hitboxes> readSimpleShapes(mbs::actortype::MbsAnimation& record,
                                                                         rt::Int frameWidth, rt::Int frameHeight);
};

}  // namespace tindral::io
