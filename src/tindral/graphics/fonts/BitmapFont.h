#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Class.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/graphics/fonts/FontSymbol.h"

namespace platform {
class BitmapData;
class Tilemap;
class Tileset;
}  // namespace platform

namespace pugi {
class xml_document;
}

namespace tindral::graphics::fonts {

// A font of glyph images cut from one sheet, looked up by character code, filled from an AngelCode BMFont XML
// description or from a pixelizer sheet (glyph boxes found by colour). It measures text and draws it as tiles.
//
// Text is read by UTF-16 code unit; "~x" and four hexadecimal digits stand for the character of that code.
class BitmapFont : public rt::Object {
public:
    RT_CLASS()

    using Glyphs = rt::IntMap<std::shared_ptr<FontSymbol>>;

    BitmapFont() = default;

    // Resets the font and reads the glyphs of the description over the sheet; returns the font.
    std::shared_ptr<BitmapFont> loadAngelCode(const std::shared_ptr<platform::BitmapData>& image,
                                              const pugi::xml_document& description);
    // Resets the font and loads the glyph boxes of a pixelizer sheet, letter i for box i.
    std::shared_ptr<BitmapFont> loadPixelizer(const std::shared_ptr<platform::BitmapData>& image,
                                              const std::string& letters);
    // Appends the glyph boxes found on the sheet to rects and returns a copy whose background is transparent.
    std::shared_ptr<platform::BitmapData> prepareBitmapData(const std::shared_ptr<platform::BitmapData>& image,
                                                            std::vector<platform::Rectangle>& rects);
    // Adds one glyph; a rectangle of zero width or height gets 1.
    void setGlyph(rt::Int code, platform::Rectangle& rect, rt::Int glyphIndex, rt::Int xoffset = 0, rt::Int yoffset = 0,
                  rt::Int xadvance = 0);
    rt::Int getTextWidth(std::string_view text, rt::Int letterSpacing = 0, rt::Float fontScale = 1.0) const;
    rt::Int getFontHeight() const { return _maxHeight; }
    // One tile per visible glyph, the pen starting at (xOffset, yOffset); no line breaks.
    void render(platform::Tilemap& tilemap, std::string_view text, rt::Float alpha, rt::Int xOffset, rt::Int yOffset,
                rt::Int letterSpacing, rt::Float fontScale);
    // Draws the text over the image; with useColor white glyph pixels take the colour.
    void renderToImg(platform::BitmapData& image, std::string_view text, rt::Int color, rt::Float alpha,
                     rt::Int xOffset, rt::Int yOffset, rt::Int letterSpacing, rt::Float fontScale,
                     bool useColor = true);
    const std::shared_ptr<platform::Tileset>& getTileset() const { return _tileset; }
    bool containsCharacter(const std::string& character) const;
    void reset();
    // Leaves the font without glyphs and tiles until a loader fills it again.
    void dispose();
    rt::Int get_numLetters() const { return _num_letters; }
    std::shared_ptr<FontSymbol> glyph(rt::Int code) const { return _glyphs ? _glyphs->get(code) : nullptr; }

    static void store(const std::string& name, const std::shared_ptr<BitmapFont>& font);
    static std::shared_ptr<BitmapFont> fetch(const std::string& name);

    std::shared_ptr<Glyphs> _glyphs = std::make_shared<Glyphs>();
    rt::Int _num_letters = 0;
    std::shared_ptr<platform::Tileset> _tileset;
    std::string _glyphString;
    rt::Int _maxHeight = 0;
    platform::Point _point;
    bool isDefault = false;
    rt::Int lineSpacing = 0;

    static std::shared_ptr<rt::StringMap<std::shared_ptr<BitmapFont>>> _storedFonts;

private:
    std::shared_ptr<BitmapFont> self() { return std::static_pointer_cast<BitmapFont>(shared_from_this()); }
};

}  // namespace tindral::graphics::fonts
