#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "tindral/io/AbstractReader.h"
#include "tindral/mbs/io/MbsDynamicHelper.h"
#include "tindral/mbs/io/MbsReader.h"
#include "tindral/models/Resource.h"
#include "tindral/utils/LazyIntMap.h"
#include "tindral/utils/LazyStringMap.h"

namespace tindral::mbs::core {
class MbsType;
}
namespace tindral::io::mbs::snippet {
class MbsSnippetDef;
}

namespace tindral {

// The game-data registry: opens the four game-data files, indexes resources and behaviours by ID and name
// without decoding them, and reads each one the first time it is asked for. One resource ID gives one object
// for the life of the registry. It also switches atlases on and off.
class Data : public rt::Object {
public:
    RT_CLASS()

    static constexpr const char* GAME_FILE = "assets/data/game.mbs";
    static constexpr const char* SCENES_FILE = "assets/data/scenes.mbs";
    static constexpr const char* RESOURCES_FILE = "assets/data/resources.mbs";
    static constexpr const char* BEHAVIORS_FILE = "assets/data/behaviors.mbs";

    static std::shared_ptr<Data> instance;

    // The registry, opened on the first call. The instance is in place before the files are opened, so a
    // call made while they are being opened gets the same object. A failed opening leaves no instance.
    static std::shared_ptr<Data> get();
    static void resetStatics();

    // Throws "Data - Could not load game. Check your logs for a possible cause." without the game file.
    Data();

    void loadAll();
    void loadReaders();
    void scanBehaviorMbs();
    void scanResourceMbs();

    rt::Dynamic loadResourceFromMbs(rt::Int id);
    // key: the name, "Sprite_" + the name for a sprite.
    rt::Dynamic loadResourceFromMbsByName(const std::string& key);
    rt::Dynamic loadBehaviorFromMbs(rt::Int id);
    std::shared_ptr<models::Resource> readResource(const std::string& typeName,
                                                   const std::shared_ptr<::tindral::mbs::io::MbsObject>& record);
    // Reads every resource of the type not read yet; a null type reads every resource of the game.
    void loadAllResourcesOfType(const std::shared_ptr<::tindral::mbs::core::MbsType>& type);
    // Every actor type of the game.
    std::shared_ptr<rt::Array<std::shared_ptr<models::Resource>>> getAllActorTypes();

    void loadAtlas(rt::Int atlasID);
    void unloadAtlas(rt::Int atlasID);
    void reloadScaledResources();

    // The name of the record type a resource ID was read from ("MbsActorType"), or "" for an unknown ID.
    std::string recordTypeName(rt::Int id);

    std::vector<std::shared_ptr<io::AbstractReader>> readers;
    std::shared_ptr<::tindral::mbs::io::MbsReader> gameMbs;
    std::shared_ptr<::tindral::mbs::io::MbsReader> sceneListMbs;
    std::shared_ptr<::tindral::mbs::io::MbsReader> resourceListMbs;
    std::shared_ptr<::tindral::mbs::io::MbsReader> behaviorListMbs;
    std::shared_ptr<utils::LazyIntMap> resources;
    std::shared_ptr<utils::LazyStringMap> resourceMap;
    std::shared_ptr<utils::LazyIntMap> behaviors;
    std::shared_ptr<rt::IntMap<rt::Int>> resourceLookup;
    std::shared_ptr<rt::StringMap<rt::Int>> resourceNameLookup;
    std::shared_ptr<rt::IntMap<rt::Int>> behaviorLookup;
    std::shared_ptr<io::mbs::snippet::MbsSnippetDef> behaviorReader;
    ::tindral::mbs::io::MbsObjectPool resourceReaderPool;
    bool actorTypesLoaded = false;

private:
    std::shared_ptr<::tindral::mbs::io::MbsReader> open(const char* path, bool initStringList);
    // The record a resource element points to, when it is a resource record.
    std::optional<std::int32_t> resourceRecordAt(std::int32_t element);
    std::shared_ptr<::tindral::mbs::io::MbsDynamicList> resourceList();

    std::optional<std::vector<std::uint8_t>> gameBytes_;
    // Reads in progress: a reader that looks another resource up while reading must not have the pooled view
    // it is reading from moved under it.
    int readDepth_ = 0;
};

}  // namespace tindral
