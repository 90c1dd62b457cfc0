#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/IntHashMap.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/OrderedMap.h"

namespace tindral::behavior {
class BehaviorInstance;
}
namespace tindral::mbs::io {
class MbsDynamicList;
class MbsIntList;
class MbsObject;
}  // namespace tindral::mbs::io
namespace tindral::mbs::io {
template <class E>
class MbsListOf;
}
namespace tindral::io::mbs::scene {
class MbsActorInstance;
}
namespace tindral::io::mbs::scene::physics {
class MbsJoint;
class MbsRegion;
class MbsTerrainRegion;
}  // namespace tindral::io::mbs::scene::physics
namespace tindral::io::mbs::shape {
class MbsWireframe;
}
namespace tindral::utils {
class PolyDecompBayazit;
}
namespace platform {
struct Rectangle;
}

namespace tindral::models {

class Background;
namespace scene {
class ActorInstance;
class JointDef;
class RegionDef;
class TerrainDef;
class Wireframe;
class RegularLayer;
class Tile;
class TileLayer;
}  // namespace scene

// A scene of the game, known by its ID and name until the engine enters it. load reads the scene record
// "assets/data/scene-<ID>.mbs" and its tile file "assets/data/scene-<ID>.scn" into plain definitions and the
// scene's display layers; unload drops them again.
class Scene : public rt::Object {
public:
    RT_CLASS()

    using LayerTable = rt::IntHashMap<std::shared_ptr<scene::RegularLayer>>;
    using TileLayerTable = rt::IntHashMap<std::shared_ptr<scene::TileLayer>>;
    using JointTable = rt::IntMap<std::shared_ptr<scene::JointDef>>;
    using BehaviorValues = rt::OrderedMap<std::shared_ptr<behavior::BehaviorInstance>>;
    using ActorTable = rt::IntMap<std::shared_ptr<scene::ActorInstance>>;
    using RegionTable = rt::IntMap<std::shared_ptr<scene::RegionDef>>;
    using TerrainTable = rt::IntMap<std::shared_ptr<scene::TerrainDef>>;
    using Wireframes = rt::Array<std::shared_ptr<scene::Wireframe>>;
    using ActorList = mbs::io::MbsListOf<io::mbs::scene::MbsActorInstance>;
    using RegionList = mbs::io::MbsListOf<io::mbs::scene::physics::MbsRegion>;
    using TerrainList = mbs::io::MbsListOf<io::mbs::scene::physics::MbsTerrainRegion>;
    using WireframeList = mbs::io::MbsListOf<io::mbs::shape::MbsWireframe>;

    static inline rt::Int MAX_VERTICES = 200;

    Scene() = default;
    Scene(rt::Int ID, std::string name) : ID(ID), name(std::move(name)) {}

    // Throws a text error naming the file when the record is missing or holds no scene, and for a tile size of 0
    // or a grid too large to hold; a truncated tile file ends with "End of file was encountered".
    void load();
    void unload();
    rt::Int getID() const { return ID; }

    std::shared_ptr<LayerTable> readAllLayers(const std::shared_ptr<mbs::io::MbsDynamicList>& list,
                                              const std::shared_ptr<TileLayerTable>& rawLayers);
    std::shared_ptr<rt::Array<rt::Int>> readAtlases(const std::shared_ptr<mbs::io::MbsIntList>& list);
    std::shared_ptr<Background> readColorBackground(const std::shared_ptr<mbs::io::MbsObject>& record);
    std::shared_ptr<JointTable> readJoints(const std::shared_ptr<mbs::io::MbsDynamicList>& list);
    std::shared_ptr<scene::JointDef> readJoint(const std::shared_ptr<io::mbs::scene::physics::MbsJoint>& record);
    // ---- placement records (SceneRecords.cpp)
    std::shared_ptr<ActorTable> readActors(const std::shared_ptr<ActorList>& list);
    // Null for an instance whose actor type does not exist.
    std::shared_ptr<scene::ActorInstance> readActorInstance(io::mbs::scene::MbsActorInstance& record);
    std::shared_ptr<RegionTable> readRegions(const std::shared_ptr<RegionList>& list);
    std::shared_ptr<TerrainTable> readTerrainRegions(const std::shared_ptr<TerrainList>& list);
    std::shared_ptr<scene::RegionDef> readRegion(io::mbs::scene::physics::MbsRegion& record);
    std::shared_ptr<scene::TerrainDef> readTerrainRegion(io::mbs::scene::physics::MbsTerrainRegion& record);
    std::shared_ptr<Wireframes> readWireframes(const std::shared_ptr<WireframeList>& list);
    void addPolygonRegion(const utils::PolyDecompBayazit& piece);
    void addPolygonTerrain(const utils::PolyDecompBayazit& piece);

    // The tile file: count block lengths, then the blocks. Every block continues at its start plus its declared
    // length (at least its 8-byte head), whatever its runs hold.
    std::shared_ptr<TileLayerTable> readRawLayers(const std::vector<std::uint8_t>& bytes, rt::Int count);
    // One block read from the start of bytes.
    std::shared_ptr<scene::TileLayer> readRawLayer(const std::vector<std::uint8_t>& bytes, rt::Int length);

    // The grid size of the scene's tile layers (its size in whole tiles).
    rt::Int numCols() const;
    rt::Int numRows() const;

    rt::Int ID = 0;
    std::string name;
    rt::Int sceneWidth = 0;
    rt::Int sceneHeight = 0;
    rt::Int tileWidth = 0;
    rt::Int tileHeight = 0;
    rt::Float gravityX = 0;
    rt::Float gravityY = 0;
    rt::Int eventID = 0;
    std::shared_ptr<Background> colorBackground;
    std::shared_ptr<LayerTable> layers;
    std::shared_ptr<ActorTable> actors;
    std::shared_ptr<BehaviorValues> behaviorValues;
    std::shared_ptr<rt::Array<rt::Int>> atlases;
    bool retainsAtlases = false;
    std::shared_ptr<Wireframes> wireframes;
    std::shared_ptr<JointTable> joints;
    std::shared_ptr<RegionTable> regions;
    std::shared_ptr<TerrainTable> terrainRegions;
    std::shared_ptr<rt::Array<std::shared_ptr<scene::Tile>>> animatedTiles;
    // Working list of the region readers: the shapes of the region being read.
    std::vector<std::shared_ptr<b2Shape>> shapeList;
    rt::Int currW = 0;
    rt::Int currH = 0;

private:
    class TileReader;
    std::shared_ptr<scene::TileLayer> readRawLayer(TileReader& in, rt::Int length);
    // Refuses a tile size of 0 and grids too large, before anything is allocated.
    void checkGrid() const;
    // The shapes of a region record into shapeList; without decomposition only the bounds.
    void readShape(io::mbs::scene::physics::MbsRegion& record, bool decompose, bool terrain,
                   std::shared_ptr<platform::Rectangle>& bounds);
    void addPolygon(const utils::PolyDecompBayazit& piece, const char* method);
};

}  // namespace tindral::models
