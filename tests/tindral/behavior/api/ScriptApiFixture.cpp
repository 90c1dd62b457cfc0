/*
 * Gives the tests one class table holding the statics of six parts of the script API, and a way to
 * call an entry of it by name. The table is filled on first use and shared by all later calls.
 */
#include "ScriptApiFixture.h"

#include <span>

#include "platform/display/BitmapData.h"
#include "platform/events/Event.h"
#include "platform/events/MouseEvent.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "runtime/ClassBuilder.h"
#include "tindral/graphics/BitmapWrapper.h"
#include "tindral/models/Font.h"
#include "tindral/models/Sound.h"
#include "tindral/behavior/api/ScriptData.h"
#include "tindral/behavior/api/ScriptFilters.h"
#include "tindral/behavior/api/ScriptImage.h"
#include "tindral/behavior/api/ScriptServices.h"
#include "tindral/behavior/api/ScriptSound.h"
#include "tindral/behavior/api/ScriptWeb.h"

namespace tindral::test {

namespace {
// Has no members because the table builder needs a type to describe, while everything registered
// here is static.
struct StaticsHost : rt::Object {};
}  // namespace

const rt::Class& scriptStatics() {
    // A local static is initialised once, even with several threads, and keeps the class alive for
    // the reference returned.
    static const std::shared_ptr<rt::Class> cls = [] {
        rt::ClassBuilder<StaticsHost> table("test.ScriptStatics");
        behavior::api::ScriptData::byName(table);
        behavior::api::ScriptSound::byName(table);
        behavior::api::ScriptImage::byName(table);
        behavior::api::ScriptFilters::byName(table);
        behavior::api::ScriptWeb::byName(table);
        behavior::api::ScriptServices::byName(table);
        return table.build();
    }();
    return *cls;
}

rt::Dynamic callByName(const std::string& name, std::initializer_list<rt::Dynamic> args) {
    // The span only views the arguments, so the vector has to live until the call returns.
    const std::vector<rt::Dynamic> list(args);
    return scriptStatics().callStatic(name, std::span<const rt::Dynamic>(list));
}

}  // namespace tindral::test
