/*
 * Redirects storage to a temporary folder before a test and resets the process-wide hook,
 * allow-list and open stores after it. Tests plant files with put, act through SharedObject, and
 * read the outcome with contents.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/storage/SharedObject.h"
#include "platform/system/ApplicationMeta.h"
#include "platform/system/ApplicationStorage.h"
#include "platform/system/Files.h"
#include "support/TempFolder.h"

// Stores live in a fresh per-user folder for each test and are forgotten afterwards, so nothing is flushed
// into the folder at exit.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SharedObject::closeAll();
        platform::ApplicationStorage::setUserDataFolderOverride(temp.path());
        platform::ApplicationMeta::current().set("company", "Tindral");
        platform::ApplicationMeta::current().set("file", "Ember Vigil");
    }
    void TearDown() override {
        // Comes before the folder override is lifted, so no open store outlives the folder it
        // belongs to.
        platform::SharedObject::closeAll();
        platform::SharedObject::clearAllowedClasses();
        platform::Files::setBeforeRenameHook(nullptr);
        platform::ApplicationStorage::setUserDataFolderOverride("");
    }

    // Has to agree with the company and file names given in SetUp, from which the real path is
    // built.
    std::string storage() const { return temp.path() + "/Tindral/Ember Vigil/"; }
    std::string fileOf(const std::string& relative) const { return storage() + relative; }
    void put(const std::string& relative, const std::string& text) {
        ASSERT_TRUE(platform::Files::createDirectories(storage()));
        ASSERT_TRUE(platform::Files::writeText(fileOf(relative), text));
    }
    std::string contents(const std::string& relative) const {
        // The marker keeps a missing file distinct from an empty one.
        return platform::Files::readText(fileOf(relative)).value_or("(missing)");
    }

    TempFolder temp;
};
