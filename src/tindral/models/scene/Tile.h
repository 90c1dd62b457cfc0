#pragma once

#include <memory>
#include <string>

#include "platform/geom/Rectangle.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/models/scene/AutotileFormat.h"

#include "platform/display/Tileset.h"

namespace tindral::models::scene {

class Tileset;

// One tile definition of a tileset: its ID, collision shape, metadata, frame in the sheet and, for animated tiles
// and autotiles, an image strip of its own with one frame per animation step and a frame clock. Tiles are shared:
// every cell showing a tile holds the same object.
class Tile : public rt::Object {
public:
    RT_CLASS()

    using MergeSet = rt::IntMap<rt::Int>;
    using Strips = rt::Array<std::shared_ptr<platform::BitmapData>>;

    Tile(rt::Int tileID, rt::Int collisionID, std::string metadata, rt::Int frameIndex,
         std::shared_ptr<rt::Array<rt::Int>> durations, std::shared_ptr<AutotileFormat> autotileFormat,
         std::shared_ptr<MergeSet> autotileMergeSet, const std::shared_ptr<Tileset>& parent);

    std::shared_ptr<Tileset> getParent() const { return parent.lock(); }
    bool hasAutotiles() const { return autotiles && autotiles->length() > 0; }

    // Advances an animated tile's clock (not while the engine is paused, nor for a single frame) and moves to
    // the next frame, setting updateSource, when the current frame's time is used up.
    void update(rt::Float elapsed);
    // Frame currFrame of the tile's own strip, in scaled pixels.
    platform::Rectangle getSource(rt::Int tileWidth, rt::Int tileHeight) const;
    // "assets/graphics/<IMG_BASE>/tileset-<parent>-<tileID>.png" for animated tiles and autotiles.
    void loadGraphics();
    void loadAnimationPixels(const std::shared_ptr<platform::BitmapData>& strip);
    void unloadGraphics();
    // One strip per variant of the format, each frame's four quarters taken from the autotile's source block.
    std::shared_ptr<Strips> createAutotileAnimations(const std::shared_ptr<platform::BitmapData>& strip,
                                                     const std::shared_ptr<AutotileFormat>& format) const;
    static platform::Rectangle& dummyRect();
    static platform::Rectangle sourceRect(const Corners::Point& point, rt::Float xOffset);

    rt::Int tileID = 0;
    // -1: the tile does not collide.
    rt::Int collisionID = -1;
    std::string metadata;
    rt::Int frameIndex = 0;
    // The owning tileset (it owns its tiles).
    std::weak_ptr<Tileset> parent;
    std::shared_ptr<AutotileFormat> autotileFormat;
    std::shared_ptr<rt::Array<std::shared_ptr<Tile>>> autotiles;
    std::shared_ptr<MergeSet> autotileMergeSet;
    std::shared_ptr<platform::BitmapData> pixels;
    std::shared_ptr<rt::Array<rt::Int>> durations;
    rt::Int currFrame = 0;
    rt::Int currTime = 0;
    bool updateSource = false;
    // The tile's own frame sheet over pixels: frame i is rectangle i.
    std::shared_ptr<platform::Tileset> data;
};

}  // namespace tindral::models::scene
