/*
 * Loads a scene from two files: a ".mbs" record with sizes, actors, behaviors, joints, regions and
 * layer settings, and a ".scn" file with the tiles in runs. The sizes are read and checked first,
 * because the tile grids are built from them. Tile layers are decoded into a table by layer ID,
 * and readAllLayers then joins each one to the record with the same ID. The scene has to be owned
 * by a shared_ptr, since its tile layers are given a pointer to it through shared_from_this.
 */
#include "tindral/models/Scene.h"

#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Data.h"
#include "tindral/behavior/BehaviorInstance.h"
#include "tindral/graphics/BlendModes.h"
#include "tindral/io/AttributeValues.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/io/mbs/scene/MbsScene.h"
#include "tindral/io/mbs/scene/layers/MbsColorBackground.h"
#include "tindral/io/mbs/scene/layers/MbsGradientBackground.h"
#include "tindral/io/mbs/scene/layers/MbsImageBackground.h"
#include "tindral/io/mbs/scene/layers/MbsInteractiveLayer.h"
#include "tindral/io/mbs/scene/layers/MbsLayer.h"
#include "tindral/io/mbs/scene/physics/MbsHingeJoint.h"
#include "tindral/io/mbs/scene/physics/MbsJoint.h"
#include "tindral/io/mbs/scene/physics/MbsSlidingJoint.h"
#include "tindral/io/mbs/scene/physics/MbsStickJoint.h"
#include "tindral/mbs/core/ComposedType.h"
#include "tindral/mbs/io/MbsDynamic.h"
#include "tindral/mbs/io/MbsDynamicList.h"
#include "tindral/mbs/io/MbsIntList.h"
#include "tindral/mbs/io/MbsReader.h"
#include "tindral/models/Atlas.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/background/ColorBackground.h"
#include "tindral/models/scene/BackgroundLayer.h"
#include "tindral/models/scene/JointDef.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/models/scene/TileLayer.h"
#include "tindral/models/scene/Tileset.h"
#include "tindral/utils/LazyIntMap.h"

namespace tindral::models {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/models/Scene", "com.tindral.models.Scene"};

namespace views = io::mbs::scene;
using ::tindral::mbs::io::mbsAs;

// What a value of the data is, for traces: a record's type name, "list" for a list, else the value itself.
std::string kindOf(const ::tindral::mbs::io::MbsDynamic& value) {
    if (auto object = mbsAs<::tindral::mbs::io::MbsObject>(value)) {
        // The list test comes first, since a list reaches this point as an object too and would
        // otherwise be named by its type.
        if (std::dynamic_pointer_cast<::tindral::mbs::io::MbsListBase>(object)) return "list";
        return object->getMbsType()->getName();
    }
    return ::tindral::mbs::io::toDynamic(value).toString();
}

// A name without a known blend mode falls back to NORMAL.
platform::BlendMode blendModeOf(const std::string& name) {
    const rt::Dynamic mode = graphics::BlendModes::get(name);
    return mode.isNull() ? platform::BlendMode::NORMAL : static_cast<platform::BlendMode>(mode.toInt());
}
}  // namespace

// Big-endian reads over the tile file's bytes; a read past the end is the clear error of a truncated file.
class Scene::TileReader {
public:
    // The reader keeps a reference, not a copy, so the byte vector has to outlive it.
    explicit TileReader(const std::vector<std::uint8_t>& bytes) : bytes(bytes) {}

    std::size_t position = 0;
    std::size_t size() const { return bytes.size(); }
    // The position can lie past the end, because readRawLayers sets it from a length in the file.
    // It is compared first, as the unsigned subtraction would wrap: size 10 minus position 12
    // would give a huge number and pass.
    bool has(std::size_t n) const { return position <= bytes.size() && bytes.size() - position >= n; }
    void need(std::size_t n) const {
        if (!has(n)) throw rt::TextError("End of file was encountered");
    }
    // The bytes are widened to unsigned before shifting, so a high first byte does not overflow a
    // signed int. 00 00 01 02 gives 258.
    std::int32_t readInt() {
        need(4);
        const std::uint8_t* p = bytes.data() + position;
        position += 4;
        return static_cast<std::int32_t>(std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                                         std::uint32_t(p[2]) << 8 | p[3]);
    }
    // The result is signed: FF FF gives -1, which readRawLayer takes as "no tileset".
    std::int16_t readShort() {
        need(2);
        const std::uint8_t* p = bytes.data() + position;
        position += 2;
        return static_cast<std::int16_t>(std::uint16_t(p[0]) << 8 | p[1]);
    }

private:
    const std::vector<std::uint8_t>& bytes;
};

// A tile size of 0 or less gives 0 columns instead of a meaningless quotient; 640 pixels at 32 per
// tile give 20.
rt::Int Scene::numCols() const { return tileWidth > 0 ? rt::toInt(rt::Float(sceneWidth) / tileWidth) : 0; }
rt::Int Scene::numRows() const { return tileHeight > 0 ? rt::toInt(rt::Float(sceneHeight) / tileHeight) : 0; }

// The tile size is tested first, since numCols and numRows return 0 for a bad one and the cell
// limit would then let the scene through. The cells are multiplied in 64 bits: 100000 x 100000
// does not fit in 32.
void Scene::checkGrid() const {
    const std::string where = "Scene " + rt::intToString(ID);
    if (tileWidth <= 0 || tileHeight <= 0) throw rt::TextError(where + " has a tile size of 0.");
    if (sceneWidth < 0 || sceneHeight < 0 ||
        std::int64_t(numCols()) * numRows() > scene::TileLayer::MAX_CELLS) {
        throw rt::TextError(where + " is too large: " + rt::intToString(sceneWidth) + " x " +
                            rt::intToString(sceneHeight) + " pixels.");
    }
}

// Throws when the ".mbs" file is missing or its root is not a scene, and also when a size or the
// tile data is refused. Fields set before the throw keep their new values.
void Scene::load() {
    const std::string base = "assets/data/scene-" + rt::intToString(ID);
    auto bytes = platform::Assets::getBytes(base + ".mbs");
    if (!bytes) throw rt::TextError("Missing scene file: " + base + ".mbs");
    auto reader = std::make_shared<::tindral::mbs::io::MbsReader>(io::mbs::Typedefs::get(), false, true);
    reader->readData(std::move(*bytes));
    auto record = mbsAs<views::MbsScene>(reader->getRoot());
    if (!record) throw rt::TextError("No scene in " + base + ".mbs");

    const rt::Int depth = record->getDepth();
    sceneWidth = record->getWidth();
    sceneHeight = record->getHeight();
    tileWidth = record->getTileWidth();
    tileHeight = record->getTileHeight();
    gravityX = record->getGravityX();
    gravityY = record->getGravityY();
    checkGrid();
    // This list has to exist before the tile layers are read, because readRawLayer adds to it.
    animatedTiles = std::make_shared<rt::Array<std::shared_ptr<scene::Tile>>>();
    actors = readActors(record->getActorInstances());

    behaviorValues = io::AttributeValues::readBehaviors(record->getSnippets());
    if (!behaviorValues) behaviorValues = std::make_shared<BehaviorValues>();
    const rt::Int eventSnippetID = record->getEventSnippetID();
    // The event snippet is entered like a behavior, keyed by its ID as text and with no attribute
    // values.
    if (eventSnippetID > -1) {
        behaviorValues->set(rt::intToString(eventSnippetID),
                            std::make_shared<behavior::BehaviorInstance>(
                                eventSnippetID, std::make_shared<rt::OrderedMap<rt::Dynamic>>()));
    }
    joints = readJoints(record->getJoints());
    regions = readRegions(record->getRegions());
    terrainRegions = readTerrainRegions(record->getTerrainRegions());
    wireframes = readWireframes(record->getTerrain());

    // A missing tile file is no error: the empty bytes give an empty table, and interactive layers
    // then get a new tile layer in readAllLayers.
    auto tileBytes = platform::Assets::getBytes(base + ".scn");
    auto rawLayers = readRawLayers(tileBytes ? *tileBytes : std::vector<std::uint8_t>(), depth);
    layers = readAllLayers(record->getLayers(), rawLayers);

    // A scene that retains atlases lists none of its own, so its atlas members are not read at
    // all.
    retainsAtlases = record->getRetainAtlases();
    atlases = retainsAtlases ? std::make_shared<rt::Array<rt::Int>>() : readAtlases(record->getAtlasMembers());
}

// Drops the loaded content but leaves sizes, gravity and the atlas list as they are. The list of
// animated tiles is gone too, so a tile layer with animated tiles can be read only after load
// makes a new one.
void Scene::unload() {
    colorBackground = nullptr;
    actors = nullptr;
    behaviorValues = nullptr;
    layers = nullptr;
    wireframes = nullptr;
    joints = nullptr;
    regions = nullptr;
    terrainRegions = nullptr;
    animatedTiles = nullptr;
}

// The bytes hold one 4-byte length for each layer, then the layer blocks in the same order. Two
// blocks with the same layer ID share one entry, and the later one stays.
std::shared_ptr<Scene::TileLayerTable> Scene::readRawLayers(const std::vector<std::uint8_t>& bytes, rt::Int count) {
    auto table = TileLayerTable::make(16);
    if (bytes.empty() || count <= 0) return table;
    checkGrid();
    TileReader in(bytes);
    // All lengths come first; a count the file cannot hold is refused before the list is made.
    in.need(std::size_t(count) * 4);
    std::vector<rt::Int> lengths(count);
    for (auto& length : lengths) length = in.readInt();
    for (rt::Int length : lengths) {
        const std::size_t start = in.position;
        auto layer = readRawLayer(in, length);
        table->set(layer->layerID, layer);
        // The next block starts where the length says, not where reading stopped. A length of 20
        // holds the 8-byte header and one 8-byte run, so reading stops at 16 and the last 4 bytes
        // are skipped. The header is read in any case, so at least 8 bytes are passed.
        in.position = start + std::max<std::size_t>(8, length < 0 ? 0 : std::size_t(length));
    }
    return table;
}

std::shared_ptr<scene::TileLayer> Scene::readRawLayer(TileReader& in, rt::Int length) {
    const rt::Int cols = numCols(), rows = numRows();
    const rt::Int layerID = in.readInt();
    // The second header field is not used, but it has to be read to reach the first run.
    in.readInt();
    // The length includes the 8-byte header, and a run is four shorts: 24 gives 2 runs. The bytes
    // are checked before the grid is made, so a truncated block fails early.
    const rt::Int runs = length > 8 ? (length - 8) / 8 : 0;
    in.need(std::size_t(runs) * 8);
    auto self = std::static_pointer_cast<Scene>(shared_from_this());
    auto layer = std::make_shared<scene::TileLayer>(layerID, self, cols, rows);
    layer->makeGrid();
    auto data = Data::get();
    rt::Int row = 0, col = 0;
    for (rt::Int r = 0; r < runs; ++r) {
        rt::Int v = in.readShort();
        const rt::Int tilesetID = in.readShort();
        const rt::Int tileID = in.readShort();
        const rt::Int n = in.readShort();
        std::shared_ptr<scene::Tileset> tileset;
        if (tilesetID != -1) tileset = data->resources->get(tilesetID).as<scene::Tileset>();
        // Negative values map back to zero and up: -1 gives 0 and -5 gives 4.
        if (v < 0) v = -(v + 1);
        std::shared_ptr<scene::Tile> tile;
        // An unknown tileset or a tile ID out of range leaves the tile null, yet the run still
        // advances, so later tiles keep their places.
        if (tileset && tileID >= 0 && tileID < tileset->tiles->length()) tile = tileset->tiles->get(tileID);
        // A run may go on into the next row: with 10 columns, 5 cells from column 8 fill 8 and 9,
        // then 0 to 2 below. Cells past the last row are dropped.
        for (rt::Int k = 0; k < n && row < rows; ++k) {
            layer->setTileAt(row, col, tile, false);
            if (tile) {
                layer->setAutotileAt(row, col, v);
                // setSolid takes the column first, while the two calls above take the row first.
                if (tile->collisionID >= 0) layer->setSolid(col, row);
                // A tile with more than one duration is listed once, however many cells or layers
                // use it.
                if (tile->durations->length() > 1 && animatedTiles->indexOf(tile) < 0) animatedTiles->push(tile);
            }
            if (++col >= cols) {
                col = 0;
                ++row;
            }
        }
    }
    return layer;
}

std::shared_ptr<Scene::LayerTable> Scene::readAllLayers(const std::shared_ptr<mbs::io::MbsDynamicList>& list,
                                                        const std::shared_ptr<TileLayerTable>& rawLayers) {
    auto table = LayerTable::make(16);
    if (!list) return table;
    auto self = std::static_pointer_cast<Scene>(shared_from_this());
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        // readObject takes no index, so each pass has to read exactly one element, even one that
        // is then skipped.
        auto element = list->readObject();
        auto object = mbsAs<::tindral::mbs::io::MbsObject>(element);
        // Color and gradient backgrounds do not enter the layer table. The scene holds one of
        // them, so the last in the list wins.
        if (mbsAs<views::layers::MbsColorBackground>(element) || mbsAs<views::layers::MbsGradientBackground>(element)) {
            colorBackground = readColorBackground(object);
            continue;
        }
        auto layer = mbsAs<views::layers::MbsLayer>(element);
        if (!layer) continue;
        const rt::Int id = layer->getId();
        const std::string name = layer->getName();
        const rt::Int order = layer->getOrder();
        const rt::Float sx = layer->getScrollFactorX(), sy = layer->getScrollFactorY();
        // The file stores percent: 75 becomes 0.75.
        const rt::Float opacity = layer->getOpacity() / 100.0;
        const platform::BlendMode blend = blendModeOf(layer->getBlendmode());
        if (mbsAs<views::layers::MbsInteractiveLayer>(element)) {
            // Layers without tile data still get a tile layer of the scene's size, so an
            // interactive layer does not end up with a null one.
            auto tiles = rawLayers ? rawLayers->get(id) : nullptr;
            if (!tiles) {
                checkGrid();
                tiles = std::make_shared<scene::TileLayer>(id, self, numCols(), numRows());
            }
            tiles->setName(name);
            table->set(id, std::make_shared<scene::Layer>(id, name, order, sx, sy, opacity, blend, tiles));
        } else if (auto image = mbsAs<views::layers::MbsImageBackground>(element)) {
            table->set(id, std::make_shared<scene::BackgroundLayer>(id, name, order, sx, sy, opacity, blend,
                                                                    image->getResourceID(), image->getCustomScroll()));
        }
    }
    return table;
}

std::shared_ptr<Background> Scene::readColorBackground(const std::shared_ptr<mbs::io::MbsObject>& record) {
    if (auto c = std::dynamic_pointer_cast<views::layers::MbsColorBackground>(record)) {
        return std::make_shared<background::ColorBackground>(c->getColor());
    }
    if (auto g = std::dynamic_pointer_cast<views::layers::MbsGradientBackground>(record)) {
        return std::make_shared<background::GradientBackground>(g->getColor1(), g->getColor2());
    }
    return nullptr;
}

// Keeps only the atlases that the model knows and that are not marked for all scenes.
std::shared_ptr<rt::Array<rt::Int>> Scene::readAtlases(const std::shared_ptr<mbs::io::MbsIntList>& list) {
    auto result = std::make_shared<rt::Array<rt::Int>>();
    if (!list) return result;
    auto model = GameModel::get();
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        const rt::Int id = list->readInt();
        auto atlas = model->atlases ? model->atlases->get(id) : nullptr;
        if (atlas && !atlas->allScenes) result->push(id);
    }
    return result;
}

// An element that cannot be used is traced and left out, so the other joints still load. When two
// share an ID, the later one replaces the earlier.
std::shared_ptr<Scene::JointTable> Scene::readJoints(const std::shared_ptr<mbs::io::MbsDynamicList>& list) {
    auto table = std::make_shared<JointTable>();
    if (!list) return table;
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        const auto element = list->readObject();
        auto record = mbsAs<views::physics::MbsJoint>(element);
        if (!record) {
            rt::trace(HERE.at(0, "readJoint"), "Error: unsuppported joint type: " + kindOf(element));
            continue;
        }
        if (auto def = readJoint(record)) table->set(def->ID, def);
    }
    return table;
}

// The shared fields are filled first, then the record's type decides the rest. An unknown type
// gives null, which readJoints does not store.
std::shared_ptr<scene::JointDef> Scene::readJoint(const std::shared_ptr<views::physics::MbsJoint>& record) {
    auto def = std::make_shared<scene::JointDef>();
    def->ID = record->getId();
    def->actor1 = record->getActor1();
    def->actor2 = record->getActor2();
    def->collideConnected = record->getCollide();
    if (auto stick = std::dynamic_pointer_cast<views::physics::MbsStickJoint>(record)) {
        def->type = scene::JointDef::STICK;
        def->dampingRatio = stick->getDamping();
        def->frequencyHz = stick->getFrequency();
    } else if (auto hinge = std::dynamic_pointer_cast<views::physics::MbsHingeJoint>(record)) {
        def->type = scene::JointDef::HINGE;
        def->enableLimit = hinge->getLimit();
        def->enableMotor = hinge->getMotor();
        def->lowerAngle = hinge->getLower();
        def->upperAngle = hinge->getUpper();
        def->maxMotorTorque = hinge->getTorque();
        def->motorSpeed = hinge->getSpeed();
    } else if (auto slide = std::dynamic_pointer_cast<views::physics::MbsSlidingJoint>(record)) {
        def->type = scene::JointDef::SLIDING;
        def->enableLimit = slide->getLimit();
        def->enableMotor = slide->getMotor();
        def->lowerTranslation = slide->getLower();
        def->upperTranslation = slide->getUpper();
        def->maxMotorForce = slide->getForce();
        def->motorSpeed = slide->getSpeed();
        // The axis is narrowed to float, the number type of Box2D vectors.
        def->localAxisA.Set(static_cast<float>(slide->getX()), static_cast<float>(slide->getY()));
    } else {
        rt::trace(HERE.at(0, "readJoint"), "Error: unsuppported joint type: " + record->getMbsType()->getName());
        return nullptr;
    }
    return def;
}

// Reads a single block that starts at its header, with no table of lengths before it. The length
// still counts the 8 header bytes. The grid is checked here because this call does not pass
// through load.
std::shared_ptr<scene::TileLayer> Scene::readRawLayer(const std::vector<std::uint8_t>& bytes, rt::Int length) {
    checkGrid();
    TileReader in(bytes);
    return readRawLayer(in, length);
}

}  // namespace tindral::models
