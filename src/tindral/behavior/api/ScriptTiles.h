#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/BlendMode.h"
#include "runtime/Dynamic.h"
#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

class b2PolygonShape;

namespace platform {
class BitmapData;
}
namespace tindral::models {
class Actor;
namespace actor {
class Collision;
class CollisionPoint;
}  // namespace actor
namespace scene {
class RegularLayer;
class Tile;
class TileLayer;
}  // namespace scene
}  // namespace tindral::models
namespace tindral::utils::motion {
class EasingFunction;
}

namespace tindral::behavior::api {

// The script operations that read and change the tile grid, add and steer layers and backgrounds, fade, hide and
// show layers, and choose where scripted drawing goes. Rows come before columns; both count tiles from the scene's
// top-left. A layer argument is any layer of the scene; the tile operations act only on interactive layers and
// give the neutral answer (null, -1, "", false) or do nothing for any other layer, a null one, or a cell outside
// the grid. Static members of Script.
struct ScriptTiles {
    using LayerPtr = std::shared_ptr<models::scene::RegularLayer>;
    using TilePtr = std::shared_ptr<models::scene::Tile>;
    using CollisionPtr = std::shared_ptr<models::actor::Collision>;
    using PointPtr = std::shared_ptr<models::actor::CollisionPoint>;
    using EasingPtr = std::shared_ptr<utils::motion::EasingFunction>;

    // ---- reading tiles
    static rt::Int getTileWidth();
    static rt::Int getTileHeight();
    // The column of a scene x when axis is 0, otherwise (also when it is null) the row of a scene y.
    static rt::Int getTilePosition(const rt::Dynamic& axis, rt::Float value);
    static TilePtr getTileAt(rt::Int row, rt::Int col, const LayerPtr& layer);
    static rt::Int getTileIDAt(rt::Int row, rt::Int col, const LayerPtr& layer);
    static rt::Int getTileColIDAt(rt::Int row, rt::Int col, const LayerPtr& layer);
    static rt::Int getTilesetIDAt(rt::Int row, rt::Int col, const LayerPtr& layer);
    static std::string getTileDataAt(rt::Int row, rt::Int col, const LayerPtr& layer);
    static bool tileExistsAt(rt::Int row, rt::Int col, const LayerPtr& layer);
    // A null layer asks every interactive layer of the scene.
    static bool tileCollisionAt(rt::Int row, rt::Int col, const LayerPtr& layer);
    static rt::Int getTilesetIDByName(const std::string& tilesetName);
    // The colliding tile of a tile collision at that contact point: a point exactly on a tile boundary counts for
    // the tile on the side its normal (turned to point away from the tile's side) leaves. "Mod by 0 Error." for a
    // scene tile size of 0.
    static TilePtr getTileForCollision(const CollisionPtr& event, const PointPtr& point);
    static std::string getTileDataForCollision(const CollisionPtr& event, const PointPtr& point);
    // The column (axis 0) or row of that tile's cell; -1 when the event is not a tile collision.
    static rt::Int getTilePositionForCollision(const rt::Dynamic& axis, const CollisionPtr& event,
                                               const PointPtr& point);

    // ---- writing tiles; each redraws the tile layers before the next frame
    // Whatever the cell held goes first, with its collider; an unknown tileset or tile empties the cell.
    static void setTileAt(rt::Int row, rt::Int col, const LayerPtr& layer, rt::Int tilesetID, rt::Int tileID);
    static void removeTileAt(rt::Int row, rt::Int col, const LayerPtr& layer);
    // The invisible collision actor of a placed tile, at (x, y) in scene pixels, kept in Engine::dynamicTiles
    // under "ID-x-y-layerID"; one already kept there leaves the world first. Nothing for a null shape (no shape
    // can be passed by name).
    static void createDynamicTile(const std::shared_ptr<b2PolygonShape>& shape, rt::Float x, rt::Float y,
                                  rt::Int layerID, rt::Float width, rt::Float height);

    // ---- layers
    // An empty interactive layer of the scene's grid size, with the next free layer ID, at stack position order.
    static void addTileLayer(const std::string& layerName, rt::Int order);
    static std::shared_ptr<models::scene::TileLayer> getTileLayerAt(const LayerPtr& layer);
    // Alpha 0 and 1: the layer stays in the display list and keeps its visibility.
    static void hideTileLayer(const LayerPtr& layer);
    static void showTileLayer(const LayerPtr& layer);
    // Tweens the alpha over int(duration x 1000) ms from where it is; a new fade of the layer replaces the old.
    static void fadeTileLayerTo(const LayerPtr& layer, rt::Float alpha, rt::Float duration,
                                const EasingPtr& easing = nullptr);
    // The alpha as a percentage; 0 for a null layer.
    static rt::Float getTileLayerOpacity(const LayerPtr& layer);
    static void setBlendModeForLayer(const LayerPtr& layer, platform::BlendMode mode);
    static void setScrollFactorForLayer(const LayerPtr& layer, rt::Float scrollFactorX, rt::Float scrollFactorY);

    // ---- backgrounds
    // A null layer: every background layer of the scene.
    static void setScrollSpeedForBackground(const LayerPtr& layer, rt::Float xSpeed, rt::Float ySpeed);
    // -2 (ColorBackground::TRANSPARENT) removes the colour background; a second colour makes it a gradient.
    static void setColorBackground(rt::Int color, std::optional<rt::Int> color2 = std::nullopt);
    // Nothing when no image background has that name.
    static void addBackground(const std::string& backgroundName, const std::string& layerName, rt::Int order);
    static void addBackgroundFromImage(const std::shared_ptr<platform::BitmapData>& image, bool tile,
                                       const std::string& layerName, rt::Int order);
    static void changeBackground(const LayerPtr& layer, const std::string& newBackground);
    static void changeBackgroundImage(const LayerPtr& layer, const std::shared_ptr<platform::BitmapData>& image);

    // ---- where scripted drawing goes
    static void setDrawingLayer(const LayerPtr& layer);
    static void setDrawingLayerToActorLayer(const std::shared_ptr<models::Actor>& actor);
    // Above all layers.
    static void setDrawingLayerToSceneLayer();

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
