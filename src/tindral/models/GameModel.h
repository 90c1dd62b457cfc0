#pragma once

#include <memory>

#include <box2d/box2d.h>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "tindral/models/Atlas.h"
#include "tindral/models/CollisionGroupDef.h"
#include "tindral/models/GroupDef.h"
#include "tindral/models/Scene.h"
#include "tindral/models/scene/AutotileFormat.h"

namespace tindral::io::mbs::game {
class MbsGame;
}

namespace tindral::models {

// The game-wide model built once from the game file and the scene list: groups and the collision matrix, tile
// collision shapes, atlases, autotile formats, the initial game attributes and the scenes.
class GameModel : public rt::Object {
public:
    RT_CLASS()

    using BoolRow = rt::Array<bool>;
    using CollisionMap = rt::Array<std::shared_ptr<BoolRow>>;

    static constexpr rt::Int INHERIT_ID = -1000;
    static constexpr rt::Int REGION_ID = -2;
    static constexpr rt::Int PLAYER_ID = 0;
    static constexpr rt::Int TERRAIN_ID = 1;
    static constexpr rt::Int DOODAD_ID = 2;
    static constexpr rt::Int ACTOR_ID = 3;

    // Group IDs above this get no row of the collision matrix (a damaged file could ask for billions).
    static constexpr rt::Int MAX_MATRIX_GROUP_ID = 1023;

    static std::shared_ptr<GameModel> instance;
    // Row by one group ID, column by the other; square, symmetric, and grown to fit every pair of the data.
    static std::shared_ptr<CollisionMap> collisionMap;

    // Builds the model from the registry's game file on the first call.
    static std::shared_ptr<GameModel> get();
    static void resetStatics();

    // The matrix entry for two groups; false for IDs outside the matrix.
    static bool collides(rt::Int group1, rt::Int group2);

    // Reads the scene list file and lets the registry drop it.
    void loadScenes();

    std::shared_ptr<rt::IntMap<std::shared_ptr<b2PolygonShape>>> readShapes(io::mbs::game::MbsGame& game);
    std::shared_ptr<rt::IntMap<std::shared_ptr<Atlas>>> readAtlases(io::mbs::game::MbsGame& game);
    std::shared_ptr<rt::IntMap<std::shared_ptr<scene::AutotileFormat>>> readAutotileFormats(
        io::mbs::game::MbsGame& game);
    std::shared_ptr<rt::Array<std::shared_ptr<GroupDef>>> readGroups(io::mbs::game::MbsGame& game);
    std::shared_ptr<rt::Array<std::shared_ptr<CollisionGroupDef>>> readCollisionGroups(io::mbs::game::MbsGame& game);
    static std::shared_ptr<rt::StringMap<rt::Dynamic>> readGameAttributes(io::mbs::game::MbsGame& game);

    std::shared_ptr<rt::Array<std::shared_ptr<GroupDef>>> groups;
    std::shared_ptr<rt::IntMap<std::shared_ptr<rt::Array<rt::Int>>>> groupsCollidesWith;
    std::shared_ptr<rt::Array<std::shared_ptr<CollisionGroupDef>>> collisionGroups;
    std::shared_ptr<rt::StringMap<rt::Dynamic>> gameAttributes;
    // Tile collision shapes in physics units, made for a 32-pixel tile.
    std::shared_ptr<rt::IntMap<std::shared_ptr<b2PolygonShape>>> shapes;
    std::shared_ptr<rt::IntMap<std::shared_ptr<Atlas>>> atlases;
    std::shared_ptr<rt::IntMap<std::shared_ptr<Scene>>> scenes;
    std::shared_ptr<rt::IntMap<std::shared_ptr<scene::AutotileFormat>>> autotileFormats;

    GameModel();

private:
    void buildCollisionMatrix();
    static void appendReservedGroups(rt::Array<std::shared_ptr<GroupDef>>& groups);
};

}  // namespace tindral::models
