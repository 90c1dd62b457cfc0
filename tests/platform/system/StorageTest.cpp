/*
 * Checks how the save folder is derived from application metadata and the environment, and when it
 * is created. The path is a base folder followed by the company and file entries. The base is the
 * override if there is one, then XDG_DATA_HOME if it is absolute, then .local/share under HOME.
 * All of these are process-wide, so the fixture sets known values before each case and clears them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/system/ApplicationMeta.h"
#include "platform/system/ApplicationStorage.h"
#include "platform/system/Files.h"
#include "support/TempFolder.h"

using platform::ApplicationMeta;
using platform::ApplicationStorage;
using platform::Files;

namespace {

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ApplicationMeta::current().clear();
        ApplicationMeta::current().set("company", "Tindral");
        ApplicationMeta::current().set("file", "Ember Vigil");
        ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    }
    void TearDown() override {
        ApplicationMeta::current().clear();
        // Left in place, the override would win over XDG_DATA_HOME in the next case.
        ApplicationStorage::setUserDataFolderOverride("");
        ::unsetenv("XDG_DATA_HOME");
    }
    TempFolder dir;
};

}  // namespace

TEST(ApplicationMetaTest, KeepsInsertionOrderAndReplacesInPlace) {
    ApplicationMeta meta;
    meta.set("build", "1");
    meta.set("company", "Tindral");
    // Setting a key again keeps its place: build stays at index 0 with its new value, and the
    // count stays 2.
    meta.set("build", "2");
    ASSERT_EQ(meta.entries().size(), 2u);
    EXPECT_EQ(meta.entries()[0], std::make_pair(std::string("build"), std::string("2")));
    EXPECT_EQ(meta.get("company"), "Tindral");
    EXPECT_FALSE(meta.get("localSavePath"));
    EXPECT_EQ(meta.get("localSavePath", "none"), "none");
    EXPECT_TRUE(meta.remove("build"));
    EXPECT_FALSE(meta.exists("build"));
}

TEST_F(StorageTest, FolderIsBuiltFromCompanyAndFileAndCreatedOnDemand) {
    const std::string expected = dir.path() + "/Tindral/Ember Vigil/";
    // With false the path is only computed. It ends in a slash, so a file name can be appended
    // directly.
    EXPECT_EQ(ApplicationStorage::directory(false), expected);
    EXPECT_FALSE(Files::isDirectory(expected));
    EXPECT_EQ(ApplicationStorage::directory(true), expected);
    EXPECT_TRUE(Files::isDirectory(expected));
}

TEST_F(StorageTest, RelativeXdgDataHomeFallsBackToHome) {
    ::setenv("XDG_DATA_HOME", "relative/share", 1);
    const char* oldHome = std::getenv("HOME");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", dir.path().c_str(), 1);
    // The relative value is skipped, not resolved against the working directory.
    EXPECT_EQ(ApplicationStorage::directory(false), dir.path() + "/.local/share/Tindral/Ember Vigil/");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ApplicationStorage::userDataFolder(), dir.path() + "/.local/share");
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(StorageTest, OverrideWins) {
    // The override ends in a slash, yet the result must not contain a doubled one.
    ApplicationStorage::setUserDataFolderOverride(dir / "portable/");
    EXPECT_EQ(ApplicationStorage::directory(false), dir.path() + "/portable/Tindral/Ember Vigil/");
}

TEST_F(StorageTest, UnusableNamesAndUncreatableFoldersAreErrors) {
    struct Case {
        const char* company;
        const char* file;
    };
    // Both names become path components, so a name that is empty, climbs out, adds a level or
    // holds a control character is refused. With ../../etc the folder would otherwise land outside
    // the base.
    for (Case c : {Case{"..", "Ember Vigil"}, Case{"Tindral", "../../etc"}, Case{"a/b", "x"}, Case{"", "x"},
                   Case{"Tindral", ""}, Case{"Tin\ndral", "x"}}) {
        ApplicationMeta::current().set("company", c.company);
        ApplicationMeta::current().set("file", c.file);
        std::string error;
        EXPECT_FALSE(ApplicationStorage::directory(true, &error)) << c.company << " / " << c.file;
        EXPECT_FALSE(error.empty());
    }

    ApplicationMeta::current().set("company", "Tindral");
    ApplicationMeta::current().set("file", "Ember Vigil");
    // The names are valid again and the base is a regular file, so the failure now comes from
    // creating the folder and the message must say so.
    ASSERT_TRUE(Files::writeText(dir / "file", ""));
    ::setenv("XDG_DATA_HOME", (dir / "file").c_str(), 1);
    std::string error;
    EXPECT_FALSE(ApplicationStorage::directory(true, &error));
    EXPECT_NE(error.find("cannot create folder"), std::string::npos) << error;
}
