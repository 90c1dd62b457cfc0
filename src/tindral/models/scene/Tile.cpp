/*
 * Runs the frame clock of animated tiles and prepares the image strips they and autotiles are
 * drawn from. loadGraphics fetches the strip: an animated tile uses it directly, while an autotile
 * cuts it into one strip per variant and hands each to a variant Tile. update advances currFrame
 * and raises updateSource, which TileLayer::draw reads and lowers. The durations array sets both
 * the timing and the number of frames in a strip.
 */
#include "tindral/models/scene/Tile.h"

#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Tileset.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "tindral/Engine.h"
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
      durations(durations ? std::move(durations) : std::make_shared<rt::Array<rt::Int>>()) {
    // The parameters were moved from above, so the members are read through this->. Variants get a
    // null format, which ends the recursion, and share this tile's durations array.
    if (autotileFormat) {
        this->autotileFormat = std::move(autotileFormat);
        this->autotileMergeSet = std::move(autotileMergeSet);
        autotiles = std::make_shared<rt::Array<std::shared_ptr<Tile>>>();
        for (rt::Int i = 0; i < this->autotileFormat->autotileArrayLength; ++i) {
            autotiles->push(std::make_shared<Tile>(tileID, collisionID, this->metadata, frameIndex, this->durations,
                                                   nullptr, nullptr, parent));
        }
    }
    // With the tileset's atlas already active the graphics load at once; otherwise loadGraphics
    // has to be called later.
    if (parent && parent->isAtlasActive()) loadGraphics();
}

void Tile::update(rt::Float elapsed) {
    if (Engine::paused || !durations || durations->length() <= 1) return;
    currTime += rt::toInt(std::floor(elapsed));
    // A frame changes only once its time is exceeded, and by one step per call, with the rest
    // carried over. With durations 100 and 50, adding 260 at frame 0 leaves 160 at frame 1; the
    // next call moves on again.
    if (currTime > durations->get(currFrame)) {
        currTime -= durations->get(currFrame);
        currFrame = (currFrame + 1) % durations->length();
        updateSource = true;
    }
}

platform::Rectangle Tile::getSource(rt::Int tileWidth, rt::Int tileHeight) const {
    const rt::Float s = Engine::SCALE;
    return {currFrame * tileWidth * s, 0, tileWidth * s, tileHeight * s};
}

void Tile::loadGraphics() {
    auto owner = parent.lock();
    // A plain tile with at most one frame has no strip of its own and is drawn from the tileset's
    // sheet.
    if (!owner || (durations->length() <= 1 && !autotileFormat)) return;
    const std::string path = "assets/graphics/" + Engine::IMG_BASE + "/tileset-" + rt::intToString(owner->ID) + "-" +
                             rt::intToString(tileID) + ".png";
    auto strip = platform::Assets::getBitmapData(path, false);
    if (!autotileFormat) {
        loadAnimationPixels(strip);
        return;
    }
    if (!strip) return;
    // Only the variants receive pixels and data; the autotile's own stay unset.
    auto strips = createAutotileAnimations(strip, autotileFormat);
    for (rt::Int i = 0; i < autotiles->length() && i < strips->length(); ++i) {
        autotiles->get(i)->loadAnimationPixels(strips->get(i));
    }
}

void Tile::loadAnimationPixels(const std::shared_ptr<platform::BitmapData>& strip) {
    auto owner = parent.lock();
    if (!strip || !owner) return;
    pixels = strip;
    data = std::make_shared<platform::Tileset>(strip);
    const rt::Float w = owner->tileWidth * Engine::SCALE, h = owner->tileHeight * Engine::SCALE;
    for (rt::Int i = 0; i < durations->length(); ++i) data->addRect({i * w, 0, w, h});
}

// Durations and clock are kept, so loadGraphics can restore the tile later.
void Tile::unloadGraphics() {
    pixels = nullptr;
    data = nullptr;
    if (autotiles) {
        for (const auto& v : *autotiles) {
            if (v) v->unloadGraphics();
        }
    }
}

std::shared_ptr<Tile::Strips> Tile::createAutotileAnimations(const std::shared_ptr<platform::BitmapData>& strip,
                                                             const std::shared_ptr<AutotileFormat>& format) const {
    auto result = std::make_shared<Strips>();
    if (!strip || !format) return result;
    const rt::Int frames = std::max<rt::Int>(1, durations->length());
    if (format->tilesAcross <= 0 || format->tilesDown <= 0) throw rt::TextError("Mod by 0 Error.");
    // The strip holds its frames side by side, each a block of tilesAcross by tilesDown tiles. A
    // 256 x 96 strip with 2 frames of 4 x 3 tiles gives tw = th = 32 and quarters of 16 x 16.
    const rt::Int tw = rt::toInt(rt::Float(strip->width()) / frames / format->tilesAcross);
    const rt::Int th = rt::toInt(rt::Float(strip->height()) / format->tilesDown);
    const rt::Int hw = rt::toInt(tw * 0.5), hh = rt::toInt(th * 0.5);
    if (tw <= 0 || th <= 0) return result;
    auto& rect = dummyRect();
    // sourceRect multiplies corner points by this shared size, so it must be set before the copies
    // below.
    rect.width = hw;
    rect.height = hh;
    for (const auto& c : *format->animCorners) {
        auto out = std::make_shared<platform::BitmapData>(tw * frames, th);
        // A missing corner set still yields a strip, so variant numbers keep matching their places
        // in animCorners.
        if (c) {
            for (rt::Int f = 0; f < frames; ++f) {
                // o is where frame f's block starts in the source, x0 where its tile starts in the
                // output. In the 256 x 96 example, frame 1 has o = 128 and x0 = 32, so corner
                // point (3, 1) is read from x = 3 * 16 + 128 = 176, y = 16.
                const rt::Float o = rt::Float(format->tilesAcross) * f * tw;
                const rt::Float x0 = rt::Float(f) * tw;
                out->copyPixels(*strip, sourceRect(c->tl, o), {x0, 0});
                out->copyPixels(*strip, sourceRect(c->tr, o), {x0 + hw, 0});
                out->copyPixels(*strip, sourceRect(c->br, o), {x0 + hw, rt::Float(hh)});
                out->copyPixels(*strip, sourceRect(c->bl, o), {x0, rt::Float(hh)});
            }
        }
        result->push(out);
    }
    return result;
}

platform::Rectangle& Tile::dummyRect() {
    static platform::Rectangle rect;
    return rect;
}

// Points count in quarter-tile pieces, not whole tiles. The result is a copy, so the next call may
// overwrite the shared rectangle.
platform::Rectangle Tile::sourceRect(const Corners::Point& point, rt::Float xOffset) {
    auto& rect = dummyRect();
    rect.x = rect.width * point.x + xOffset;
    rect.y = rect.height * point.y;
    return rect;
}

}  // namespace tindral::models::scene

RT_CLASS_BEGIN(tindral::models::scene::Tile)
    RT_FIELD(tileID);
    RT_FIELD(collisionID);
    RT_FIELD(metadata);
    RT_FIELD(frameIndex);
    RT_FIELD(autotileFormat);
    RT_FIELD(autotiles);
    RT_FIELD(autotileMergeSet);
    RT_FIELD(durations);
    RT_FIELD(currFrame);
    RT_FIELD(currTime);
    RT_FIELD(updateSource);
    RT_METHOD(update);
RT_CLASS_END()
