#pragma once

#include <memory>
#include <string>

#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Map.h"

namespace tindral::graphics {

// The blend modes a scene layer can name, as the display list's blend-mode numbers. Only class-level members.
class BlendModes final {
public:
    static const rt::Class& staticClass();

    // Thirteen names, filled once at start; "layer" and "shader" are left out on purpose.
    static const std::shared_ptr<rt::StringMap<rt::Int>> stringBlendMap;

    // The number of the exactly matching name, or null.
    static rt::Dynamic get(const std::string& name);

    BlendModes() = delete;
};

}  // namespace tindral::graphics
