/*
 * Builds a game model from a game described in code and checks what it derives: the group list,
 * the collision matrix, each group's partners, and the shapes, atlases, autotile formats,
 * attributes and scenes. The kit's description goes through open, and GameModel::get then hands
 * back the shared model. The matrix is static while the partner lists belong to the model, so the
 * two are checked separately; they can differ for the same pair. Settings that shape the model,
 * such as the physics mode, must be in place before it is built.
 */
#include <gtest/gtest.h>

#include "runtime/Trace.h"
#include "support/EngineFixture.h"
#include "support/kit/GameKit.h"
#include "tindral/Config.h"
#include "tindral/Data.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/PhysicsMode.h"

namespace tindral::test {
namespace {

using kit::GameKit;
using models::GameModel;

class GameModelTest : public EngineTest {
protected:
    // Consumes the kit, so a case has to finish describing its game before calling this.
    std::shared_ptr<GameModel> build(GameKit&& game) {
        open(std::move(game), 0);
        return GameModel::get();
    }
    // The physics mode is static and outlives the engine. Without this reset, the case that picks
    // simple physics would change the pairs of the cases after it.
    void TearDown() override {
        EngineTest::TearDown();
        Config::physicsMode = models::PhysicsMode::NORMAL_PHYSICS;
    }

    // A group in no pair has no list at all; it reads as empty here, so cases can compare plain
    // vectors.
    static std::vector<rt::Int> collidesWith(const GameModel& model, rt::Int group) {
        auto list = model.groupsCollidesWith->get(group);
        return list ? list->items() : std::vector<rt::Int>{};
    }
    static rt::Int matrixSize() { return GameModel::collisionMap ? GameModel::collisionMap->length() : 0; }
};

// The game's own groups come first in the list, followed by the reserved ones from -2 to 3.
TEST_F(GameModelTest, GroupsAndCollisionMatrixOfTheSample) {
    auto model = build(GameKit::sample());
    std::vector<std::pair<rt::Int, std::string>> groups;
    for (const auto& g : *model->groups) groups.emplace_back(g->ID, g->name);
    EXPECT_EQ(groups, (std::vector<std::pair<rt::Int, std::string>>{{4, "Enemies"},
                                                                    {5, "Shots"},
                                                                    {-2, "Regions"},
                                                                    {0, "Players"},
                                                                    {1, "Terrain"},
                                                                    {2, "Doodads"},
                                                                    {3, "Actors"}}));
    // The matrix is indexed by group ID, so its side is the highest ID plus one: 5 + 1 = 6. The
    // Regions group, with ID -2, has no row.
    ASSERT_EQ(matrixSize(), 6);
    for (rt::Int a = 0; a < 6; ++a) {
        ASSERT_EQ(GameModel::collisionMap->get(a)->length(), 6);
        for (rt::Int b = 0; b < 6; ++b) {
            // The sample names the pairs (0, 4), (4, 5) and (1, 4); each must also hold with its
            // sides exchanged, and no other cell may be set.
            const bool named = (a == 0 && b == 4) || (a == 4 && b == 5) || (a == 1 && b == 4);
            const bool reverse = (b == 0 && a == 4) || (b == 4 && a == 5) || (b == 1 && a == 4);
            EXPECT_EQ(GameModel::collides(a, b), named || reverse) << a << "," << b;
        }
    }
    // IDs without a row, negative or past the end, read as not colliding instead of failing.
    EXPECT_FALSE(GameModel::collides(-2, 0));
    EXPECT_FALSE(GameModel::collides(9, 9));
    // Partners are listed in the order of the pairs, whichever side the group is on: 0 from (0,
    // 4), 5 from (4, 5), 1 from (1, 4).
    EXPECT_EQ(collidesWith(*model, 4), (std::vector<rt::Int>{0, 5, 1}));
    EXPECT_EQ(collidesWith(*model, 0), (std::vector<rt::Int>{4}));
    ASSERT_EQ(model->collisionGroups->length(), 3);
    EXPECT_EQ(model->collisionGroups->get(1)->group1, 4);
    EXPECT_EQ(model->collisionGroups->get(1)->group2, 5);
}

TEST_F(GameModelTest, WithoutGroupsOnlyTheReservedOnes) {
    auto model = build(GameKit());
    EXPECT_EQ(model->groups->length(), 5);
    // The highest reserved ID is 3, which gives four rows even for an empty game.
    ASSERT_EQ(matrixSize(), 4);
    for (rt::Int a = 0; a < 4; ++a) {
        for (rt::Int b = 0; b < 4; ++b) EXPECT_FALSE(GameModel::collides(a, b));
    }
    EXPECT_EQ(model->groupsCollidesWith->count(), 0);
    EXPECT_EQ(model->shapes->count(), 0);
    EXPECT_EQ(model->atlases->count(), 0);
    EXPECT_EQ(model->gameAttributes->count(), 0);
}

TEST_F(GameModelTest, APairOfAGroupWithItself) {
    GameKit game;
    game.game.groups = {{.id = 4, .name = "Enemies"}};
    game.game.collisionPairs = {{4, 4}};
    auto model = build(std::move(game));
    EXPECT_TRUE(GameModel::collides(4, 4));
    // Each side of a pair adds the other to its list, so a group paired with itself appears there
    // twice.
    EXPECT_EQ(collidesWith(*model, 4), (std::vector<rt::Int>{4, 4}));
}

TEST_F(GameModelTest, SimplePhysicsPairsEveryGroupWithTheRegions) {
    // Must precede build, because the pairs are made while the model is built.
    Config::physicsMode = models::PhysicsMode::SIMPLE_PHYSICS;
    GameKit game;
    game.game.groups = {{.id = 4, .name = "A"}, {.id = 5, .name = "B"}};
    auto model = build(std::move(game));
    std::vector<std::pair<rt::Int, rt::Int>> pairs;
    for (const auto& p : *model->collisionGroups) pairs.emplace_back(p->group1, p->group2);
    EXPECT_EQ(pairs, (std::vector<std::pair<rt::Int, rt::Int>>{
                         {4, -2}, {5, -2}, {-2, -2}, {0, -2}, {1, -2}, {2, -2}, {3, -2}}));
    // The pairs leave no mark in the matrix, since the regions' ID of -2 cannot index it. They
    // show only in the pair list and the partner lists.
    for (rt::Int a = 0; a < matrixSize(); ++a) {
        for (rt::Int b = 0; b < matrixSize(); ++b) EXPECT_FALSE(GameModel::collides(a, b));
    }
    // The pair (-2, -2) accounts for the two entries of -2 in the middle.
    EXPECT_EQ(collidesWith(*model, -2), (std::vector<rt::Int>{4, 5, -2, -2, 0, 1, 2, 3}));
}

TEST_F(GameModelTest, PairsBeyondTheGroupsGrowTheMatrixOrAreSkipped) {
    rt::TraceCapture traces;
    GameKit game;
    game.game.groups = {{.id = 4, .name = "Enemies"}};
    // The pair (4, 9) widens the matrix to 9 + 1 = 10 although no group 9 exists. A negative ID
    // has no row and 2000000000 would need a huge matrix, so those two pairs are traced and left
    // out of it. The last pair shows that the ones after a skipped pair are still entered.
    game.game.collisionPairs = {{4, 9}, {-7, 4}, {2, 2000000000}, {0, 1}};
    auto model = build(std::move(game));
    ASSERT_EQ(matrixSize(), 10);
    EXPECT_TRUE(GameModel::collides(4, 9));
    EXPECT_TRUE(GameModel::collides(9, 4));
    EXPECT_TRUE(GameModel::collides(0, 1));
    EXPECT_FALSE(GameModel::collides(2, 2));
    // Every pair still lists its partners.
    EXPECT_EQ(collidesWith(*model, 4), (std::vector<rt::Int>{9, -7}));
    EXPECT_EQ(collidesWith(*model, 2000000000), (std::vector<rt::Int>{2}));
    ASSERT_EQ(traces.lines().size(), 2u);
    EXPECT_NE(traces.lines()[0].find("(-7, 4)"), std::string::npos);
    EXPECT_NE(traces.lines()[1].find("(2, 2000000000)"), std::string::npos);
}

TEST_F(GameModelTest, AtlasesShapesFormatsAttributesAndScenes) {
    GameKit game = GameKit::sample();
    game.game.shapes.push_back({.id = 1, .points = {{10, 20}, {30, 20}, {30, 40}}});
    game.game.shapes.push_back({.id = 2, .points = {{0, 0}, {0, 10}, {10, 10}, {10, 0}}});  // other winding
    // The three points lie on one line, so no polygon can be made: the shape stays out of the map
    // and leaves one trace.
    game.game.shapes.push_back({.id = 3, .points = {{0, 0}, {5, 5}, {10, 10}}});            // no area
    game.sceneList.push_back({.id = 0, .name = "Replaced"});
    game.scene(3, "Menu");
    rt::TraceCapture traces;
    auto model = build(std::move(game));

    auto common = model->atlases->get(0);
    ASSERT_TRUE(common);
    EXPECT_EQ(common->name, "Common");
    EXPECT_TRUE(common->allScenes);
    EXPECT_TRUE(common->active);
    EXPECT_EQ(common->members->items(), (std::vector<rt::Int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(model->atlases->get(1)->active);

    auto triangle = model->shapes->get(1);
    ASSERT_TRUE(triangle);
    ASSERT_EQ(triangle->m_count, 3);
    bool found = false;
    // The vertex is searched for at every index, so the check does not depend on which point the
    // polygon starts with.
    for (int i = 0; i < triangle->m_count; ++i) {
        found = found || (std::abs(triangle->m_vertices[i].x - 31.0f) < 1e-4f &&
                          std::abs(triangle->m_vertices[i].y - 62.0f) < 1e-4f);
    }
    EXPECT_TRUE(found) << "the point (10, 20) becomes the vertex (31, 62)";
    ASSERT_TRUE(model->shapes->get(2));
    EXPECT_EQ(model->shapes->get(2)->m_count, 4);
    EXPECT_EQ(model->shapes->get(3), nullptr);
    ASSERT_EQ(traces.lines().size(), 1u);
    EXPECT_NE(traces.lines()[0].find("Tile collision shape 3 skipped"), std::string::npos);

    auto format = model->autotileFormats->get(0);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->name, "Basic");
    // The 256 possible flags share two corner layouts: animIndex turns a flag into a layout's
    // index, and animCorners holds the layout. Flag 0 leads to layout 0 and flag 255 to layout 1.
    EXPECT_EQ(format->autotileArrayLength, 2);
    EXPECT_EQ(format->animIndex->get(0), 0);
    EXPECT_EQ(format->animIndex->get(255), 1);
    EXPECT_EQ(format->defaultAnimationIndex, 1);
    auto lone = format->animCorners->get(1);
    ASSERT_TRUE(lone);
    EXPECT_EQ(lone->tl.x, 2);
    EXPECT_EQ(lone->br.y, 3);

    EXPECT_EQ(model->gameAttributes->get("Best"), rt::Dynamic(1200));
    EXPECT_EQ(model->gameAttributes->get("Player"), rt::Dynamic("Ember"));
    EXPECT_EQ(model->gameAttributes->get("Volumes").as<rt::DynamicArray>()->join(","), "0.5,1");
    EXPECT_EQ(model->gameAttributes->get("Options").as<rt::StringMap<rt::Dynamic>>()->get("music"), rt::Dynamic(true));

    // The game file is read once; the scene list when the engine asks.
    EXPECT_EQ(Data::get()->gameMbs, nullptr);
    EXPECT_EQ(model->scenes->count(), 0);
    // Scenes stay empty until this call, which also lets go of the scene list's data. Only one
    // scene remains for ID 0, under the name pushed above.
    model->loadScenes();
    EXPECT_EQ(Data::get()->sceneListMbs, nullptr);
    ASSERT_EQ(model->scenes->count(), 3);  // with the sample's showcase scene
    EXPECT_EQ(model->scenes->get(kit::GameKit::SHOWCASE_SCENE)->name, "Showcase");
    EXPECT_EQ(model->scenes->get(0)->name, "Replaced");
    EXPECT_EQ(model->scenes->get(3)->name, "Menu");
    EXPECT_EQ(model->scenes->get(3)->ID, 3);

    EXPECT_EQ(GameModel::get(), model);
    // Clears the static pointers only; the local model keeps its object alive.
    GameModel::resetStatics();
    EXPECT_EQ(GameModel::instance, nullptr);
    EXPECT_EQ(GameModel::collisionMap, nullptr);
}

TEST_F(GameModelTest, AutotileFlagsWithoutCorners) {
    GameKit game;
    game.game.autotileFormats = {
        {.id = 2, .name = "Odd", .corners = {{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}}, .flags = {0, -1, 5}}};
    auto model = build(std::move(game));
    auto format = model->autotileFormats->get(2);
    ASSERT_TRUE(format);
    // Flag 0 has the one corners object; the others (negative, past the end, and the missing 3 to 255) none.
    EXPECT_EQ(format->autotileArrayLength, 2);
    EXPECT_TRUE(format->animCorners->get(format->animIndex->get(0)));
    // Flags without corners share one index whose entry is null, so a lookup stays in range but
    // its result has to be tested before use.
    EXPECT_FALSE(format->animCorners->get(format->animIndex->get(1)));
    EXPECT_EQ(format->animIndex->get(1), format->animIndex->get(255));
}

}  // namespace
}  // namespace tindral::test
