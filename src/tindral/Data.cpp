/*
 * Opens the four game-data files and turns their records into model objects on demand. get()
 * builds the singleton and runs loadAll, which opens a reader for each file, sets up the lazy maps
 * and then scans the behaviour and resource lists into address tables. The lazy maps are built
 * around the load functions, which look an ID up in those tables, go to its address and decode the
 * record. Resources are kept by ID and by name, and the atlas functions use the ID map to load or
 * release graphics.
 */
#include "tindral/Data.h"

#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tindral/io/BehaviorReader.h"
#include "tindral/io/ResourceReaders.h"
#include "tindral/io/mbs/MbsMusic.h"
#include "tindral/io/mbs/MbsResource.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/io/mbs/actortype/MbsActorType.h"
#include "tindral/io/mbs/actortype/MbsSprite.h"
#include "tindral/io/mbs/snippet/MbsSnippetDef.h"
#include "tindral/mbs/core/ComposedType.h"
#include "tindral/mbs/io/MbsDynamicList.h"
#include "tindral/mbs/io/MbsList.h"
#include "tindral/models/GameModel.h"

namespace tindral {

namespace {

using io::mbs::MbsResource;
using ::tindral::mbs::core::ComposedType;
using ::tindral::mbs::core::MbsType;
using ::tindral::mbs::io::mbsAs;
using ::tindral::mbs::io::MbsDynamicHelper;
using ::tindral::mbs::io::MbsDynamicList;
using ::tindral::mbs::io::MbsList;
using ::tindral::mbs::io::MbsObject;
using ::tindral::mbs::io::MbsObjectPool;
using ::tindral::mbs::io::MbsReader;

constexpr rt::TracePlace HERE{"com/tindral/Data", "com.tindral.Data"};
const char* const COULD_NOT_LOAD = "Data - Could not load game. Check your logs for a possible cause.";

// Walks up the parent chain, so a record type derived from MbsResource at any depth counts. Types
// are matched by address, not by name, and a null or non-composed type fails the cast and gives
// false.
bool isResourceType(const std::shared_ptr<MbsType>& type) {
    for (auto* t = dynamic_cast<ComposedType*>(type.get()); t; t = t->getParent().get()) {
        if (t == MbsResource::recordType().get()) return true;
    }
    return false;
}

// Sprites get a prefix so that one can share its name with another kind of resource: a sprite
// named Hero is filed as Sprite_Hero, anything else of that name as Hero. Code that fills
// resourceNameLookup or resourceMap must use this key, or lookups by name miss.
std::string nameKey(const std::string& recordType, const std::string& name) {
    return recordType == "MbsSprite" ? "Sprite_" + name : name;
}

}  // namespace

std::shared_ptr<Data> Data::instance;

std::shared_ptr<Data> Data::get() {
    if (!instance) {
        instance = std::make_shared<Data>();
        try {
            // loadAll calls shared_from_this, which needs a shared_ptr that already owns the
            // object, so this work cannot move into the constructor.
            instance->loadAll();
        } catch (...) {
            instance = nullptr;
            throw;
        }
    }
    return instance;
}

void Data::resetStatics() {
    instance = nullptr;
}

Data::Data() {
    resourceLookup = nullptr;
    resourceNameLookup = nullptr;
    behaviorLookup = nullptr;
    // Reading the game file here makes a missing one fail before the other files are touched;
    // open() takes these bytes later instead of reading the file twice.
    gameBytes_ = platform::Assets::getBytes(GAME_FILE);
    if (!gameBytes_) throw rt::TextError(COULD_NOT_LOAD);
}

std::shared_ptr<MbsReader> Data::open(const char* path, bool initStringList) {
    std::optional<std::vector<std::uint8_t>> bytes;
    if (std::string_view(path) == GAME_FILE && gameBytes_) {
        bytes = std::move(gameBytes_);
        // A moved-from optional still counts as holding a value, so without the reset a second
        // open of the game file would parse an empty buffer.
        gameBytes_.reset();
    } else {
        bytes = platform::Assets::getBytes(path);
    }
    if (!bytes) {
        rt::trace(HERE.at(0, "open"), std::string("Missing game data file: ") + path);
        throw rt::TextError(COULD_NOT_LOAD);
    }
    auto reader = std::make_shared<MbsReader>(io::mbs::Typedefs::get(), false, initStringList);
    reader->readData(std::move(*bytes));
    return reader;
}

void Data::loadAll() {
    gameMbs = open(GAME_FILE, true);
    sceneListMbs = open(SCENES_FILE, true);
    resourceListMbs = open(RESOURCES_FILE, false);
    behaviorListMbs = open(BEHAVIORS_FILE, false);

    // The initializers hold the registry weakly: the registry owns them.
    std::weak_ptr<Data> self = std::static_pointer_cast<Data>(shared_from_this());
    behaviors = std::make_shared<utils::LazyIntMap>(std::make_shared<utils::LazyIntMap::Backing>(),
                                                    rt::Function::fromLambda([self](rt::Int id) {
                                                        auto data = self.lock();
                                                        return data ? data->loadBehaviorFromMbs(id) : rt::Dynamic();
                                                    }));
    resources = std::make_shared<utils::LazyIntMap>(std::make_shared<utils::LazyIntMap::Backing>(),
                                                    rt::Function::fromLambda([self](rt::Int id) {
                                                        auto data = self.lock();
                                                        return data ? data->loadResourceFromMbs(id) : rt::Dynamic();
                                                    }));
    resourceMap = std::make_shared<utils::LazyStringMap>(
        std::make_shared<utils::LazyStringMap::Backing>(), rt::Function::fromLambda([self](std::string key) {
            auto data = self.lock();
            return data ? data->loadResourceFromMbsByName(key) : rt::Dynamic();
        }));

    loadReaders();
    scanBehaviorMbs();
    scanResourceMbs();
}

void Data::loadReaders() {
    readers = io::ResourceReaders::create();
}

void Data::scanBehaviorMbs() {
    behaviorLookup = std::make_shared<rt::IntMap<rt::Int>>();
    behaviorReader = nullptr;
    auto list = mbsAs<MbsList>(behaviorListMbs->getRoot());
    // This check is what makes the unchecked cast below valid. With any other list type the reader
    // stays null and loadBehaviorFromMbs gives null for every ID.
    if (!list || list->type != io::mbs::snippet::MbsSnippetDef::recordType()) return;
    behaviorReader = std::static_pointer_cast<io::mbs::snippet::MbsSnippetDef>(list->obj);
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        // getNextObject moves the list's one view, which behaviorReader shares, so getId reads the
        // element just reached. A repeated ID keeps the last address.
        const auto& element = list->getNextObject();
        behaviorLookup->set(behaviorReader->getId(), element->getAddress());
    }
}

std::shared_ptr<MbsDynamicList> Data::resourceList() {
    return resourceListMbs ? mbsAs<MbsDynamicList>(resourceListMbs->getRoot()) : nullptr;
}

// An element holds a typecode followed by the address of its record: for an element at 200, the
// typecode is read at 200 and the record's address at 204.
std::optional<std::int32_t> Data::resourceRecordAt(std::int32_t element) {
    if (!isResourceType(resourceListMbs->readTypecode(element))) return std::nullopt;
    return resourceListMbs->readInt(element + 4);
}

void Data::scanResourceMbs() {
    resourceLookup = std::make_shared<rt::IntMap<rt::Int>>();
    resourceNameLookup = std::make_shared<rt::StringMap<rt::Int>>();
    resourceReaderPool = MbsDynamicHelper::createObjectPool();
    auto list = resourceList();
    if (!list) return;
    MbsResource view(resourceListMbs);
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        const std::int32_t element = list->elementAddress + i * list->elementSize;
        auto record = resourceRecordAt(element);
        if (!record) continue;
        view.setAddress(*record);
        const rt::Int id = view.getId();
        // The table keeps the element's address, not the record's, because loadResourceFromMbs and
        // recordTypeName still need the typecode stored there.
        resourceLookup->set(id, element);
        resourceNameLookup->set(nameKey(resourceListMbs->readTypecode(element)->getName(), view.getName()), id);
    }
}

std::string Data::recordTypeName(rt::Int id) {
    const rt::Int* element = resourceLookup ? resourceLookup->find(id) : nullptr;
    if (!element) return "";
    auto type = resourceListMbs->readTypecode(*element);
    return type ? type->getName() : "";
}

rt::Dynamic Data::loadResourceFromMbs(rt::Int id) {
    const rt::Int* element = resourceLookup ? resourceLookup->find(id) : nullptr;
    if (!element) {
        rt::trace(HERE.at(211, "loadResourceFromMbs"),
                  "Error: resource with id " + std::to_string(id) + " doesn't exist.");
        return rt::Dynamic();
    }
    // A resource already read stays the one object for its ID: engine tables are keyed by identity.
    if (resources) {
        // Asks the backing map directly: a miss in the lazy map would lead back into this
        // function.
        if (auto known = resources->map->get(id).as<models::Resource>()) {
            resourceMap->map->set(nameKey(recordTypeName(id), known->name), known);
            return known;
        }
    }

    MbsObjectPool nestedPool;
    // At depth 0 the shared pool is used. A lookup made from inside a reader arrives at depth 1 or
    // more and gets a local pool, so the outer record keeps its view while it is still being read.
    MbsObjectPool& pool = readDepth_ == 0 ? resourceReaderPool : nestedPool;
    auto record = mbsAs<MbsObject>(MbsDynamicHelper::readDynamicUsingPool(resourceListMbs, *element, pool));
    if (!record) return rt::Dynamic();
    const std::string typeName = record->getMbsType()->getName();

    std::shared_ptr<models::Resource> resource;
    ++readDepth_;
    try {
        resource = readResource(typeName, record);
    } catch (...) {
        // The depth must drop on an error too, or every later read would count as nested and the
        // shared pool would not be used again.
        --readDepth_;
        throw;
    }
    --readDepth_;
    if (!resource) return rt::Dynamic();
    // Filing here covers direct calls, such as those from loadAllResourcesOfType, which do not
    // pass through the lazy maps. The resource's own ID is the key.
    resources->map->set(resource->ID, resource);
    resourceMap->map->set(nameKey(typeName, resource->name), resource);
    return resource;
}

rt::Dynamic Data::loadResourceFromMbsByName(const std::string& key) {
    const rt::Int* id = resourceNameLookup ? resourceNameLookup->find(key) : nullptr;
    if (!id) {
        rt::trace(HERE.at(199, "loadResourceFromMbsByName"), "Resource with name " + key + " doesn't exist.");
        return rt::Dynamic();
    }
    return loadResourceFromMbs(*id);
}

rt::Dynamic Data::loadBehaviorFromMbs(rt::Int id) {
    const rt::Int* at = behaviorLookup ? behaviorLookup->find(id) : nullptr;
    if (!at || !behaviorReader) return rt::Dynamic();
    behaviorReader->setAddress(*at);
    return io::BehaviorReader::readBehavior(*behaviorReader);
}

std::shared_ptr<models::Resource> Data::readResource(const std::string& typeName,
                                                     const std::shared_ptr<MbsObject>& record) {
    // The first reader that accepts the type wins, so the order of the list matters where two
    // accept the same one. With no match the result is null and loadResourceFromMbs files nothing.
    for (const auto& reader : readers) {
        if (reader && reader->accepts(typeName)) return reader->read(record);
    }
    return nullptr;
}

void Data::loadAllResourcesOfType(const std::shared_ptr<MbsType>& type) {
    auto list = resourceList();
    if (!list) return;
    MbsResource view(resourceListMbs);
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        const std::int32_t element = list->elementAddress + i * list->elementSize;
        // The type must match exactly here; one derived from it is skipped, unlike in
        // isResourceType.
        if (type && resourceListMbs->readTypecode(element) != type) continue;
        auto record = resourceRecordAt(element);
        if (!record) continue;
        view.setAddress(*record);
        loadResourceFromMbs(view.getId());
    }
}

std::shared_ptr<rt::Array<std::shared_ptr<models::Resource>>> Data::getAllActorTypes() {
    if (!actorTypesLoaded) {
        loadAllResourcesOfType(io::mbs::actortype::MbsActorType::recordType());
        // Set only after the load returns, so a load that throws is tried again on the next call.
        actorTypesLoaded = true;
    }
    auto out = std::make_shared<rt::Array<std::shared_ptr<models::Resource>>>();
    for (const auto& value : resources->map->values()) {
        auto resource = value.as<models::Resource>();
        if (resource && recordTypeName(resource->ID) == "MbsActorType") out->push(resource);
    }
    return out;
}

void Data::loadAtlas(rt::Int atlasID) {
    rt::trace(HERE.at(304, "loadAtlas"), "Load Atlas: " + std::to_string(atlasID));
    auto atlas = models::GameModel::get()->atlases->get(atlasID);
    if (!atlas || atlas->active) return;
    // Marked before the members are visited, so a nested call for the same atlas returns at once.
    atlas->active = true;
    auto members = atlas->members;
    for (rt::Int i = 0, n = members ? members->length() : 0; i < n; ++i) {
        if (auto resource = resources->get(members->get(i)).as<models::Resource>()) resource->loadGraphics();
    }
}

void Data::unloadAtlas(rt::Int atlasID) {
    rt::trace(HERE.at(327, "unloadAtlas"), "Unload Atlas: " + std::to_string(atlasID));
    auto atlas = models::GameModel::get()->atlases->get(atlasID);
    if (!atlas || !atlas->active) return;
    atlas->active = false;
    auto members = atlas->members;
    for (rt::Int i = 0, n = members ? members->length() : 0; i < n; ++i) {
        // The resource objects stay in the map when their graphics go, so loadAtlas finds the same
        // ones later.
        if (auto resource = resources->get(members->get(i)).as<models::Resource>()) resource->unloadGraphics();
    }
}

void Data::reloadScaledResources() {
    // Walks the backing map, so resources not read yet are left alone rather than decoded.
    for (const auto& value : resources->map->values()) {
        auto resource = value.as<models::Resource>();
        if (!resource) continue;
        const std::string kind = recordTypeName(resource->ID);
        if (kind == "MbsMusic" || kind == "MbsActorType") continue;
        if (resource->isAtlasActive()) resource->reloadGraphics(-1);
    }
}

}  // namespace tindral
