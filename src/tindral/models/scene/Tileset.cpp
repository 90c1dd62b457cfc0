#include "tindral/models/scene/Tileset.h"

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"

namespace tindral::models::scene {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/models/scene/Tileset", "com.tindral.models.scene.Tileset"};
}

Tileset::Tileset(rt::Int ID, rt::Int atlasID, std::string name, rt::Int framesAcross, rt::Int framesDown,
                 rt::Int tileWidth, rt::Int tileHeight, bool readableImages, std::shared_ptr<Tiles> tiles)
    : Resource(ID, std::move(name), atlasID),
      framesAcross(framesAcross),
      framesDown(framesDown),
      tileWidth(tileWidth),
      tileHeight(tileHeight),
      tiles(tiles ? std::move(tiles) : std::make_shared<Tiles>()),
      readableImages(readableImages) {}

void Tileset::loadGraphics() {
    if (graphicsLoaded) return;
    const std::string path = "assets/graphics/" + Engine::IMG_BASE + "/tileset-" + rt::intToString(ID) + ".png";
    pixels = platform::Assets::getBitmapData(path, false);
    if (!pixels) {
        rt::trace(HERE.at(0, "loadGraphics"), "Missing tileset sheet: " + path);
        return;
    }
    graphicsLoaded = true;
}

void Tileset::unloadGraphics() {
    if (!graphicsLoaded) return;
    pixels = nullptr;
    graphicsLoaded = false;
}

}  // namespace tindral::models::scene

RT_CLASS_BEGIN(tindral::models::scene::Tileset, "com.tindral.models.scene.Tileset")
    RT_PARENT(tindral::models::Resource);
    RT_FIELD(framesAcross);
    RT_FIELD(framesDown);
    RT_FIELD(tileWidth);
    RT_FIELD(tileHeight);
    RT_FIELD(tiles);
    RT_FIELD(readableImages);
    RT_FIELD(graphicsLoaded);
RT_CLASS_END()
