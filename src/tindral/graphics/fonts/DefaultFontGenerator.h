#pragma once

#include <string>

#include "runtime/Class.h"

namespace tindral::graphics::fonts {

// The engine's own small pixel font, built at run time from text data so that a label always has a font.
class DefaultFontGenerator final {
public:
    static const rt::Class& staticClass();

    // 96 glyph records with no separators: the character, its width and height as one digit each, then
    // width × height bits row by row from the top ("1" ink, anything else empty).
    static const std::string fontData;

    // Draws the glyphs onto a pixelizer sheet, loads it and stores the font under "default".
    static void generateAndStoreDefaultFont();

    DefaultFontGenerator() = delete;
};

}  // namespace tindral::graphics::fonts
