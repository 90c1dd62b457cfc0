// By-name access to Scene: the fields in declaration order, then the readers. A reader takes the record views of
// the scene file as they come; where the C++ form takes a record by reference, a null record is "Null Object
// Reference". The tile file's bytes are an array of byte values; a polygon piece is any object whose `points` are
// objects with x and y.
#include <cstdint>
#include <vector>

#include "platform/geom/Point.h"
#include "runtime/Array.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "tindral/io/mbs/scene/MbsActorInstance.h"
#include "tindral/io/mbs/scene/physics/MbsJoint.h"
#include "tindral/io/mbs/scene/physics/MbsRegion.h"
#include "tindral/io/mbs/scene/physics/MbsTerrainRegion.h"
#include "tindral/io/mbs/shape/MbsWireframe.h"
#include "tindral/mbs/io/MbsDynamicList.h"
#include "tindral/mbs/io/MbsIntList.h"
#include "tindral/mbs/io/MbsList.h"
#include "tindral/mbs/io/MbsObject.h"
#include "tindral/models/Background.h"
#include "tindral/models/Scene.h"
#include "tindral/models/scene/ActorInstance.h"
#include "tindral/models/scene/JointDef.h"
#include "tindral/models/scene/RegionDef.h"
#include "tindral/models/scene/TerrainDef.h"
#include "tindral/models/scene/TileLayer.h"
#include "tindral/models/scene/Wireframe.h"
#include "tindral/utils/GeometryByName.h"
#include "tindral/utils/PolyDecompBayazit.h"

namespace {

using tindral::models::Scene;
namespace views = tindral::io::mbs::scene;
namespace byname = tindral::utils::byname;

// A background is a runtime object through its kind (a colour background is a resource).
rt::Dynamic backgroundObject(const std::shared_ptr<tindral::models::Background>& background) {
    // A cast across to the rt::Object side of the same instance. It gives null for a null
    // background and for a kind that is not a runtime object, and both come out as a null Dynamic.
    auto* object = dynamic_cast<rt::Object*>(background.get());
    // The new pointer shares ownership with background while pointing at its rt::Object part, so
    // the background lives as long as the Dynamic holds it.
    return object ? rt::Dynamic(std::shared_ptr<rt::Object>(background, object)) : rt::Dynamic();
}
rt::Dynamic colorBackgroundByName(Scene& s) {
    return backgroundObject(s.colorBackground);
}
void setColorBackgroundByName(Scene& s, const rt::Dynamic& v) {
    // The cast back the other way. An object that is not a Background leaves the field null
    // instead of keeping the old value.
    s.colorBackground = std::dynamic_pointer_cast<tindral::models::Background>(v.as<rt::Object>());
}
rt::Dynamic readColorBackgroundByName(Scene& s, const std::shared_ptr<tindral::mbs::io::MbsObject>& record) {
    return backgroundObject(s.readColorBackground(record));
}

std::shared_ptr<tindral::models::scene::ActorInstance> readActorInstanceByName(
    Scene& s, const std::shared_ptr<views::MbsActorInstance>& record) {
    // The null check has to come before the call, since the reader takes a reference and has no
    // way to test it. The result can still be null, for an unknown actor type.
    return s.readActorInstance(rt::deref(record));
}
std::shared_ptr<tindral::models::scene::RegionDef> readRegionByName(
    Scene& s, const std::shared_ptr<views::physics::MbsRegion>& record) {
    // Like the native call, this refills the scene's shapeList, so shapes left there by an earlier
    // call are gone afterwards.
    return s.readRegion(rt::deref(record));
}
std::shared_ptr<tindral::models::scene::TerrainDef> readTerrainRegionByName(
    Scene& s, const std::shared_ptr<views::physics::MbsTerrainRegion>& record) {
    return s.readTerrainRegion(rt::deref(record));
}

// Each element is taken as a byte, its low 8 bits.
std::vector<std::uint8_t> bytesOf(const std::shared_ptr<rt::Array<rt::Int>>& bytes) {
    const auto& items = rt::deref(bytes).items();
    // Built by narrowing each item: 255 stays 255, 256 becomes 0 and -1 becomes 255. The result is
    // a copy, so the reader never sees later changes to the array.
    return std::vector<std::uint8_t>(items.begin(), items.end());
}
std::shared_ptr<Scene::TileLayerTable> readRawLayersByName(Scene& s, const std::shared_ptr<rt::Array<rt::Int>>& bytes,
                                                           rt::Int count) {
    return s.readRawLayers(bytesOf(bytes), count);
}
std::shared_ptr<tindral::models::scene::TileLayer> readRawLayerByName(Scene& s,
                                                                      const std::shared_ptr<rt::Array<rt::Int>>& bytes,
                                                                      rt::Int length) {
    // Scene has two overloads of readRawLayer, so its bare name would not pick one. Passing a byte
    // vector selects the public form.
    return s.readRawLayer(bytesOf(bytes), length);
}

// The piece is only a carrier for its points here: it is taken as already convex, and decompose is
// not called on it.
tindral::utils::PolyDecompBayazit pieceOf(const rt::Dynamic& piece) {
    // The field is looked up by name, so the object needs no particular class. A null points array
    // raises the null error at the deref below.
    auto points = rt::reflect::field(piece, "points").as<rt::DynamicArray>();
    std::vector<platform::Point> vertices;
    for (const rt::Dynamic& p : rt::deref(points).items()) {
        // Vertices keep the order of the array, and an empty array gives a piece with no points.
        vertices.push_back({byname::number(p, "x"), byname::number(p, "y")});
    }
    return tindral::utils::PolyDecompBayazit(std::move(vertices));
}
void addPolygonRegionByName(Scene& s, const rt::Dynamic& piece) {
    // Works with the scene's currW and currH as they stand and appends to its shapeList. A caller
    // who wants a fresh shape sets the two sizes and empties the list first.
    s.addPolygonRegion(pieceOf(piece));
}
void addPolygonTerrainByName(Scene& s, const rt::Dynamic& piece) {
    s.addPolygonTerrain(pieceOf(piece));
}

}  // namespace

RT_CLASS_BEGIN(tindral::models::Scene)
    RT_FIELD(ID);
    RT_FIELD(name);
    RT_FIELD(sceneWidth);
    RT_FIELD(sceneHeight);
    RT_FIELD(tileWidth);
    RT_FIELD(tileHeight);
    RT_FIELD(gravityX);
    RT_FIELD(gravityY);
    RT_FIELD(eventID);
    // Needs accessors because the field's type is Background, which has to be turned into a
    // runtime object on reading and back on writing.
    table.accessors("colorBackground", &colorBackgroundByName, &setColorBackgroundByName);
    RT_FIELD(layers);
    RT_FIELD(actors);
    RT_FIELD(behaviorValues);
    RT_FIELD(atlases);
    RT_FIELD(retainsAtlases);
    RT_FIELD(wireframes);
    RT_FIELD(joints);
    RT_FIELD(regions);
    RT_FIELD(terrainRegions);
    RT_FIELD(animatedTiles);
    // The working state of the region readers is reachable by name too, which the addPolygon
    // methods need when called on their own.
    RT_FIELD(shapeList);
    RT_FIELD(currW);
    RT_FIELD(currH);
    RT_METHOD(load);
    RT_METHOD(unload);
    RT_METHOD(getID);
    RT_METHOD(readActors);
    // Registered under the method's own name but bound to the wrapper above, so callers pass a
    // record pointer and not a reference.
    table.method("readActorInstance", &readActorInstanceByName);
    RT_METHOD(readAllLayers);
    RT_METHOD(readAtlases);
    table.method("readColorBackground", &readColorBackgroundByName);
    RT_METHOD(readJoints);
    // Takes its record as a shared pointer already, so the member itself can be registered without
    // a wrapper.
    RT_METHOD(readJoint);
    RT_METHOD(readRegions);
    RT_METHOD(readTerrainRegions);
    table.method("readRegion", &readRegionByName);
    table.method("readTerrainRegion", &readTerrainRegionByName);
    RT_METHOD(readWireframes);
    // The wrapper stands in because the native method takes a byte vector, while callers by name
    // hold an rt::Array of integers.
    table.method("readRawLayers", &readRawLayersByName);
    table.method("readRawLayer", &readRawLayerByName);
    table.method("addPolygonRegion", &addPolygonRegionByName);
    table.method("addPolygonTerrain", &addPolygonTerrainByName);
    RT_STATIC(MAX_VERTICES);
    // Matches the constructor with ID and name; the other fields keep their defaults until they
    // are set or load fills them.
    RT_CONSTRUCTOR(rt::Int, std::string);
RT_CLASS_END()
