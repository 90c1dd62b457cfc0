#pragma once

#include <memory>
#include <string>

#include "platform/assets/AssetLibrary.h"
#include "runtime/Array.h"
#include "runtime/Record.h"

// Registers the asset library "default", described by "manifest/default.json" under the root path, and tells the
// program entry which libraries the preloader must load.
class ManifestResources {
public:
    static const rt::Class& staticClass();

    // Libraries already registered, to hand to the preloader as they are.
    static std::shared_ptr<rt::Array<std::shared_ptr<platform::AssetLibrary>>> preloadLibraries;
    // Libraries the preloader loads by name.
    static std::shared_ptr<rt::Array<std::string>> preloadLibraryNames;
    // Where the manifest is looked up; "./" unless the start-up configuration names a "rootPath".
    static std::string rootPath;

    // config: the program entry's start-up configuration, or null.
    static void init(const std::shared_ptr<rt::Record>& config);

private:
    ManifestResources() = default;
};
