/*
 * Passes script reads and writes of game attributes to the engine that game() returns. No
 * attribute is kept here, so both operations work on the engine's own store and a read follows
 * earlier writes.
 */
#include "tindral/behavior/api/ScriptGameAttributes.h"

#include "runtime/ClassBuilder.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptEngine.h"

namespace tindral::behavior::api {

rt::Dynamic ScriptGameAttributes::getGameAttribute(const std::string& name) {
    return game().getGameAttribute(name);
}

void ScriptGameAttributes::setGameAttribute(const std::string& name, const rt::Dynamic& value) {
    game().setGameAttribute(name, value);
}

}  // namespace tindral::behavior::api

TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptGameAttributes)
    RT_STATIC_METHOD(getGameAttribute);
    RT_STATIC_METHOD(setGameAttribute);
TINDRAL_SCRIPT_AREA_END()
