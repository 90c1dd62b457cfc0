// The scene's placement records: actor instances, regions, terrain regions and terrain wireframes.
#include "tindral/models/Scene.h"

#include <box2d/box2d.h>

#include <cmath>

#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/io/AttributeValues.h"
#include "tindral/io/ShapeReader.h"
#include "tindral/io/mbs/scene/MbsActorInstance.h"
#include "tindral/io/mbs/scene/physics/MbsRegion.h"
#include "tindral/io/mbs/scene/physics/MbsTerrainRegion.h"
#include "tindral/io/mbs/shape/MbsCircle.h"
#include "tindral/io/mbs/shape/MbsPoint.h"
#include "tindral/io/mbs/shape/MbsPolyRegion.h"
#include "tindral/io/mbs/shape/MbsWireframe.h"
#include "tindral/mbs/io/MbsDynamic.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/scene/ActorInstance.h"
#include "tindral/models/scene/RegionDef.h"
#include "tindral/models/scene/TerrainDef.h"
#include "tindral/models/scene/Wireframe.h"
#include "tindral/mbs/io/MbsList.h"
#include "tindral/utils/LazyIntMap.h"
#include "tindral/utils/PolyDecompBayazit.h"

namespace tindral::models {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/models/Scene", "com.tindral.models.Scene"};
namespace views = io::mbs;
using ::tindral::mbs::io::mbsAs;

// Two points (1.5,2.5) and (3.5,4.5) come out as "[(1.5,2.5),(3.5,4.5)]", and no points as "[]".
std::string pointsText(const std::vector<platform::Point>& points) {
    std::string out = "[";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i) out += ",";
        out += "(" + rt::floatToString(points[i].x) + "," + rt::floatToString(points[i].y) + ")";
    }
    return out + "]";
}

// A region's outline is a poly region or a circle; any other value has no reading.
bool hasKnownShape(views::scene::physics::MbsRegion& r) {
    const auto value = r.getShape();
    return mbsAs<views::shape::MbsPolyRegion>(value) || mbsAs<views::shape::MbsCircle>(value);
}

// Only reports the record. The caller then returns null, which is what makes the table readers
// leave the entry out.
void traceShapeless(const char* method, const char* kind, rt::Int id, const std::string& name) {
    rt::trace(HERE.at(0, method), std::string(kind) + " " + rt::intToString(id) + " (" + name +
                                      ") has no shape of a known kind; it is skipped.");
}
}  // namespace

std::shared_ptr<Scene::ActorTable> Scene::readActors(const std::shared_ptr<ActorList>& list) {
    auto table = std::make_shared<ActorTable>();
    // A missing list gives an empty table rather than null, so the caller can look things up in it
    // either way.
    if (!list) return table;
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        // getNextObject takes no index: the list keeps its own place, and i only counts how many
        // records to take. One call per pass keeps the two in step.
        auto& r = *list->getNextObject();
        // The key is the instance's elementID, not its place in the list, so a dropped record
        // leaves no gap to account for.
        if (auto instance = readActorInstance(r)) table->set(instance->elementID, instance);
    }
    return table;
}

std::shared_ptr<scene::ActorInstance> Scene::readActorInstance(views::scene::MbsActorInstance& r) {
    const rt::Int aid = r.getAid(), x = r.getX(), y = r.getY();
    rt::Float scaleX = r.getScaleX(), scaleY = r.getScaleY();
    const rt::Int layerID = r.getZ(), orderInLayer = r.getOrderInLayer();
    const rt::Int angle = rt::toInt(r.getAngle());
    const rt::Int groupID = r.getGroupID(), typeID = r.getId();
    const bool customized = r.getCustomized();
    // Snippets are read only for a customized instance. For the others values stays null, and the
    // customized flag is handed on with it.
    auto values = customized ? io::AttributeValues::readBehaviors(r.getSnippets()) : nullptr;
    // A zero in either direction resets both scales: 0 and 2.5 become 1 and 1, not 1 and 2.5.
    if (scaleX == 0 || scaleY == 0) scaleX = scaleY = 1.0;
    if (Data::get()->resources->get(typeID).isNull()) return nullptr;
    auto instance = std::make_shared<scene::ActorInstance>(aid, x, y, scaleX, scaleY, layerID, orderInLayer, angle,
                                                           groupID, typeID, values, customized);
    // The actor type's group replaces the one in the record. The record's groupID stays only when
    // the instance has no actorType.
    if (instance->actorType) instance->groupID = instance->actorType->groupID;
    return instance;
}

std::shared_ptr<Scene::RegionTable> Scene::readRegions(const std::shared_ptr<RegionList>& list) {
    auto table = std::make_shared<RegionTable>();
    if (!list) return table;
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        // readRegion refills the shared shapeList for each record, so the records have to be read
        // one after another, never nested.
        if (auto def = readRegion(*list->getNextObject())) table->set(def->ID, def);
    }
    return table;
}

std::shared_ptr<Scene::TerrainTable> Scene::readTerrainRegions(const std::shared_ptr<TerrainList>& list) {
    auto table = std::make_shared<TerrainTable>();
    if (!list) return table;
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        if (auto def = readTerrainRegion(*list->getNextObject())) table->set(def->ID, def);
    }
    return table;
}

// Leaves its result in one of two places: shapes in shapeList when decompose is true, or a
// rectangle in bounds when it is false. The other one stays empty or as it was passed in, so the
// caller must know which it asked for.
void Scene::readShape(views::scene::physics::MbsRegion& r, bool decompose, bool terrain,
                      std::shared_ptr<platform::Rectangle>& bounds) {
    // The list is a member shared by all region reads. Without the clear, the shapes of the region
    // before would be added to this one.
    shapeList.clear();
    const auto value = r.getShape();
    if (auto poly = mbsAs<views::shape::MbsPolyRegion>(value)) {
        // Set before decomposing, because addPolygon hands both to createPolygon for every piece.
        // A circle does not touch them, so they keep the values of the last poly region.
        currW = poly->getWidth();
        currH = poly->getHeight();
        if (!decompose) {
            bounds = std::make_shared<platform::Rectangle>(0, 0, currW, currH);
            return;
        }
        auto points = io::ShapeReader::readPoints(*poly->getPoints());
        // Box2D polygons must be convex, so an outline that may be concave is split first. The
        // callback runs once for each piece, and one region can therefore end up with several
        // shapes.
        utils::PolyDecompBayazit(points).decompose([&](const utils::PolyDecompBayazit& piece) {
            terrain ? addPolygonTerrain(piece) : addPolygonRegion(piece);
        });
    } else if (auto circle = mbsAs<views::shape::MbsCircle>(value)) {
        const rt::Float radius = circle->getRadius();
        if (!decompose) {
            // The box starts at 0,0 and spans the diameter: a radius of 16 gives 32 by 32.
            bounds = std::make_shared<platform::Rectangle>(0, 0, radius * 2, radius * 2);
            return;
        }
        // A radius that is zero, negative, infinite or not a number adds no shape. The definition
        // is still made, with an empty shapeList.
        if (std::isfinite(radius) && radius > 0) {
            auto shape = std::make_shared<b2CircleShape>();
            shape->m_radius = static_cast<float>(Engine::toPhysicalUnits(radius));
            shapeList.push_back(shape);
        }
    }
}

std::shared_ptr<scene::RegionDef> Scene::readRegion(views::scene::physics::MbsRegion& r) {
    const rt::Int id = r.getId();
    const std::string name = r.getName();
    const rt::Float x = r.getX(), y = r.getY();
    // Tested before readShape, so a skipped record leaves shapeList, currW and currH untouched.
    if (!hasKnownShape(r)) {
        traceShapeless("readRegion", "Region", id, name);
        return nullptr;
    }
    std::shared_ptr<platform::Rectangle> bounds;
    // With physics on, the region gets shapes and bounds stays null. With NO_PHYSICS it gets
    // bounds and an empty shape list.
    readShape(r, !Engine::NO_PHYSICS, false, bounds);
    return std::make_shared<scene::RegionDef>(shapeList, id, name, x, y, 0, bounds);
}

std::shared_ptr<scene::TerrainDef> Scene::readTerrainRegion(views::scene::physics::MbsTerrainRegion& r) {
    const rt::Int id = r.getId();
    const std::string name = r.getName();
    // The position is converted to physical units here, whereas readRegion hands its x and y on as
    // they were read.
    const rt::Float x = Engine::toPhysicalUnits(r.getX()), y = Engine::toPhysicalUnits(r.getY());
    const rt::Int groupID = r.getGroupID(), color = r.getColor();
    if (!hasKnownShape(r)) {
        traceShapeless("readTerrainRegion", "Terrain region", id, name);
        return nullptr;
    }
    std::shared_ptr<platform::Rectangle> bounds;
    // Decomposes even under NO_PHYSICS, so bounds is never filled here and is not passed to
    // TerrainDef.
    readShape(r, true, true, bounds);
    return std::make_shared<scene::TerrainDef>(shapeList, id, name, x, y, groupID, color);
}

void Scene::addPolygon(const utils::PolyDecompBayazit& piece, const char* method) {
    rt::trace(HERE.at(0, method), "THE POLY: " + pointsText(piece.points));
    rt::trace(HERE.at(0, method), rt::intToString(currW) + ", " + rt::intToString(currH));
    // Appends without clearing, so the pieces of one outline gather in shapeList. A piece for
    // which asPolygon gives null adds nothing, and the rest still count.
    if (auto shape = io::ShapeReader::asPolygon(io::ShapeReader::createPolygon("MbsPolyRegion", piece.points, currW,
                                                                               currH))) {
        shapeList.push_back(shape);
    }
}

// The region and terrain forms build the same shape; only the method name in the trace differs.
void Scene::addPolygonRegion(const utils::PolyDecompBayazit& piece) { addPolygon(piece, "addPolygonRegion"); }
void Scene::addPolygonTerrain(const utils::PolyDecompBayazit& piece) { addPolygon(piece, "addPolygonTerrain"); }

std::shared_ptr<Scene::Wireframes> Scene::readWireframes(const std::shared_ptr<WireframeList>& list) {
    auto result = std::make_shared<Wireframes>();
    if (Engine::NO_PHYSICS || !list) return result;
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        auto& w = *list->getNextObject();
        const auto position = io::ShapeReader::readPoint(*w.getPosition());
        auto chain = io::ShapeReader::asEdgeChain(
            io::ShapeReader::createPolygon("MbsWireframe", io::ShapeReader::readPoints(*w.getPoints())));
        // A wireframe without an edge chain is still pushed, with size 0 by 0 and a null chain, so
        // the result keeps one entry per record in list order.
        result->push(std::make_shared<scene::Wireframe>(position.x, position.y, chain ? chain->width : 0,
                                                        chain ? chain->height : 0, chain));
    }
    return result;
}

}  // namespace tindral::models
