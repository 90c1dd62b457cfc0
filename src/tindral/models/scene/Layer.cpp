/*
 * Builds the interactive layer's stack of tiles, actors and overlay, and moves it against the
 * camera. Children are added from back to front, and the tile layer is optional, so each use of it
 * is guarded. updatePosition runs for a camera position, shifts the parts and raises cameraMoved
 * when the tiles need drawing again; nothing here lowers that flag. clear empties the layer but
 * keeps its containers, so it can be filled again.
 */
#include "tindral/models/scene/Layer.h"

#include <cmath>

#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/models/scene/TileLayer.h"

namespace tindral::models::scene {

Layer::Layer(rt::Int ID, std::string name, rt::Int order, rt::Float scrollFactorX, rt::Float scrollFactorY,
             rt::Float opacity, platform::BlendMode blendMode, std::shared_ptr<TileLayer> tiles)
    : RegularLayer(ID, std::move(name), order, scrollFactorX, scrollFactorY, opacity, blendMode),
      tiles(std::move(tiles)),
      actorContainer(std::make_shared<platform::Sprite>()),
      overlay(std::make_shared<platform::Sprite>()),
      attachedImages(std::make_shared<rt::Array<std::shared_ptr<platform::DisplayObject>>>()) {
    if (this->tiles) {
        this->tiles->setBlendMode(blendMode);
        addChild(this->tiles);
    }
    addChild(actorContainer);
    addChild(overlay);
}

void Layer::updatePosition(rt::Float x, rt::Float y, rt::Float) {
    rt::Int tw = 0, th = 0;
    if (tiles) {
        tw = tiles->tileWidth;
        th = tiles->tileHeight;
    }
    // Tile sizes are unscaled while the camera is in screen pixels, hence tw * s below. With
    // 32-pixel tiles at scale 1, snapped offsets 70 and 95 both give tile 2 and ask for no redraw,
    // while 96 gives tile 3 and does.
    const rt::Float s = Engine::SCALE;
    rt::Float sx, sy, tx = 0, ty = 0;
    if (Config::pixelsnap) {
        sx = rt::toInt(scrollFactorX * x);
        sy = rt::toInt(scrollFactorY * y);
        x = rt::toInt(std::floor(x + 0.5));
        y = rt::toInt(std::floor(y + 0.5));
        setX(-rt::toInt(scrollFactorX * x));
        setY(-rt::toInt(scrollFactorY * y));
        if (tw > 0 && th > 0) {
            tx = rt::toInt(sx / (tw * s));
            ty = rt::toInt(sy / (th * s));
        }
    } else {
        sx = scrollFactorX * x;
        sy = scrollFactorY * y;
        setX(-sx);
        setY(-sy);
        if (tw > 0 && th > 0) {
            tx = sx / (tw * s);
            ty = sy / (th * s);
        }
    }
    if (tiles) tiles->setPosition(sx, sy);
    overlay->setX(x);
    overlay->setY(y);
    // The flag accumulates, so a move that needs a redraw is not lost if another update follows
    // before the tiles are drawn.
    cameraMoved = cameraMoved || tx != cameraOldX || ty != cameraOldY;
    cameraOldX = tx;
    cameraOldY = ty;
}

void Layer::clear() {
    for (const auto& image : *attachedImages) {
        // An image may have been given another parent since it was attached; only those still in
        // this layer are removed.
        if (image && image->parent() == this) removeChild(image.get());
    }
    attachedImages = std::make_shared<rt::Array<std::shared_ptr<platform::DisplayObject>>>();
    actorContainer->removeChildren();
    overlay->graphics()->clear();
    if (tiles) tiles->clear();
}

}  // namespace tindral::models::scene

RT_CLASS_BEGIN(tindral::models::scene::Layer)
    RT_PARENT(tindral::models::scene::RegularLayer);
    RT_FIELD(tiles);
    RT_FIELD(actorContainer);
    RT_FIELD(overlay);
    RT_FIELD(attachedImages);
    RT_FIELD(cameraMoved);
    RT_FIELD(cameraOldX);
    RT_FIELD(cameraOldY);
    RT_METHOD(clear);
RT_CLASS_END()
