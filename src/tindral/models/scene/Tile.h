#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/models/scene/AutotileFormat.h"

namespace tindral::models::scene {

class Tileset;

// One tile definition of a tileset: its ID, collision shape, metadata, frame in the sheet, and for animated tiles
// and autotiles their frame durations and format. The pictures and the frame clock join it with the tile layers.
class Tile : public rt::Object {
public:
    RT_CLASS()

    using MergeSet = rt::IntMap<rt::Int>;

    Tile(rt::Int tileID, rt::Int collisionID, std::string metadata, rt::Int frameIndex,
         std::shared_ptr<rt::Array<rt::Int>> durations, std::shared_ptr<AutotileFormat> autotileFormat,
         std::shared_ptr<MergeSet> autotileMergeSet, const std::shared_ptr<Tileset>& parent);

    std::shared_ptr<Tileset> getParent() const { return parent.lock(); }

    // Advances an animated tile's clock (not while the engine is paused, nor for a single frame) and moves to
    // the next frame, setting updateSource, when the current frame's time is used up.
    void update(rt::Float elapsed);

    rt::Int tileID = 0;
    // -1: the tile does not collide.
    rt::Int collisionID = -1;
    std::string metadata;
    rt::Int frameIndex = 0;
    // The owning tileset (it owns its tiles).
    std::weak_ptr<Tileset> parent;
    std::shared_ptr<AutotileFormat> autotileFormat;
    std::shared_ptr<MergeSet> autotileMergeSet;
    std::shared_ptr<rt::Array<rt::Int>> durations;
    rt::Int currFrame = 0;
    rt::Int currTime = 0;
    bool updateSource = false;
};

}  // namespace tindral::models::scene
