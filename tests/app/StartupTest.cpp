/*
 * Exercises asset-library setup and the loading screen by direct calls, with no real program
 * running. The manifest cases call init with different configurations and compare its static
 * fields with what the asset and class registries report. The preloader cases play the loader's
 * part by hand: onUpdate reports bytes, onLoaded ends the load, and the stage, the shared loader
 * information and onComplete show the effect. Much of this state is static, so the fixtures reset
 * it around their cases.
 */
#include <gtest/gtest.h>

#include "ManifestResources.h"
#include "platform/app/App.h"
#include "platform/app/WindowAttributes.h"
#include "platform/assets/Assets.h"
#include "platform/display/LoaderInfo.h"
#include "platform/display/Stage.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Record.h"
#include "scripts/TindralPreloader.h"
#include "support/kit/GameKit.h"

namespace tindral::test {
namespace {

using scripts::TindralPreloader;

class ManifestResourcesTest : public ::testing::Test {
protected:
    // The root path and the loaded libraries are static, so a root set by one case would otherwise
    // still be in force in the next.
    void TearDown() override { platform::Assets::reset(); }
};

TEST_F(ManifestResourcesTest, TheDefaultLibraryIsLoadedByName) {
    // No configuration and one without a rootPath must both fall back to "./". The second pass
    // runs with no reset in between, so it also shows that a repeated init leaves one "default" in
    // the list, not two.
    for (const auto& config : {std::shared_ptr<rt::Record>(), rt::Record::make({{"title", "x"}})}) {
        ManifestResources::init(config);
        EXPECT_EQ(ManifestResources::rootPath, "./");
        EXPECT_EQ(platform::Assets::rootPath(), "./");
        EXPECT_EQ(platform::Assets::libraryPath("default"), "./manifest/default.json");
        EXPECT_EQ(ManifestResources::preloadLibraries->length(), 0);
        EXPECT_EQ(ManifestResources::preloadLibraryNames->items(), std::vector<std::string>{"default"});
    }
}

TEST_F(ManifestResourcesTest, TheListsAreReachableByName) {
    ManifestResources::init(nullptr);
    const rt::Class* cls = rt::ClassRegistry::find("ManifestResources");
    ASSERT_TRUE(cls);
    // Pointers are compared, not contents: a lookup by name must reach the very arrays the C++
    // statics hold.
    EXPECT_EQ(cls->getStatic("preloadLibraries").objectPtr(), ManifestResources::preloadLibraries.get());
    EXPECT_EQ(cls->getStatic("preloadLibraryNames").objectPtr(), ManifestResources::preloadLibraryNames.get());
    EXPECT_EQ(cls->getStatic("rootPath"), rt::Dynamic("./"));
}

TEST_F(ManifestResourcesTest, ARootPathAndALibraryAlreadyThere) {
    kit::GameKit game;
    game.write();
    const std::string root = game.folder().string() + "/";
    // The root is set before the load so that "default" is found in the kit's folder. As the
    // library is then already present, init must list the object itself and leave the list of
    // names still to load empty.
    platform::Assets::setRootPath(root);
    auto library = platform::Assets::loadLibrary("default");
    ASSERT_TRUE(library);
    ManifestResources::init(rt::Record::make({{"rootPath", root}}));
    EXPECT_EQ(ManifestResources::rootPath, root);
    EXPECT_EQ(platform::Assets::libraryPath("default"), root + "manifest/default.json");
    ASSERT_EQ(ManifestResources::preloadLibraries->length(), 1);
    EXPECT_EQ(ManifestResources::preloadLibraries->get(0), library);
    EXPECT_EQ(ManifestResources::preloadLibraryNames->length(), 0);
}

class PreloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's one loader information outlives a case: start from content that has not loaded yet.
        const auto& info = platform::LoaderInfo::current();
        info->bytesLoaded = info->bytesTotal = 0;
        info->completed = false;
        app = platform::App::createHeadless();
        platform::WindowAttributes attributes;
        attributes.width = 320;
        attributes.height = 520;
        app->createWindow(attributes);
    }

    std::unique_ptr<platform::App> app;
    int completions = 0;
};

TEST_F(PreloaderTest, CompletesAtOnceWithoutAnAdvertisement) {
    // The root's loader information hears the progress and the completion, before the preloader goes.
    const auto& info = platform::LoaderInfo::current();
    std::vector<std::string> heard;
    rt::Function listener = rt::Function::fromLambda([&](std::shared_ptr<platform::Event> e) {
        // Each entry freezes the byte counts at the moment of the event. " after" would appear
        // once onComplete has fired, so a plain "complete 100/100" proves that the event comes
        // before the callback.
        heard.push_back(e->type + " " + std::to_string(info->bytesLoaded) + "/" + std::to_string(info->bytesTotal) +
                        (completions ? " after" : ""));
    });
    info->addEventListener(platform::LoaderInfo::PROGRESS, listener);
    info->addEventListener(platform::Event::COMPLETE, listener);

    auto preloader = TindralPreloader::create();
    preloader->onComplete.add([this] { ++completions; });
    EXPECT_TRUE(app->stage()->contains(preloader));
    preloader->onUpdate(10, 100);
    preloader->onUpdate(100, 100);
    // Having 100 of 100 bytes is not completion; that waits for onLoaded.
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(info->completed);
    preloader->onLoaded();
    EXPECT_TRUE(info->completed);
    EXPECT_TRUE(preloader->ready);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(app->stage()->contains(preloader));
    EXPECT_EQ(heard, (std::vector<std::string>{"progress 10/100", "progress 100/100", "complete 100/100"}));

    // The loader information outlives this case, while the listener refers to local variables, so
    // it must be detached before they go.
    info->removeEventListener(platform::LoaderInfo::PROGRESS, listener);
    info->removeEventListener(platform::Event::COMPLETE, listener);
}

TEST_F(PreloaderTest, AnAdvertisementHoldsCompletionBack) {
    auto preloader = TindralPreloader::create();
    preloader->onComplete.add([this] { ++completions; });
    preloader->adPlaying = true;
    preloader->onLoaded();
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(app->stage()->contains(preloader));
    preloader->adFinished();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(preloader->adPlaying);
    EXPECT_FALSE(app->stage()->contains(preloader));
}

TEST(PreloaderWithoutApp, CompletesWithNoStage) {
    auto preloader = TindralPreloader::create();
    int completions = 0;
    preloader->onComplete.add([&] { ++completions; });
    preloader->adFinished();  // not ready yet: nothing
    EXPECT_EQ(completions, 0);
    preloader->onLoaded();
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace tindral::test
