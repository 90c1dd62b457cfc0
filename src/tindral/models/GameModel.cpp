/*
 * Turns the parsed game file into the lookup tables the game works with, and answers whether two
 * groups collide. The first get() runs the constructor, which reads the record lists, derives the
 * collision matrix from groups and pairs, and then releases the file from the Data registry.
 * Scenes come from a second file and stay empty until loadScenes is called. The matrix is a static
 * beside the instance, so collides works without going through get(), but gives false until a
 * model has been built.
 */
#include "tindral/models/GameModel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/ClassBuilder.h"
#include "runtime/Trace.h"
#include "tindral/Config.h"
#include "tindral/Data.h"
#include "tindral/io/AttributeValues.h"
#include "tindral/io/ShapeReader.h"
#include "tindral/io/mbs/game/MbsGame.h"
#include "tindral/io/mbs/scene/MbsSceneHeader.h"
#include "tindral/mbs/io/MbsList.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/physics/PolygonCheck.h"

namespace tindral::models {

namespace {

using io::mbs::game::MbsGame;
using ::tindral::mbs::io::mbsAs;
using ::tindral::mbs::io::MbsList;

// The game data's factor from tile shape points to the vertices of their polygons.
constexpr double TILE_SHAPE_FACTOR = 3.1;

// The engine runs in simple physics: set from the settings when the engine starts.
bool noPhysics() {
    // Read while the matrix is being built, so a later change of the mode does not alter an
    // existing matrix.
    return Config::physicsMode == PhysicsMode::SIMPLE_PHYSICS;
}

}  // namespace

std::shared_ptr<GameModel> GameModel::instance;
std::shared_ptr<GameModel::CollisionMap> GameModel::collisionMap;

std::shared_ptr<GameModel> GameModel::get() {
    // instance is assigned only after the constructor returns, so nothing the constructor calls
    // may call get(): it would find null and start building a second model.
    if (!instance) instance = std::make_shared<GameModel>();
    return instance;
}

// The constructor has already released the game file, so the next get() yields an empty model
// unless the registry has been given the file again.
void GameModel::resetStatics() {
    instance = nullptr;
    collisionMap = nullptr;
}

bool GameModel::collides(rt::Int group1, rt::Int group2) {
    if (!collisionMap) return false;
    auto row = collisionMap->get(group1);
    // A group ID without a row gives null here, which counts as no collision. The region group,
    // with its negative ID, is such a case.
    return row && row->get(group2);
}

GameModel::GameModel() {
    // Every collection exists before anything is read, so the path without a game record still
    // leaves no null tables behind.
    groups = std::make_shared<rt::Array<std::shared_ptr<GroupDef>>>();
    groupsCollidesWith = std::make_shared<rt::IntMap<std::shared_ptr<rt::Array<rt::Int>>>>();
    collisionGroups = std::make_shared<rt::Array<std::shared_ptr<CollisionGroupDef>>>();
    gameAttributes = std::make_shared<rt::StringMap<rt::Dynamic>>();
    shapes = std::make_shared<rt::IntMap<std::shared_ptr<b2PolygonShape>>>();
    atlases = std::make_shared<rt::IntMap<std::shared_ptr<Atlas>>>();
    scenes = std::make_shared<rt::IntMap<std::shared_ptr<Scene>>>();
    autotileFormats = std::make_shared<rt::IntMap<std::shared_ptr<scene::AutotileFormat>>>();

    auto data = Data::get();
    auto game = data->gameMbs ? mbsAs<MbsGame>(data->gameMbs->getRoot()) : nullptr;
    if (!game) {
        RT_TRACE("The game file holds no game record; the game model is empty.");
        // The matrix needs the reserved groups even without data; with them it covers at least IDs
        // 0 to 3.
        appendReservedGroups(*groups);
    } else {
        shapes = readShapes(*game);
        atlases = readAtlases(*game);
        autotileFormats = readAutotileFormats(*game);
        groups = readGroups(*game);
        collisionGroups = readCollisionGroups(*game);
    }
    // Needs groups and collisionGroups in their final form, since its size and its entries are
    // taken from them.
    buildCollisionMatrix();
    if (game) {
        // A null result keeps the empty map made above, so gameAttributes is never null after
        // construction.
        if (auto attributes = readGameAttributes(*game)) gameAttributes = attributes;
    }
    data->gameMbs = nullptr;
}

// Works in passes: find the largest usable ID, add the region pairs in simple physics, widen for
// IDs named only in pairs, allocate the square, then fill it. The allocation has to come after the
// widening, because the fill writes straight to row a and column b. With groups 0 to 3 and a pair
// (1, 5), largest becomes 5 and the matrix is 6 by 6.
void GameModel::buildCollisionMatrix() {
    const bool simple = noPhysics();
    // Both ends are inclusive, so the matrix is at most 1024 by 1024, and negative IDs such as
    // REGION_ID have no place in it.
    auto inMatrix = [](rt::Int id) { return id >= 0 && id <= MAX_MATRIX_GROUP_ID; };

    rt::Int largest = 0;
    for (const auto& group : *groups) {
        if (group->ID > MAX_MATRIX_GROUP_ID) {
            RT_TRACE("Group " + std::to_string(group->ID) +
                     " is beyond the collision matrix; it collides with nothing.");
            continue;
        }
        // Starting from 0, negative IDs never lower the maximum.
        largest = std::max(largest, group->ID);
    }
    if (simple) {
        for (const auto& group : *groups) {
            // In simple physics each group, the region group included, is paired with regions. The
            // pairs join those from the file in collisionGroups, so readers of that list see them
            // too.
            collisionGroups->push(std::make_shared<CollisionGroupDef>(group->ID, REGION_ID));
        }
    }
    // A pair naming a group beyond the data's groups grows the matrix to hold it.
    for (const auto& pair : *collisionGroups) {
        if (inMatrix(pair->group1) && inMatrix(pair->group2)) {
            largest = std::max({largest, pair->group1, pair->group2});
        }
    }
    collisionMap = std::make_shared<CollisionMap>();
    for (rt::Int r = 0; r <= largest; ++r) {
        auto row = std::make_shared<BoolRow>();
        row->resize(largest + 1);
        collisionMap->push(std::move(row));
    }

    for (const auto& pair : *collisionGroups) {
        const rt::Int a = pair->group1, b = pair->group2;
        // The neighbour lists are maps keyed by ID, not arrays, so they can also hold the negative
        // and oversized IDs that the matrix leaves out.
        if (!groupsCollidesWith->exists(a)) groupsCollidesWith->set(a, std::make_shared<rt::Array<rt::Int>>());
        if (!groupsCollidesWith->exists(b)) groupsCollidesWith->set(b, std::make_shared<rt::Array<rt::Int>>());
        // The region pairs added above all have a negative member; this test keeps them from each
        // being traced as outside the matrix.
        if (!(simple && (a < 0 || b < 0))) {
            if (inMatrix(a) && inMatrix(b)) {
                // Both directions are set so that collides gives the same answer whichever group
                // is named first.
                collisionMap->get(a)->set(b, true);
                collisionMap->get(b)->set(a, true);
            } else {
                RT_TRACE("Collision pair (" + std::to_string(a) + ", " + std::to_string(b) +
                         ") names a group outside the collision matrix; skipped.");
            }
        }
        // Done for skipped pairs as well. Nothing is filtered, so repeated pairs repeat their
        // entries, and a pair such as (3, 3) puts 3 into its own list twice.
        groupsCollidesWith->get(a)->push(b);
        groupsCollidesWith->get(b)->push(a);
    }
}

// A shape that fails the polygon check gets no entry, so a lookup by its ID finds nothing; of two
// shapes with the same ID the later one stays.
std::shared_ptr<rt::IntMap<std::shared_ptr<b2PolygonShape>>> GameModel::readShapes(MbsGame& game) {
    auto out = std::make_shared<rt::IntMap<std::shared_ptr<b2PolygonShape>>>();
    const auto& list = game.getShapes();
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        auto& record = *list->getNextObject();
        std::vector<b2Vec2> vertices;
        const auto& points = record.getPoints();
        for (rt::Int k = 0, m = points->length(); k < m; ++k) {
            auto& point = *points->getNextObject();
            // The product is formed in double and narrowed once: a point (10, 20) becomes the
            // vertex (31, 62).
            vertices.emplace_back(static_cast<float>(point.getX() * TILE_SHAPE_FACTOR),
                                  static_cast<float>(point.getY() * TILE_SHAPE_FACTOR));
        }
        // May reorder the vertices, so it runs before the check and the build, which then both see
        // the same final list.
        io::ShapeReader::EnsureCorrectVertexDirection(vertices);
        const rt::Int id = record.getId();
        if (auto problem = physics::PolygonCheck::problem(vertices)) {
            RT_TRACE("Tile collision shape " + std::to_string(id) + " skipped: " + *problem + ".");
            continue;
        }
        out->set(id, physics::PolygonCheck::make(vertices));
    }
    return out;
}

std::shared_ptr<rt::IntMap<std::shared_ptr<Atlas>>> GameModel::readAtlases(MbsGame& game) {
    auto out = std::make_shared<rt::IntMap<std::shared_ptr<Atlas>>>();
    const auto& list = game.getAtlases();
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        auto& record = *list->getNextObject();
        const rt::Int id = record.getId();
        std::string name = record.getName();
        const bool allScenes = record.getAllScenes();
        auto members = std::make_shared<rt::Array<rt::Int>>();
        const auto& ids = record.getMembers();
        // readInt moves through the list by itself, so it has to be called exactly once per
        // member.
        for (rt::Int k = 0, m = ids->length(); k < m; ++k) members->push(ids->readInt());
        out->set(id, std::make_shared<Atlas>(id, std::move(name), allScenes, std::move(members)));
    }
    return out;
}

std::shared_ptr<rt::IntMap<std::shared_ptr<scene::AutotileFormat>>> GameModel::readAutotileFormats(MbsGame& game) {
    auto out = std::make_shared<rt::IntMap<std::shared_ptr<scene::AutotileFormat>>>();
    const auto& list = game.getAutotileFormats();
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        auto& record = *list->getNextObject();
        std::string name = record.getName();
        const rt::Int id = record.getId();
        const rt::Int across = record.getAcross();
        const rt::Int down = record.getDown();
        // All corners are collected first because the flags below refer to them by position.
        std::vector<std::shared_ptr<scene::Corners>> corners;
        const auto& cornerList = record.getCorners();
        for (rt::Int k = 0, m = cornerList->length(); k < m; ++k) {
            auto& c = *cornerList->getNextObject();
            auto point = [](const auto& view) { return scene::Corners::Point{view->getX(), view->getY()}; };
            corners.push_back(std::make_shared<scene::Corners>(point(c.getTopLeft()), point(c.getTopRight()),
                                                               point(c.getBottomLeft()), point(c.getBottomRight())));
        }
        // A flag naming no corners (negative or past the end) has none.
        auto byFlags = std::make_shared<scene::AutotileFormat::CornersArray>();
        const auto& flags = record.getFlags();
        for (rt::Int k = 0, m = flags->length(); k < m; ++k) {
            const rt::Int index = flags->readInt();
            // The sign is tested before the cast, since a negative index would turn into a huge
            // unsigned one. With three corners, the flags 0, 2, 3, -1 give the first, the third,
            // null and null. Flags with the same index share one Corners object.
            byFlags->push(index >= 0 && static_cast<std::size_t>(index) < corners.size()
                              ? corners[static_cast<std::size_t>(index)]
                              : nullptr);
        }
        out->set(id, std::make_shared<scene::AutotileFormat>(std::move(name), id, across, down, byFlags));
    }
    return out;
}

std::shared_ptr<rt::Array<std::shared_ptr<GroupDef>>> GameModel::readGroups(MbsGame& game) {
    auto out = std::make_shared<rt::Array<std::shared_ptr<GroupDef>>>();
    const auto& list = game.getGroups();
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        auto& record = *list->getNextObject();
        out->push(std::make_shared<GroupDef>(record.getId(), record.getName()));
    }
    // The reserved groups follow the file's own, so a position in this array is not a group ID.
    appendReservedGroups(*out);
    return out;
}

void GameModel::appendReservedGroups(rt::Array<std::shared_ptr<GroupDef>>& out) {
    out.push(std::make_shared<GroupDef>(REGION_ID, "Regions"));
    out.push(std::make_shared<GroupDef>(PLAYER_ID, "Players"));
    out.push(std::make_shared<GroupDef>(TERRAIN_ID, "Terrain"));
    out.push(std::make_shared<GroupDef>(DOODAD_ID, "Doodads"));
    out.push(std::make_shared<GroupDef>(ACTOR_ID, "Actors"));
}

std::shared_ptr<rt::Array<std::shared_ptr<CollisionGroupDef>>> GameModel::readCollisionGroups(MbsGame& game) {
    auto out = std::make_shared<rt::Array<std::shared_ptr<CollisionGroupDef>>>();
    const auto& list = game.getCgroups();
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        auto& record = *list->getNextObject();
        // Taken into a local so that group1 is read before group2; C++ leaves the order of call
        // arguments open.
        const rt::Int group1 = record.getGroup1();
        out->push(std::make_shared<CollisionGroupDef>(group1, record.getGroup2()));
    }
    return out;
}

std::shared_ptr<rt::StringMap<rt::Dynamic>> GameModel::readGameAttributes(MbsGame& game) {
    return io::AttributeValues::readMap(game.getGameAttributes());
}

// Without a pending list file the present scenes stay untouched, so a second call does nothing.
// Once there is a file the old map is replaced, and a root of the wrong kind leaves it empty.
void GameModel::loadScenes() {
    auto data = Data::get();
    if (!data->sceneListMbs) return;
    scenes = std::make_shared<rt::IntMap<std::shared_ptr<Scene>>>();
    auto list = mbsAs<MbsList>(data->sceneListMbs->getRoot());
    // The static cast below is unchecked, so the list's record type has to be compared first.
    if (list && list->type == io::mbs::scene::MbsSceneHeader::recordType()) {
        for (rt::Int i = 0, n = list->length(); i < n; ++i) {
            auto header = std::static_pointer_cast<io::mbs::scene::MbsSceneHeader>(list->getNextObject());
            const rt::Int id = header->getId();
            scenes->set(id, std::make_shared<Scene>(id, header->getName()));
        }
    }
    data->sceneListMbs = nullptr;
}

}  // namespace tindral::models

// Members are exposed here by name, one by one; shapes and the read methods are not among them.
RT_CLASS_BEGIN(tindral::models::GameModel)
    RT_FIELD(groups);
    RT_FIELD(groupsCollidesWith);
    RT_FIELD(collisionGroups);
    RT_FIELD(gameAttributes);
    RT_FIELD(atlases);
    RT_FIELD(scenes);
    RT_FIELD(autotileFormats);
    RT_METHOD(loadScenes);
    RT_STATIC(instance);
    RT_STATIC(collisionMap);
    RT_STATIC_METHOD(get);
    RT_STATIC_METHOD(resetStatics);
    RT_STATIC_METHOD(collides);
RT_CLASS_END()
