/*
 * Pins the names that the class tables of Script and ActorScript report, and the order they come
 * in. The tests ask staticClass() for its fields, methods and statics and compare the answers with
 * literal lists, so no game or engine is started. Fields and the methods of Script are compared as
 * whole lists, the statics and the methods of ActorScript by their leading entries and a few
 * further rules. Adding, renaming or moving an entry in one of the compared lists means changing
 * the list here in the same step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tindral/behavior/ActorScript.h"
#include "tindral/behavior/Script.h"

namespace {

using tindral::behavior::ActorScript;
using tindral::behavior::Script;

// Every field is reached by name, the derived class's first, as the behaviour runtime reads and writes them.
TEST(ScriptTable, FieldsInDeclarationOrder) {
    // Vector equality compares length as well as content, so a field that is missing, added or
    // moved fails here. The same list serves as the base for the derived class below.
    const std::vector<std::string> script = {"wrapper", "propertyChangeListeners", "equalityPairs", "checkProperties",
                                             "nameMap", "attributeTweens",         "scriptInit"};
    EXPECT_EQ(Script::staticClass().listFields(), script);
    // The derived list is made from the base one, so a new field of Script is written once and
    // both checks follow it. Putting "actor" at the front states the rule that a class lists its
    // own fields before the inherited ones.
    auto actorScript = script;
    actorScript.insert(actorScript.begin(), "actor");
    EXPECT_EQ(ActorScript::staticClass().listFields(), actorScript);
}

TEST(ScriptTable, InstanceOperationsInDeclarationOrder) {
    // This is the complete list for Script, compared entry by entry. A new operation therefore has
    // to be entered at the place where the table holds it, and not just appended.
    const std::vector<std::string> expected = {"toInternalName",
                                               "forwardMessage",
                                               "clearListeners",
                                               "internalGetGroup",
                                               "init",
                                               "addMobileKeyboardListener",
                                               "addMobileAdListener",
                                               "addGameCenterListener",
                                               "addWhenCreatedListener",
                                               "addWhenKilledListener",
                                               "addWhenUpdatedListener",
                                               "addWhenDrawingListener",
                                               "addActorEntersRegionListener",
                                               "addActorExitsRegionListener",
                                               "addActorPositionListener",
                                               "addActorTypeGroupPositionListener",
                                               "addSwipeListener",
                                               "addMultiTouchStartListener",
                                               "addMultiTouchMoveListener",
                                               "addMultiTouchEndListener",
                                               "addKeyStateListener",
                                               "addAnyKeyPressedListener",
                                               "addAnyKeyReleasedListener",
                                               "addAnyGamepadPressedListener",
                                               "addAnyGamepadReleasedListener",
                                               "addMousePressedListener",
                                               "addMouseReleasedListener",
                                               "addMouseMovedListener",
                                               "addMouseDraggedListener",
                                               "addMouseOverActorListener",
                                               "addPropertyChangeListener",
                                               "propertyChanged",
                                               "addCollisionListener",
                                               "addSceneCollisionListener",
                                               "addWhenTypeGroupCreatedListener",
                                               "addWhenTypeGroupKilledListener",
                                               "addSoundListener",
                                               "addFocusChangeListener",
                                               "addPauseListener",
                                               "addFullscreenListener",
                                               "addGameScaleListener",
                                               "addScreenSizeListener",
                                               "disableThisBehavior",
                                               "tweenNumber",
                                               "abortTweenNumber",
                                               "pauseTweens",
                                               "unpauseTweens"};
    EXPECT_EQ(Script::staticClass().listMethods(), expected);
    const std::vector<std::string> actorScript = {"getValue", "setValue", "shout", "disableThisBehavior"};
    // Only the first four entries are compared, because they are the ones ActorScript puts in
    // front; what follows them is left open. The name disableThisBehavior also stands in the list
    // of Script, and here it has to show up among the leading entries of the derived class too.
    auto own = ActorScript::staticClass().listMethods();
    EXPECT_EQ(std::vector<std::string>(own.begin(), own.begin() + 4), actorScript);
}

TEST(ScriptTable, StaticsThenEachFamilyInOrderWithoutTheConstants) {
    const auto statics = Script::staticClass().listStatics();
    // Stops the test before the fixed positions below are read. The thirteen fields take indexes 0
    // to 12 and the first operation index 13, so a shorter list would be read past its end.
    ASSERT_GE(statics.size(), 15u);
    const std::vector<std::string> fields = {"engine",
                                             "lastCreatedActor",
                                             "lastCreatedJoint",
                                             "lastCreatedRegion",
                                             "lastCreatedTerrainRegion",
                                             "mpx",
                                             "mpy",
                                             "mrx",
                                             "mry",
                                             "dummyVec",
                                             "dummyRect",
                                             "dummyPoint",
                                             "imageApiAutoscale"};
    EXPECT_EQ(std::vector<std::string>(statics.begin(), statics.begin() + 13), fields);
    // Index 13 is the entry directly after the thirteen fields, so this proves that no further
    // field stands between them and the first operation.
    EXPECT_EQ(statics[13], "runLater");
    // The first operation of each family, in the families' order.
    std::vector<std::ptrdiff_t> at;
    for (const char* name :
         {"runLater", "getGravity", "isKeyDown", "getGameAttribute", "loadAtlas", "getFont", "saveGame", "getSound",
          "newImage", "createGrayscaleFilter", "randomInt", "gameCenterInitialize"}) {
        // The search gives the first place of a name, and its distance from the start is kept as a
        // number so that the order of the families can be tested on the numbers alone.
        auto it = std::find(statics.begin(), statics.end(), name);
        // A missing name has to end the test here: its position would equal the size of the list,
        // and for the last family that would still look sorted.
        ASSERT_NE(it, statics.end()) << name;
        at.push_back(it - statics.begin());
    }
    // The positions have to rise in the order the names are written above. Positions 13, 40, 35
    // would fail, since the third family would then start before the second. Operations inside a
    // family may change places without failing this check, as long as its first one stays where
    // the order holds.
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    // These names must not be reachable among the statics, so finding nothing is the expected
    // result for each of them.
    for (const char* constant : {"FRONT", "MIDDLE", "BACK", "CHANNELS", "BASE_64_ENCODINGS", "BASE_64_PADDING"}) {
        EXPECT_EQ(std::find(statics.begin(), statics.end(), constant), statics.end()) << constant;
    }
    // Each name once.
    auto sorted = statics;
    // adjacent_find sees only neighbours, so equal names must first be brought together. The
    // sorting is done on a copy and leaves the table's own order in statics untouched.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

}  // namespace
