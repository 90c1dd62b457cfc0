/*
 * Lets scripts read and change the tiles, layers and backgrounds of the running scene and choose
 * where scripted drawing goes. Cell access goes through tilesOf, so a layer without tiles reads as
 * empty and ignores writes. With physics on, a solid tile written here gets an actor as its
 * collider, kept in the engine's dynamicTiles under a key made from pixel position and layer ID;
 * setTileAt first calls removeTileAt, which builds the same key again to find the old collider.
 * Without physics, the tile layer's solid flags take the collider's place. Changes to tiles raise
 * the engine's tileUpdated flag.
 */
#include "tindral/behavior/api/ScriptTiles.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/behavior/BehaviorInstance.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptEngine.h"
#include "tindral/graphics/G.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Scene.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/CollisionPoint.h"
#include "tindral/models/background/ColorBackground.h"
#include "tindral/models/background/ImageBackground.h"
#include "tindral/models/scene/BackgroundLayer.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/models/scene/TileLayer.h"
#include "tindral/models/scene/Tileset.h"
#include "tindral/utils/LazyIntMap.h"
#include "tindral/utils/LazyStringMap.h"
#include "tindral/utils/motion/TweenFloat.h"

namespace tindral::behavior::api {

namespace {

using models::scene::BackgroundLayer;
using models::scene::Layer;

// The ID every tile and terrain collider shares, never a key of any table.
constexpr rt::Int TILE_ACTOR_ID = 100000000;
constexpr rt::Int TILE_GROUP_ID = 1;

// The tile layer of an interactive layer, else null.
models::scene::TileLayer* tilesOf(const ScriptTiles::LayerPtr& layer) {
    // The cast gives null for a null layer as well as for another kind of layer, so callers test
    // only the result. The pointer is borrowed: the layer keeps the tiles alive.
    auto* interactive = dynamic_cast<Layer*>(layer.get());
    return interactive ? interactive->tiles.get() : nullptr;
}

// A collision ID of -1 marks a tile that does not collide.
bool collides(const ScriptTiles::TilePtr& tile) {
    return tile && tile->collisionID != -1;
}

// Only a value equal to 0 means x; null and everything else mean y.
bool xAxis(const rt::Dynamic& axis) {
    return !axis.isNull() && axis == rt::Dynamic(0);
}

// Rounds down where integer division would round toward zero: with 32-pixel tiles, pixel -1 lies
// in cell -1, not in cell 0.
rt::Int floorDiv(rt::Int a, rt::Int b) {
    return rt::toInt(std::floor(rt::Float(a) / b));
}

// The key of a cell's collider: "ID-x-y-layerID", the position in scene pixels written as a Float is written, so
// that a whole position reads the same from the tile writers and from a direct createDynamicTile.
std::string dynamicTileKey(rt::Float x, rt::Float y, rt::Int layerID) {
    // The layer ID keeps the same cell on two layers apart. setTileAt and removeTileAt must
    // compute the position alike, or the collider is not found again.
    return "ID-" + rt::floatToString(x) + "-" + rt::floatToString(y) + "-" + rt::intToString(layerID);
}

// Where a tile collision lies in the grid: the contact point in whole pixels, moved off a tile boundary onto
// the side the sign-adjusted normal leaves. False when the event is not a tile collision.
bool collisionCell(const ScriptTiles::CollisionPtr& event, const ScriptTiles::PointPtr& point, rt::Int& row,
                   rt::Int& col) {
    if (!event || !point || (!event->thisCollidedWithTile && !event->otherCollidedWithTile)) return false;
    const rt::Int tw = scene().tileWidth, th = scene().tileHeight;
    // Contact points are in physics units and tile sizes in pixels, so the point is converted
    // before it is compared with the grid.
    rt::Int px = rt::round(Engine::toPixelUnits(point->x));
    rt::Int py = rt::round(Engine::toPixelUnits(point->y));
    // Of the normal only the signs are used below.
    const rt::Int nx = rt::round(Engine::toPixelUnits(point->normalX));
    const rt::Int ny = rt::round(Engine::toPixelUnits(point->normalY));
    // The normal is read in opposite directions depending on which side of the collision is the
    // tile. When both flags are set, thisCollidedWithTile decides.
    const rt::Int s = event->thisCollidedWithTile ? -1 : 1;
    // With 32-pixel tiles, px 64 is the boundary between columns 1 and 2. A negative adjusted
    // normal moves it to 63, so column 1 is chosen; otherwise it stays in column 2.
    if (rt::imod(px, tw) == 0 && s * nx < 0) px -= 1;
    if (rt::imod(py, th) == 0 && s * ny < 0) py -= 1;
    col = floorDiv(px, tw);
    row = floorDiv(py, th);
    return true;
}

void setAlpha(const ScriptTiles::LayerPtr& layer, rt::Float alpha) {
    if (layer) layer->setAlpha(alpha);
}

// Tilesets are looked up by name in the same map, so the cast decides whether the name belongs to
// an image background. Callers test for null.
std::shared_ptr<models::background::ImageBackground> backgroundNamed(const std::string& name) {
    return rt::deref(Data::get()->resourceMap).get(name).as<models::background::ImageBackground>();
}

// The three setDrawingLayer operations end here. They replace the Graphics that the engine's g
// draws into; without a g the call does nothing.
void pointDrawingAt(const std::shared_ptr<platform::Graphics>& graphics) {
    if (game().g) game().g->graphics = graphics;
}

}  // namespace

// ---- reading tiles

rt::Int ScriptTiles::getTileWidth() {
    return scene().tileWidth;
}

rt::Int ScriptTiles::getTileHeight() {
    return scene().tileHeight;
}

rt::Int ScriptTiles::getTilePosition(const rt::Dynamic& axis, rt::Float value) {
    // Width and height may differ, so the axis also selects the divisor.
    const rt::Int size = xAxis(axis) ? scene().tileWidth : scene().tileHeight;
    return rt::toInt(std::floor(value / size));
}

// The readers below build on this and turn its null into -1, an empty text or false. The row and
// column are handed to the tile layer without a check here.
ScriptTiles::TilePtr ScriptTiles::getTileAt(rt::Int row, rt::Int col, const LayerPtr& layer) {
    auto* tiles = tilesOf(layer);
    return tiles ? tiles->getTileAt(row, col) : nullptr;
}

rt::Int ScriptTiles::getTileIDAt(rt::Int row, rt::Int col, const LayerPtr& layer) {
    const TilePtr tile = getTileAt(row, col, layer);
    return tile ? tile->tileID : -1;
}

rt::Int ScriptTiles::getTileColIDAt(rt::Int row, rt::Int col, const LayerPtr& layer) {
    const TilePtr tile = getTileAt(row, col, layer);
    return tile ? tile->collisionID : -1;
}

rt::Int ScriptTiles::getTilesetIDAt(rt::Int row, rt::Int col, const LayerPtr& layer) {
    const TilePtr tile = getTileAt(row, col, layer);
    // A tile without a parent tileset answers -1, like an empty cell.
    const auto tileset = tile ? tile->getParent() : nullptr;
    return tileset ? tileset->ID : -1;
}

std::string ScriptTiles::getTileDataAt(rt::Int row, rt::Int col, const LayerPtr& layer) {
    const TilePtr tile = getTileAt(row, col, layer);
    return tile ? tile->metadata : std::string();
}

bool ScriptTiles::tileExistsAt(rt::Int row, rt::Int col, const LayerPtr& layer) {
    return getTileAt(row, col, layer) != nullptr;
}

bool ScriptTiles::tileCollisionAt(rt::Int row, rt::Int col, const LayerPtr& layer) {
    if (layer) return collides(getTileAt(row, col, layer));
    // Without a layer, a colliding tile at this cell on one interactive layer is enough.
    for (const auto& each : rt::deref(game().interactiveLayers)) {
        if (collides(getTileAt(row, col, each))) return true;
    }
    return false;
}

rt::Int ScriptTiles::getTilesetIDByName(const std::string& tilesetName) {
    const auto tileset = rt::deref(Data::get()->resourceMap).get(tilesetName).as<models::scene::Tileset>();
    return tileset ? tileset->ID : -1;
}

ScriptTiles::TilePtr ScriptTiles::getTileForCollision(const CollisionPtr& event, const PointPtr& point) {
    rt::Int row = 0, col = 0;
    if (!collisionCell(event, point, row, col)) return nullptr;
    // Several layers may hold a tile in this cell. The first colliding one in the order of
    // interactiveLayers is returned, and tiles that do not collide are passed over.
    for (const auto& layer : rt::deref(game().interactiveLayers)) {
        TilePtr tile = getTileAt(row, col, layer);
        if (collides(tile)) return tile;
    }
    return nullptr;
}

std::string ScriptTiles::getTileDataForCollision(const CollisionPtr& event, const PointPtr& point) {
    const TilePtr tile = getTileForCollision(event, point);
    return tile ? tile->metadata : std::string();
}

rt::Int ScriptTiles::getTilePositionForCollision(const rt::Dynamic& axis, const CollisionPtr& event,
                                                 const PointPtr& point) {
    rt::Int row = 0, col = 0;
    // The cell follows from the contact alone; whether a tile is there is not looked up. An event
    // that is not a tile collision gives -1.
    if (!collisionCell(event, point, row, col)) return -1;
    return xAxis(axis) ? col : row;
}

// ---- writing tiles

void ScriptTiles::setTileAt(rt::Int row, rt::Int col, const LayerPtr& layer, rt::Int tilesetID, rt::Int tileID) {
    auto* tiles = tilesOf(layer);
    if (!tiles) return;
    // The old tile has to go first: its collision ID tells whether a collider or solid flag must
    // be cleared, and that is lost once the cell is overwritten.
    removeTileAt(row, col, layer);

    const auto tileset = Data::get()->resources->get(tilesetID).as<models::scene::Tileset>();
    // When no tile is found, null is written below and the call amounts to a removal.
    const TilePtr tile = tileset && tileset->tiles ? tileset->tiles->get(tileID) : nullptr;
    tiles->setTileAt(row, col, tile);

    Engine& e = game();
    if (tile) {
        const bool animated = tile->pixels && tile->durations && tile->durations->length() > 1;
        // The list holds tiles, not cells, so a tile placed in many cells is entered once. A tile
        // with a single duration has nothing to animate and stays out.
        if (animated && e.animatedTiles && !e.animatedTiles->contains(tile)) e.animatedTiles->push(tile);
        if (tile->collisionID != -1) {
            // A collision ID for which the layer has no shape leaves the cell without collider or
            // solid flag.
            if (auto shape = tiles->collisionShape(tile->collisionID)) {
                const rt::Int tw = scene().tileWidth, th = scene().tileHeight;
                if (!Engine::NO_PHYSICS) {
                    // The column gives x and the row gives y: column 3, row 2 of 32-pixel tiles is
                    // placed at 96, 64. removeTileAt forms the same products for its key.
                    createDynamicTile(shape, rt::Float(col) * tw, rt::Float(row) * th, layer->ID, tw, th);
                } else {
                    tiles->setSolid(col, row, true);
                }
            }
        }
    }
    e.tileUpdated = true;
}

void ScriptTiles::removeTileAt(rt::Int row, rt::Int col, const LayerPtr& layer) {
    auto* tiles = tilesOf(layer);
    const TilePtr tile = getTileAt(row, col, layer);
    // A tile found here also proves that layer and tiles are not null, since getTileAt goes
    // through tilesOf as well.
    if (!tile) return;
    Engine& e = game();
    if (tile->collisionID != -1) {
        if (!Engine::NO_PHYSICS) {
            const std::string key =
                dynamicTileKey(rt::Float(col) * scene().tileWidth, rt::Float(row) * scene().tileHeight, layer->ID);
            if (e.dynamicTiles) {
                // The actor leaves the engine before its entry is dropped; the entry is what leads
                // from the cell to the actor.
                if (auto actor = e.dynamicTiles->get(key).as<models::Actor>()) {
                    e.removeActor(actor);
                    e.dynamicTiles->remove(key);
                }
            }
        } else {
            // The counterpart of the setSolid call in setTileAt.
            tiles->setSolid(col, row, false);
        }
    }
    tiles->setTileAt(row, col, nullptr);
    e.tileUpdated = true;
}

// Makes one collider for the shape and files it under its position and layer, so a key leads to at
// most one actor. Without a shape or a dynamicTiles map nothing is made.
void ScriptTiles::createDynamicTile(const std::shared_ptr<b2PolygonShape>& shape, rt::Float x, rt::Float y,
                                    rt::Int layerID, rt::Float width, rt::Float height) {
    if (!shape) return;
    Engine& e = game();
    if (!e.dynamicTiles) return;
    const std::string key = dynamicTileKey(x, y, layerID);
    // A collider left under the key would stay in the world with nothing to find it by.
    if (auto old = e.dynamicTiles->get(key).as<models::Actor>()) e.removeActor(old);
    // shared_from_this requires that a shared_ptr already owns the engine.
    auto actor = std::make_shared<models::Actor>(
        std::static_pointer_cast<Engine>(e.shared_from_this()), TILE_ACTOR_ID, TILE_GROUP_ID, x, y, layerID, width,
        height, nullptr, std::make_shared<models::Actor::BehaviorValues>(), nullptr, nullptr, false, true, false, false,
        models::Actor::ShapeArg(std::static_pointer_cast<b2Shape>(shape)));
    actor->setName("Terrain");
    // The actor is there for collisions; the picture of the tile comes from the tile layer.
    actor->setVisible(false);
    e.dynamicTiles->set(key, rt::Dynamic(actor));
}

// ---- layers

void ScriptTiles::addTileLayer(const std::string& layerName, rt::Int order) {
    Engine& e = game();
    // The ID is taken once and shared by the tile layer and the Layer that wraps it.
    const rt::Int id = e.getNextLayerID();
    // The new layer covers the scene's full grid of columns and rows.
    auto tiles = std::make_shared<models::scene::TileLayer>(id, e.scene, scene().numCols(), scene().numRows());
    tiles->setName(layerName);
    auto layer = std::make_shared<Layer>(id, layerName, order, 1, 1, 1, platform::BlendMode::NORMAL, tiles);
    e.insertLayer(layer, order);
}

std::shared_ptr<models::scene::TileLayer> ScriptTiles::getTileLayerAt(const LayerPtr& layer) {
    // Gives shared ownership, unlike tilesOf, because the result leaves this code.
    auto interactive = std::dynamic_pointer_cast<Layer>(layer);
    return interactive ? interactive->tiles : nullptr;
}

void ScriptTiles::hideTileLayer(const LayerPtr& layer) {
    // Works through the alpha alone: neither the tiles nor their colliders are touched here.
    setAlpha(layer, 0);
}

void ScriptTiles::showTileLayer(const LayerPtr& layer) {
    setAlpha(layer, 1);
}

void ScriptTiles::fadeTileLayerTo(const LayerPtr& layer, rt::Float alpha, rt::Float duration, const EasingPtr& easing) {
    if (!layer) return;
    // The tween is made on the first fade and reused by later ones, so its callback is set only
    // once.
    if (!layer->alphaTween) {
        layer->alphaTween = std::make_shared<utils::motion::TweenFloat>();
        // The layer owns its tween: the tween's callback only observes the layer.
        const std::weak_ptr<models::scene::RegularLayer> observed = layer;
        // The tween holds its callback, so a strong pointer to itself in there would form a cycle
        // and it would never be freed.
        const std::weak_ptr<utils::motion::TweenFloat> tween = layer->alphaTween;
        layer->alphaTween->doOnUpdate(rt::Function::fromLambda([observed, tween] {
            auto l = observed.lock();
            auto t = tween.lock();
            // An update that comes after the layer is gone does nothing.
            if (l && t) l->setAlpha(t->value);
        }));
    }
    // Starts from the present alpha, so a fade begun in the middle of another goes on without a
    // jump. The duration is in seconds and the tween takes milliseconds: 0.5 becomes 500.
    layer->alphaTween->tween(layer->alpha(), alpha, easing, rt::toInt(duration * 1000));
}

rt::Float ScriptTiles::getTileLayerOpacity(const LayerPtr& layer) {
    // An alpha of 0.25 answers 25. fadeTileLayerTo takes its target as the plain alpha, not on
    // this percent scale.
    return layer ? layer->alpha() * 100 : 0;
}

void ScriptTiles::setBlendModeForLayer(const LayerPtr& layer, platform::BlendMode mode) {
    if (!layer) return;
    layer->setBlendMode(mode);
    // An interactive layer's tiles are given the mode as well, not only the layer around them.
    if (auto* tiles = tilesOf(layer)) tiles->setBlendMode(mode);
}

void ScriptTiles::setScrollFactorForLayer(const LayerPtr& layer, rt::Float scrollFactorX, rt::Float scrollFactorY) {
    // Backgrounds take the factors through their own setter, while interactive layers have the
    // fields written directly. A null layer fails both casts and is ignored.
    if (auto* background = dynamic_cast<BackgroundLayer*>(layer.get())) {
        background->setScrollFactor(scrollFactorX, scrollFactorY);
    } else if (dynamic_cast<Layer*>(layer.get())) {
        layer->scrollFactorX = scrollFactorX;
        layer->scrollFactorY = scrollFactorY;
    }
}

// ---- backgrounds

void ScriptTiles::setScrollSpeedForBackground(const LayerPtr& layer, rt::Float xSpeed, rt::Float ySpeed) {
    // A layer that is given but is no background changes nothing; only a null layer addresses all
    // backgrounds.
    if (layer) {
        if (auto* background = dynamic_cast<BackgroundLayer*>(layer.get())) background->setScrollSpeed(xSpeed, ySpeed);
        return;
    }
    for (const auto& background : rt::deref(game().backgroundLayers)) {
        if (background) background->setScrollSpeed(xSpeed, ySpeed);
    }
}

void ScriptTiles::setColorBackground(rt::Int color, std::optional<rt::Int> color2) {
    using models::background::ColorBackground;
    Engine& e = game();
    // The old colour is cleared before the test below, so passing TRANSPARENT simply removes the
    // background colour.
    if (e.colorLayer) e.colorLayer->graphics()->clear();
    if (color == ColorBackground::TRANSPARENT) return;
    // A missing second colour counts as TRANSPARENT, which selects a plain fill instead of a
    // gradient.
    const rt::Int second = color2.value_or(ColorBackground::TRANSPARENT);
    std::shared_ptr<models::Background> background;
    if (second == ColorBackground::TRANSPARENT) {
        background = std::make_shared<ColorBackground>(color);
    } else {
        background = std::make_shared<models::background::GradientBackground>(color, second);
    }
    // Over the screen, as the engine draws the scene's own colour background.
    if (e.colorLayer) {
        // The size is the screen's times SCALE: a width of 640 at SCALE 2 fills 1280.
        background->draw(e.colorLayer->graphics(), 0, 0, rt::toInt(Engine::screenWidth * Engine::SCALE),
                         rt::toInt(Engine::screenHeight * Engine::SCALE));
    }
}

void ScriptTiles::addBackground(const std::string& backgroundName, const std::string& layerName, rt::Int order) {
    const auto resource = backgroundNamed(backgroundName);
    // Left before an ID is taken, so an unknown name uses up no layer ID.
    if (!resource) return;
    Engine& e = game();
    auto layer = std::make_shared<BackgroundLayer>(e.getNextLayerID(), layerName, order, 0, 0, 1,
                                                   platform::BlendMode::NORMAL, resource->ID, false);
    // Loaded before the engine receives the layer, as addBackgroundFromImage does too.
    layer->load();
    e.insertLayer(layer, order);
}

void ScriptTiles::addBackgroundFromImage(const std::shared_ptr<platform::BitmapData>& image, bool tile,
                                         const std::string& layerName, rt::Int order) {
    Engine& e = game();
    // The resource ID is -1 because the picture comes from the image passed in, not from a
    // resource.
    auto layer = std::make_shared<BackgroundLayer>(e.getNextLayerID(), layerName, order, 0, 0, 1,
                                                   platform::BlendMode::NORMAL, -1, false);
    layer->loadFromImg(image, tile);
    e.insertLayer(layer, order);
}

void ScriptTiles::changeBackground(const LayerPtr& layer, const std::string& newBackground) {
    auto* background = dynamic_cast<BackgroundLayer*>(layer.get());
    if (!background) return;
    // A name that gives no image background leaves the present one in place.
    if (const auto resource = backgroundNamed(newBackground)) background->reload(resource->ID);
}

void ScriptTiles::changeBackgroundImage(const LayerPtr& layer, const std::shared_ptr<platform::BitmapData>& image) {
    auto* background = dynamic_cast<BackgroundLayer*>(layer.get());
    // A null image is ignored and the background keeps the one it has.
    if (background && image) background->setImage(image);
}

// ---- where scripted drawing goes

void ScriptTiles::setDrawingLayer(const LayerPtr& layer) {
    // For other kinds of layer, drawing stays directed where it was.
    if (auto* interactive = dynamic_cast<Layer*>(layer.get())) pointDrawingAt(interactive->overlay->graphics());
}

void ScriptTiles::setDrawingLayerToActorLayer(const std::shared_ptr<models::Actor>& actor) {
    // An actor that is on no layer leaves the drawing target unchanged.
    if (actor && actor->layer) pointDrawingAt(actor->layer->overlay->graphics());
}

void ScriptTiles::setDrawingLayerToSceneLayer() {
    // Drawing for the scene as a whole goes to the engine's transition layer; while there is none,
    // the target stays as it was.
    if (game().transitionLayer) pointDrawingAt(game().transitionLayer->graphics());
}

namespace {

// By name no Box2D shape can be passed: the call makes nothing, like a null shape.
void createDynamicTileByName(const rt::Dynamic&, rt::Float x, rt::Float y, rt::Int layerID, rt::Float width,
                             rt::Float height) {
    ScriptTiles::createDynamicTile(nullptr, x, y, layerID, width, height);
}

}  // namespace

}  // namespace tindral::behavior::api

TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptTiles)
    RT_STATIC_METHOD(getTileWidth);
    RT_STATIC_METHOD(getTileHeight);
    RT_STATIC_METHOD(getTilePosition);
    RT_STATIC_METHOD(getTileAt);
    RT_STATIC_METHOD(getTileIDAt);
    RT_STATIC_METHOD(getTileColIDAt);
    RT_STATIC_METHOD(getTilesetIDAt);
    RT_STATIC_METHOD(getTileDataAt);
    RT_STATIC_METHOD(tileExistsAt);
    RT_STATIC_METHOD(tileCollisionAt);
    RT_STATIC_METHOD(getTilesetIDByName);
    RT_STATIC_METHOD(getTileForCollision);
    RT_STATIC_METHOD(getTileDataForCollision);
    RT_STATIC_METHOD(getTilePositionForCollision);
    RT_STATIC_METHOD(setTileAt);
    RT_STATIC_METHOD(removeTileAt);
    // Scripts get the wrapper above under the name of the C++ method.
    table.staticMethod("createDynamicTile", &tindral::behavior::api::createDynamicTileByName);
    RT_STATIC_METHOD(addTileLayer);
    RT_STATIC_METHOD(getTileLayerAt);
    RT_STATIC_METHOD(hideTileLayer);
    RT_STATIC_METHOD(showTileLayer);
    RT_STATIC_METHOD(fadeTileLayerTo);
    RT_STATIC_METHOD(getTileLayerOpacity);
    RT_STATIC_METHOD(setBlendModeForLayer);
    RT_STATIC_METHOD(setScrollFactorForLayer);
    RT_STATIC_METHOD(setScrollSpeedForBackground);
    RT_STATIC_METHOD(setColorBackground);
    RT_STATIC_METHOD(addBackground);
    RT_STATIC_METHOD(addBackgroundFromImage);
    RT_STATIC_METHOD(changeBackground);
    RT_STATIC_METHOD(changeBackgroundImage);
    RT_STATIC_METHOD(setDrawingLayer);
    RT_STATIC_METHOD(setDrawingLayerToActorLayer);
    RT_STATIC_METHOD(setDrawingLayerToSceneLayer);
TINDRAL_SCRIPT_AREA_END()
