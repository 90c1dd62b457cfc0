/*
 * Sets the asset root, points "default" at its manifest and puts that library in one of two lists:
 * as an object if Assets already has it, otherwise by name. Both lists are null until init has
 * run, so ApplicationMain::create calls it before reading them.
 */
#include "ManifestResources.h"

#include "platform/assets/Assets.h"
#include "runtime/ClassBuilder.h"

std::shared_ptr<rt::Array<std::shared_ptr<platform::AssetLibrary>>> ManifestResources::preloadLibraries;
std::shared_ptr<rt::Array<std::string>> ManifestResources::preloadLibraryNames;
std::string ManifestResources::rootPath;

void ManifestResources::init(const std::shared_ptr<rt::Record>& config) {
    preloadLibraries = std::make_shared<rt::Array<std::shared_ptr<platform::AssetLibrary>>>();
    preloadLibraryNames = std::make_shared<rt::Array<std::string>>();
    // No separator is added below, so a configured path needs its final slash: "game/" gives
    // "game/manifest/default.json".
    rootPath = config && config->has("rootPath") ? config->get("rootPath").toString() : "./";
    platform::Assets::setRootPath(rootPath);
    platform::Assets::setLibraryPath("default", rootPath + "manifest/default.json");
    if (auto library = platform::Assets::getLibrary("default")) {
        preloadLibraries->push(library);
    } else {
        preloadLibraryNames->push("default");
    }
}

RT_CLASS_BEGIN(ManifestResources)
    RT_STATIC(preloadLibraries);
    RT_STATIC(preloadLibraryNames);
    RT_STATIC(rootPath);
    RT_STATIC_METHOD(init);
RT_CLASS_END()
