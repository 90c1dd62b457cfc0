/*
 * Checks the engine's state through two routes, the C++ members and the runtime class table that
 * reads and writes them by name. The first tests compare the table with the field list and write
 * instance fields through it; the next changes statics both ways and then resets them. Those tests
 * share process-wide statics, so the fixture resets them after each one. The last test uses a
 * running game to see how game attributes return to the model's defaults.
 */
#include <gtest/gtest.h>

#include "runtime/ClassRegistry.h"
#include "runtime/Record.h"
#include "support/EngineFixture.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/Scene.h"

namespace tindral::test {
namespace {

class EngineState : public ::testing::Test {
protected:
    // Runs after a failed assertion too, but restores only what resetStatics covers; a test that
    // changes a static the reset keeps must put it back itself.
    void TearDown() override { Engine::resetStatics(); }
    const rt::Class& cls() { return Engine::staticClass(); }
};

TEST_F(EngineState, ListsItsFieldsInDeclarationOrder) {
    auto fields = cls().listFields();
    ASSERT_EQ(fields.size(), 95u);
    EXPECT_EQ(fields.front(), "zoomMultiplier");
    EXPECT_EQ(fields[28], "g");
    EXPECT_EQ(fields[31], "allActors");
    EXPECT_EQ(fields[61], "whenKeyPressedListeners");
    EXPECT_EQ(fields.back(), "stats");
    EXPECT_EQ(rt::ClassRegistry::find("com.tindral.Engine"), &cls());
    // The declarations and the rows come from one list: the table lists every field of it, in its order.
    std::vector<std::string> listed;
// Turns each row into its name as a string; the variadic tail swallows whatever else a row
// carries.
#define LISTED(type, name, ...) listed.push_back(#name);
    TINDRAL_ENGINE_FIELDS(LISTED)
#undef LISTED
    EXPECT_EQ(fields, listed);
}

TEST_F(EngineState, FieldsAndOperationsByName) {
    auto engine = std::make_shared<Engine>();
    // An object field stores null for a value of another class.
    EXPECT_TRUE(cls().setField(*engine, "scene", rt::Dynamic(std::make_shared<models::Scene>(3, "S"))));
    EXPECT_EQ(engine->scene->ID, 3);
    // The write still reports success although the record is not a Scene, so the return value does
    // not tell whether the object was stored.
    EXPECT_TRUE(cls().setField(*engine, "scene", rt::Dynamic(rt::Record::make())));
    EXPECT_EQ(engine->scene, nullptr);
    // Numbers convert, flags by truth.
    cls().setField(*engine, "shakeTimer", rt::Dynamic(2.9));
    // The fraction is dropped, not rounded: 2.9 becomes 2.
    EXPECT_EQ(engine->shakeTimer, 2);
    cls().setField(*engine, "isShaking", rt::Dynamic(2));
    EXPECT_TRUE(engine->isShaking);
    cls().setField(*engine, "physicalWidth", rt::Dynamic(7));
    // An operation read by name is bound to the instance.
    auto width = cls().getField(*engine, "getPhysicalWidth").function();
    EXPECT_EQ(width().toFloat(), 7);
}

TEST_F(EngineState, StaticsStartResetAndStayByName) {
    EXPECT_EQ(Engine::INTERNAL_SHIFT, "iSHIFT");
    EXPECT_EQ(Engine::INTERNAL_CTRL, "iCTRL");
    EXPECT_EQ(Engine::INTERNAL_COMMAND, "iCOMMAND");
    EXPECT_FALSE(cls().hasStatic("INTERNAL_SHIFT"));
    EXPECT_FALSE(cls().hasStatic("DOODAD"));

    // At the starting scale of 10 pixels per unit, 25 / 10 = 2.5.
    EXPECT_DOUBLE_EQ(Engine::toPhysicalUnits(25), 2.5);
    EXPECT_DOUBLE_EQ(Engine::toPixelUnits(2.5), 25);
    b2Vec2 v(30, -10);
    // The vector is converted in place and returned by reference, so the caller's pixel values are
    // gone afterwards.
    b2Vec2& same = Engine::vToPhysicalUnits(v);
    EXPECT_EQ(&same, &v);
    EXPECT_FLOAT_EQ(v.x, 3);
    EXPECT_FLOAT_EQ(v.y, -1);
    cls().setStatic("physicsScale", rt::Dynamic(20));
    EXPECT_DOUBLE_EQ(Engine::toPixelUnits(1), 20);

    Engine::engine = std::make_shared<Engine>();
    Engine::SCALE = 4;
    Engine::IMG_BASE = "4x";
    Engine::STEP_SIZE = 5;
    Engine::limitCameraToScene = false;
    Engine::inFocus = false;
    Engine::isIPhoneX = true;
    auto events = Engine::events;
    Engine::resetStatics();
    EXPECT_EQ(Engine::engine, nullptr);
    EXPECT_EQ(Engine::SCALE, 1);
    EXPECT_EQ(Engine::IMG_BASE, "");
    EXPECT_EQ(Engine::STEP_SIZE, 10);
    // Was 20, set by name above.
    EXPECT_EQ(Engine::physicsScale, 10);
    EXPECT_EQ(cls().getStatic("ngID").toString(), "");
    EXPECT_NE(Engine::events, events);
    // Kept by the reset.
    EXPECT_FALSE(Engine::limitCameraToScene);
    EXPECT_FALSE(Engine::inFocus);
    EXPECT_TRUE(Engine::isIPhoneX);
    // The reset leaves these three alone, so they are put back by hand for later tests in the same
    // process.
    Engine::limitCameraToScene = true;
    Engine::inFocus = true;
    Engine::isIPhoneX = false;
}

TEST_F(RunningGame, GameAttributesStartFromTheGameData) {
    // The kit's game has no attributes of its own: give the model some.
    auto model = models::GameModel::get();
    auto list = rt::Array<rt::Dynamic>::of({1, 2});
    model->gameAttributes->set("Score", 10);
    model->gameAttributes->set("Volumes", rt::Dynamic(list));
    auto& e = engine();
    EXPECT_TRUE(e.getGameAttribute("Never set").isNull());
    e.setGameAttribute("Score", 99);
    // The model has no such name, so restoring overwrites Score (99 back to 10) and leaves this at
    // 5.
    e.setGameAttribute("Scripted", 5);
    e.restoreGameAttributes();
    EXPECT_EQ(e.getGameAttribute("Score").toInt(), 10);
    EXPECT_EQ(e.getGameAttribute("Scripted").toInt(), 5);
    // The running value and the default are the same list.
    EXPECT_EQ(e.getGameAttribute("Volumes").as<rt::Array<rt::Dynamic>>(), list);
}

}  // namespace
}  // namespace tindral::test
