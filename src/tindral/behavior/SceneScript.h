#pragma once

#include "tindral/behavior/Script.h"

namespace tindral::behavior {

// The base of the scripts of scene behaviours; also the placeholder of a behaviour whose script cannot be made.
class SceneScript : public Script {
public:
    RT_CLASS()

    SceneScript() = default;
    explicit SceneScript(rt::EmptyInit e) : Script(e) {}
};

}  // namespace tindral::behavior
