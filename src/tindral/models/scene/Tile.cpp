#include "tindral/models/scene/Tile.h"

#include "runtime/ClassBuilder.h"
#include "tindral/models/scene/Tileset.h"

namespace tindral::models::scene {

Tile::Tile(rt::Int tileID, rt::Int collisionID, std::string metadata, rt::Int frameIndex,
           std::shared_ptr<rt::Array<rt::Int>> durations, std::shared_ptr<AutotileFormat> autotileFormat,
           std::shared_ptr<MergeSet> autotileMergeSet, const std::shared_ptr<Tileset>& parent)
    : tileID(tileID),
      collisionID(collisionID),
      metadata(std::move(metadata)),
      frameIndex(frameIndex),
      parent(parent),
      autotileFormat(std::move(autotileFormat)),
      autotileMergeSet(std::move(autotileMergeSet)),
      durations(durations ? std::move(durations) : std::make_shared<rt::Array<rt::Int>>()) {}

}  // namespace tindral::models::scene

RT_CLASS_BEGIN(tindral::models::scene::Tile, "com.tindral.models.scene.Tile")
    RT_FIELD(tileID);
    RT_FIELD(collisionID);
    RT_FIELD(metadata);
    RT_FIELD(frameIndex);
    RT_FIELD(autotileFormat);
    RT_FIELD(autotileMergeSet);
    RT_FIELD(durations);
    RT_FIELD(currFrame);
    RT_FIELD(currTime);
    RT_FIELD(updateSource);
RT_CLASS_END()
