/*
 * Pins the reflection table of the data class: its dotted name and the exact order of its fields,
 * methods and statics. Whole vectors are compared, so an entry that is added, dropped or moved
 * fails here until the expected list follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tindral/Data.h"

namespace {

TEST(DataTable, MembersInDeclarationOrder) {
    const rt::Class& cls = tindral::Data::staticClass();
    EXPECT_EQ(cls.name(), "com.tindral.Data");
    EXPECT_EQ(cls.listFields(), (std::vector<std::string>{"resources", "resourceMap", "behaviors", "resourceLookup",
                                                          "resourceNameLookup", "behaviorLookup", "actorTypesLoaded"}));
    EXPECT_EQ(cls.listMethods(),
              (std::vector<std::string>{"loadResourceFromMbs", "loadResourceFromMbsByName", "loadBehaviorFromMbs",
                                        "getAllActorTypes", "loadAtlas", "unloadAtlas", "reloadScaledResources"}));
    EXPECT_EQ(cls.listStatics(), (std::vector<std::string>{"instance", "get", "resetStatics"}));
}

}  // namespace
