#pragma once

#include <memory>
#include <string>

#include "platform/geom/Rectangle.h"
#include "runtime/Class.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/graphics/fonts/FontSymbol.h"

namespace platform {
class BitmapData;
class Tileset;
}  // namespace platform

namespace pugi {
class xml_document;
}

namespace tindral::graphics::fonts {

// A font of glyph images cut from one sheet, looked up by character code. This is the loading side (an AngelCode
// BMFont XML description over its sheet); measuring and drawing text join it with the text drawing.
class BitmapFont : public rt::Object {
public:
    RT_CLASS()

    BitmapFont() = default;

    // Resets the font and reads the glyphs of the description over the sheet; returns the font.
    std::shared_ptr<BitmapFont> loadAngelCode(const std::shared_ptr<platform::BitmapData>& image,
                                              const pugi::xml_document& description);
    // Adds one glyph; a rectangle of zero width or height gets 1.
    void setGlyph(rt::Int code, platform::Rectangle& rect, rt::Int glyphIndex, rt::Int xoffset = 0, rt::Int yoffset = 0,
                  rt::Int xadvance = 0);
    void reset();
    rt::Int getFontHeight() const { return _maxHeight; }
    rt::Int get_numLetters() const { return _num_letters; }
    const std::shared_ptr<platform::Tileset>& getTileset() const { return _tileset; }
    std::shared_ptr<FontSymbol> glyph(rt::Int code) const { return _glyphs ? _glyphs->get(code) : nullptr; }

    std::shared_ptr<rt::IntMap<std::shared_ptr<FontSymbol>>> _glyphs =
        std::make_shared<rt::IntMap<std::shared_ptr<FontSymbol>>>();
    rt::Int _num_letters = 0;
    std::shared_ptr<platform::Tileset> _tileset;
    std::string _glyphString;
    rt::Int _maxHeight = 0;
    bool isDefault = false;
    rt::Int lineSpacing = 0;
};

}  // namespace tindral::graphics::fonts
