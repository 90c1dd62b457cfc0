// The families of static script operations that Script inherits, each a struct of statics in files of its own
// (see Script.h for the form). A new area adds its include here and one line to the list; the list's order is the
// order of the areas' statics in Script's by-name table.
#pragma once

#include "tindral/behavior/ScriptTimers.h"
#include "tindral/behavior/api/ScriptAtlases.h"
#include "tindral/behavior/api/ScriptData.h"
#include "tindral/behavior/api/ScriptFilters.h"
#include "tindral/behavior/api/ScriptFlow.h"
#include "tindral/behavior/api/ScriptFonts.h"
#include "tindral/behavior/api/ScriptGameAttributes.h"
#include "tindral/behavior/api/ScriptImage.h"
#include "tindral/behavior/api/ScriptInput.h"
#include "tindral/behavior/api/ScriptPhysics.h"
#include "tindral/behavior/api/ScriptRandom.h"
#include "tindral/behavior/api/ScriptSceneValues.h"
#include "tindral/behavior/api/ScriptServices.h"
#include "tindral/behavior/api/ScriptSound.h"
#include "tindral/behavior/api/ScriptText.h"
#include "tindral/behavior/api/ScriptTiles.h"
#include "tindral/behavior/api/ScriptWeb.h"
#include "tindral/behavior/api/ScriptWorld.h"

#define TINDRAL_SCRIPT_AREAS(X)                     \
    X(tindral::behavior::ScriptTimers)              \
    X(tindral::behavior::api::ScriptSceneValues)    \
    X(tindral::behavior::api::ScriptWorld)          \
    X(tindral::behavior::api::ScriptFlow)           \
    X(tindral::behavior::api::ScriptPhysics)        \
    X(tindral::behavior::api::ScriptInput)          \
    X(tindral::behavior::api::ScriptGameAttributes) \
    X(tindral::behavior::api::ScriptAtlases)        \
    X(tindral::behavior::api::ScriptFonts)          \
    X(tindral::behavior::api::ScriptData)           \
    X(tindral::behavior::api::ScriptSound)          \
    X(tindral::behavior::api::ScriptImage)          \
    X(tindral::behavior::api::ScriptFilters)        \
    X(tindral::behavior::api::ScriptRandom)         \
    X(tindral::behavior::api::ScriptText)           \
    X(tindral::behavior::api::ScriptWeb)            \
    X(tindral::behavior::api::ScriptServices)       \
    X(tindral::behavior::api::ScriptTiles)
