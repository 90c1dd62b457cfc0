// The families of static script operations that Script inherits, each a struct of statics in files of its own
// (see Script.h for the form). A new area adds its include here and one line to the list; the list's order is the
// order of the areas' statics in Script's by-name table.
#pragma once

#include "tindral/behavior/ScriptTimers.h"

#define TINDRAL_SCRIPT_AREAS(X) \
    X(tindral::behavior::ScriptTimers)
