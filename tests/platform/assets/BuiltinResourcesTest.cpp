/*
 * Checks the resources compiled into the program against the fixture files on disk. A path is
 * first turned into a flat name, which then serves the text, byte and in-place lookups, and these
 * must agree with the file and with each other. The second test asks for names that must find
 * nothing.
 */
#include <gtest/gtest.h>

#include "platform/assets/BuiltinResources.h"
#include "platform/system/Files.h"

using platform::BuiltinResources;
using platform::Bytes;
using platform::Files;

namespace {

std::string fixture(const std::string& path) {
    return *Files::readText(std::string(TINDRAL_SOURCE_DIR) + "/tests/platform/assets/fixtures/" + path);
}

}  // namespace

TEST(BuiltinResourcesTest, FilesRoundTripUnderTheirFlatNames) {
    for (const char* path : {"config/game-config.json", "config/preloadPaths.txt", "binary.bin", "empty.bin"}) {
        const std::string name = BuiltinResources::flatName(path);
        SCOPED_TRACE(name);
        auto text = BuiltinResources::getText(name);
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, fixture(path));
        auto bytes = BuiltinResources::getBytes(name);
        ASSERT_TRUE(bytes);
        // Built from the text, so both getters must return the same length and content, zero bytes
        // included.
        EXPECT_EQ(*bytes, Bytes(text->begin(), text->end()));
        EXPECT_EQ(BuiltinResources::view(name), *text);
        // Text can be read in place.
        EXPECT_EQ(BuiltinResources::find(name)->data[text->size()], 0);
    }
    EXPECT_EQ(BuiltinResources::flatName("config/game-config.json"), "config_game_config_json");
    EXPECT_TRUE(BuiltinResources::exists("config_preloadPaths_txt"));
    EXPECT_EQ(BuiltinResources::getBytes("binary_bin"), (Bytes{0, 1, 2, 0xff, 0, 0x7f}));
}

TEST(BuiltinResourcesTest, UnknownOrDifferentlyCasedNamesFindNothing) {
    // Lookups match the whole name exactly: case counts, a slashed path is not flattened for the
    // caller, and one extra trailing underscore is enough to miss.
    for (const char* name : {"config_preloadpaths_txt", "CONFIG_GAME_CONFIG_JSON", "config/game-config.json", "",
                             "config_game_config_json_"}) {
        EXPECT_FALSE(BuiltinResources::getText(name)) << name;
        EXPECT_FALSE(BuiltinResources::getBytes(name)) << name;
        EXPECT_TRUE(BuiltinResources::view(name).empty()) << name;
    }
}
