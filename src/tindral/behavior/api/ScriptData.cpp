/*
 * Moves game attributes and single tagged values between the engine and named local stores. Each
 * save or load opens its store afresh through openStore; saves write the fields first and then
 * flush, passing the callback on to the flush, while loads call it themselves. The marks made by
 * setSavable live on the engine and are consulted only by saveGame.
 */
#include "tindral/behavior/api/ScriptData.h"

#include <memory>

#include "platform/storage/SharedObject.h"
#include "platform/system/ApplicationMeta.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Record.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptEngine.h"
#include "tindral/utils/Utils.h"

namespace tindral::behavior::api {

namespace {

using utils::Utils;

// Saving, loading and checking all resolve the file name here with the same localSavePath from the
// application's metadata, which is what lets a load find what a save wrote.
std::shared_ptr<platform::SharedObject> openStore(const std::string& fileName) {
    return platform::SharedObject::getLocal(fileName, platform::ApplicationMeta::current().get("localSavePath"));
}

}  // namespace

void ScriptData::saveGame(const std::string& fileName, const rt::Function& onComplete) {
    auto store = openStore(fileName);
    Engine& e = game();
    if (e.gameAttributes) {
        for (const std::string& name : e.gameAttributes->keys()) {
            // find gives null for an attribute that was never marked, and such an attribute is
            // saved; only an explicit false skips it.
            const bool* savable = e.savableAttributes ? e.savableAttributes->find(name) : nullptr;
            if (savable && !*savable) continue;
            Utils::saveToSharedObject(store, name, e.gameAttributes->get(name));
        }
    }
    Utils::flushSharedObject(store, onComplete);
}

void ScriptData::loadGame(const std::string& fileName, const rt::Function& onComplete) {
    auto store = openStore(fileName);
    Engine& e = game();
    // Loading may come before any attribute exists, so the map is created on demand.
    if (!e.gameAttributes) e.gameAttributes = std::make_shared<rt::StringMap<rt::Dynamic>>();
    // This merges into the current attributes: those without a field in the store keep their
    // value. A value put in the same store by saveData also comes back as an attribute named after
    // its tag.
    for (const std::string& name : rt::deref(store->data).fieldNames()) {
        e.gameAttributes->set(name, Utils::loadFromSharedObject(store, name));
    }
    if (onComplete) onComplete(true);
}

void ScriptData::saveData(const std::string& fileName, const std::string& tag, const rt::Dynamic& value,
                          const rt::Function& onComplete) {
    auto store = openStore(fileName);
    Utils::saveToSharedObject(store, tag, value);
    Utils::flushSharedObject(store, onComplete);
}

rt::Dynamic ScriptData::loadData(const std::string& fileName, const std::string& tag, const rt::Function& onComplete) {
    auto store = openStore(fileName);
    rt::Dynamic value = Utils::loadFromSharedObject(store, tag);
    // Runs before the return, so the callback cannot yet see the value through the caller's
    // variable.
    if (onComplete) onComplete(true);
    return value;
}

bool ScriptData::checkData(const std::string& fileName, const std::string& tag) {
    auto store = openStore(fileName);
    // A field that holds null counts as absent.
    return !rt::deref(store->data).get(tag).isNull();
}

void ScriptData::setSavable(const std::string& attributeName, bool flag) {
    Engine& e = game();
    if (!e.savableAttributes) e.savableAttributes = std::make_shared<rt::StringMap<bool>>();
    e.savableAttributes->set(attributeName, flag);
}

}  // namespace tindral::behavior::api

TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptData)
    RT_STATIC_METHOD(saveGame);
    RT_STATIC_METHOD(loadGame);
    RT_STATIC_METHOD(saveData);
    RT_STATIC_METHOD(loadData);
    RT_STATIC_METHOD(checkData);
    RT_STATIC_METHOD(setSavable);
TINDRAL_SCRIPT_AREA_END()
