#pragma once

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::graphics::fonts {

// The metrics of one glyph, in sheet pixels.
class FontSymbol : public rt::Object {
public:
    RT_CLASS()

    rt::Int xoffset = 0;
    rt::Int yoffset = 0;
    rt::Int xadvance = 0;
    rt::Int tileID = 0;
};

}  // namespace tindral::graphics::fonts
