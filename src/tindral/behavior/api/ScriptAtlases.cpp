/*
 * Records atlas load and unload requests on the engine and answers whether an atlas is loaded. A
 * request only notes the ID, while atlasIsLoaded reads the game model, so a request alone does not
 * change its answer.
 */
#include "tindral/behavior/api/ScriptAtlases.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptEngine.h"
#include "tindral/models/Atlas.h"
#include "tindral/models/GameModel.h"
#include "tindral/utils/LazyIntMap.h"

namespace tindral::behavior::api {

void ScriptAtlases::loadAtlas(rt::Int atlasID) {
    // The ID is both key and value, so repeated requests for one atlas leave a single entry.
    rt::deref(game().atlasesToLoad).set(atlasID, atlasID);
}

void ScriptAtlases::unloadAtlas(rt::Int atlasID) {
    rt::deref(game().atlasesToUnload).set(atlasID, atlasID);
}

bool ScriptAtlases::atlasIsLoaded(rt::Int atlasID) {
    const auto& atlases = rt::deref(models::GameModel::get()).atlases;
    // A model without an atlas table counts as nothing loaded; a missing model is an error raised
    // by the deref above.
    if (!atlases) return false;
    const auto atlas = atlases->get(atlasID);
    return atlas && atlas->active;
}

}  // namespace tindral::behavior::api

TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptAtlases)
    RT_STATIC_METHOD(loadAtlas);
    RT_STATIC_METHOD(unloadAtlas);
    RT_STATIC_METHOD(atlasIsLoaded);
TINDRAL_SCRIPT_AREA_END()
