/*
 * Checks that the class lists and the registry agree in both directions: listed classes are found
 * by dotted name after registerAll, and registered names under the three package prefixes are on a
 * list.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "generated/EngineClassHeaders.h"
#include "generated/ScriptClassHeaders.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Text.h"
#include "scripts/RegisterAll.h"
#include "scripts/ScriptClasses.def"
#include "tindral/EngineClasses.def"
#include "tindral/ZorvGestureAgent.h"
#include "tindral/ZorvGestureEvent.h"
#include "tindral/io/mbs/GameViews.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/utils/ColorDeficiencyTypes.h"
#include "tindral/utils/motion/EasingClasses.h"

namespace {

// Each listed class by the name its own table registers it under.
#define NAME(Cls) Cls::staticClass().name(),
// The list macro applies NAME to its classes in turn, and the comma that ends NAME turns the
// expansion into initialiser elements.
const std::vector<std::string> ENGINE_CLASSES = {TINDRAL_ENGINE_CLASSES(NAME)};
const std::vector<std::string> SCRIPT_CLASSES = {TINDRAL_SCRIPT_CLASSES(NAME)};
#undef NAME

TEST(RegisterAll, EveryListedClassResolvesByItsDottedName) {
    scripts::registerAll();
    for (const auto* list : {&ENGINE_CLASSES, &SCRIPT_CLASSES}) {
        for (const std::string& name : *list) {
            const rt::Class* cls = rt::ClassRegistry::find(name);
            // ASSERT stops the test here, because the next check dereferences cls.
            ASSERT_NE(cls, nullptr) << name;
            EXPECT_EQ(cls->name(), name);
        }
    }
    scripts::registerAll();  // again: nothing changes
    EXPECT_NE(rt::ClassRegistry::find("com.tindral.utils.Utils"), nullptr);
}

// A class with a table that the lists miss would be reachable only while something links its file.
TEST(RegisterAll, EveryRegisteredEngineAndScriptClassIsListed) {
    scripts::registerAll();
    std::set<std::string> listed(ENGINE_CLASSES.begin(), ENGINE_CLASSES.end());
    listed.insert(SCRIPT_CLASSES.begin(), SCRIPT_CLASSES.end());
    // The set merges equal names, so a class listed twice, within one list or across both, makes
    // it smaller than the two sizes added.
    EXPECT_EQ(listed.size(), ENGINE_CLASSES.size() + SCRIPT_CLASSES.size()) << "a class is listed twice";
    for (const std::string& name : rt::ClassRegistry::names()) {
        if (rt::text::startsWith(name, "com.tindral.") || rt::text::startsWith(name, "mbs.") ||
            rt::text::startsWith(name, "scripts.")) {
            EXPECT_TRUE(listed.count(name)) << name << " has a table but is not listed";
        }
    }
}

}  // namespace
