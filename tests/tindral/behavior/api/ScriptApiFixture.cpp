#include "ScriptApiFixture.h"

#include <span>

#include "platform/display/BitmapData.h"
#include "platform/events/Event.h"
#include "platform/events/MouseEvent.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "tindral/behavior/Script.h"
#include "tindral/graphics/BitmapWrapper.h"
#include "tindral/models/Font.h"
#include "tindral/models/Sound.h"

namespace tindral::test {

const rt::Class& scriptStatics() {
    return behavior::Script::staticClass();
}

rt::Dynamic callByName(const std::string& name, std::initializer_list<rt::Dynamic> args) {
    const std::vector<rt::Dynamic> list(args);
    return scriptStatics().callStatic(name, std::span<const rt::Dynamic>(list));
}

}  // namespace tindral::test
