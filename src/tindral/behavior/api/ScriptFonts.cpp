/*
 * Looks fonts up for scripts in the shared resource table and registers that lookup.
 */
#include "tindral/behavior/api/ScriptFonts.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "tindral/Data.h"
#include "tindral/behavior/Script.h"
#include "tindral/models/Font.h"
#include "tindral/utils/LazyIntMap.h"

namespace tindral::behavior::api {

std::shared_ptr<models::Font> ScriptFonts::getFont(rt::Int fontID) {
    // The table is keyed by resource ID alone, so the cast decides whether the entry is a font.
    return rt::deref(Data::get()->resources).get(fontID).as<models::Font>();
}

}  // namespace tindral::behavior::api

TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptFonts)
    RT_STATIC_METHOD(getFont);
TINDRAL_SCRIPT_AREA_END()
