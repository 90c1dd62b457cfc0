/*
 * Turns a tileset's sheet image into a padded copy whose tile rectangles are registered with the
 * framework. Loading fetches the pixels, loads each tile's own graphics, then calls
 * setupFLTileset, which pads the sheet through convertPixels and asks getImageSourceForTile where
 * each tile landed. The last two must use the same layout arithmetic, or tiles are cut at the
 * wrong place. The graphicsLoaded flag turns repeated loads and unloads into no-ops.
 */
#include "tindral/models/scene/Tileset.h"

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Tileset.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"

namespace tindral::models::scene {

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
    for (const auto& t : *tiles) {
        if (t) t->loadGraphics();
    }
    setupFLTileset();
    // Disposal has to wait until setupFLTileset has read the pixels.
    if (Config::disposeImages && !readableImages && pixels) pixels->dispose();
    graphicsLoaded = true;
}

void Tileset::unloadGraphics() {
    if (!graphicsLoaded) return;
    // loadGraphics may already have disposed the pixels, so only ones still readable are disposed
    // here.
    if (pixels && pixels->readable()) pixels->dispose();
    pixels = nullptr;
    flTileset = nullptr;
    for (const auto& t : *tiles) {
        if (t) t->unloadGraphics();
    }
    graphicsLoaded = false;
}

void Tileset::reloadGraphics(rt::Int index) {
    if (index == -1) {
        // Unloading first clears graphicsLoaded; otherwise loadGraphics would return at once.
        unloadGraphics();
        loadGraphics();
        for (const auto& t : *tiles) {
            if (t) t->updateSource = true;
        }
    } else if (auto t = tiles->get(index)) {
        // Only this tile's own graphics are renewed; the sheet, flTileset and sheetMap stay as
        // they are.
        t->unloadGraphics();
        t->loadGraphics();
    }
    if (Engine::engine) Engine::engine->tileUpdated = true;
}

platform::Rectangle Tileset::getImageSourceForTile(rt::Int tileID, rt::Int tw, rt::Int th) const {
    const rt::Float s = Engine::SCALE;
    if (auto t = tiles->get(tileID)) {
        if (framesAcross == 0) throw rt::TextError("Mod by 0 Error.");
        const rt::Int row = t->frameIndex / framesAcross;
        const rt::Int col = t->frameIndex % framesAcross;
        // Each earlier column or row adds two border pixels, and the tile's own leading border
        // adds one. With framesAcross 4, frameIndex 6, 32-pixel tiles and scale 2, row is 1 and
        // col is 2, giving x = 128 + 4 + 1 = 133, y = 64 + 2 + 1 = 67 and a size of 64 by 64.
        return {col * tw * s + col * 2 + 1, row * th * s + row * 2 + 1, tw * s, th * s};
    }
    return {0, 0, tw * s, th * s};
}

std::shared_ptr<platform::BitmapData> Tileset::convertPixels(const std::shared_ptr<platform::BitmapData>& sheet) const {
    const rt::Int tw = rt::toInt(Engine::SCALE * tileWidth), th = rt::toInt(Engine::SCALE * tileHeight);
    if (tw <= 0 || th <= 0) return sheet;
    // Whole tiles only: leftover pixels at the right or bottom edge are not copied. A 256 by 128
    // sheet of 64-pixel tiles has 4 columns and 2 rows, so the result is 264 by 132.
    const rt::Int cols = sheet->width() / tw, rows = sheet->height() / th;
    auto out = std::make_shared<platform::BitmapData>(sheet->width() + 2 * cols, sheet->height() + 2 * rows, true, 0);
    for (rt::Int r = 0; r < rows; ++r) {
        for (rt::Int c = 0; c < cols; ++c) {
            const rt::Int x0 = c * (tw + 2) + 1, y0 = r * (th + 2) + 1;
            out->copyPixels(*sheet, {rt::Float(c * tw), rt::Float(r * th), rt::Float(tw), rt::Float(th)},
                            {rt::Float(x0), rt::Float(y0)});
            // Edge pixels are repeated outwards so that sampling slightly past a tile finds its
            // own colour. The four corner pixels of the border keep the fill value 0.
            for (rt::Int x = x0; x < x0 + tw; ++x) {
                out->setPixel32(x, y0 - 1, out->getPixel32(x, y0));
                out->setPixel32(x, y0 + th, out->getPixel32(x, y0 + th - 1));
            }
            for (rt::Int y = y0; y < y0 + th; ++y) {
                out->setPixel32(x0 - 1, y, out->getPixel32(x0, y));
                out->setPixel32(x0 + tw, y, out->getPixel32(x0 + tw - 1, y));
            }
        }
    }
    return out;
}

void Tileset::setupFLTileset() {
    // Replaced before the pixels are checked, so a missing image leaves an empty map instead of
    // indices from an earlier load.
    sheetMap = std::make_shared<rt::IntMap<rt::Int>>();
    if (!pixels) return;
    flTileset = std::make_shared<platform::Tileset>(convertPixels(pixels));
    for (const auto& t : *tiles) {
        if (!t) continue;
        sheetMap->set(t->tileID, flTileset->addRect(getImageSourceForTile(t->tileID, tileWidth, tileHeight)));
    }
}

}  // namespace tindral::models::scene

RT_CLASS_BEGIN(tindral::models::scene::Tileset)
    RT_PARENT(tindral::models::Resource);
    RT_FIELD(framesAcross);
    RT_FIELD(framesDown);
    RT_FIELD(tileWidth);
    RT_FIELD(tileHeight);
    RT_FIELD(tiles);
    RT_FIELD(readableImages);
    RT_FIELD(graphicsLoaded);
    RT_FIELD(sheetMap);
RT_CLASS_END()
