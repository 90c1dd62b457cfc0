#include "tindral/graphics/fonts/BitmapFont.h"

#include <pugixml.hpp>

#include <cmath>

#include "platform/display/Tileset.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

namespace tindral::graphics::fonts {

namespace {

rt::Int intAttribute(const pugi::xml_node& node, const char* name) {
    pugi::xml_attribute a = node.attribute(name);
    return a ? rt::parseInt(a.value()).value_or(0) : 0;
}

}  // namespace

void BitmapFont::reset() {
    _tileset = nullptr;
    _num_letters = 0;
    _glyphs = std::make_shared<rt::IntMap<std::shared_ptr<FontSymbol>>>();
    _maxHeight = 0;
    _glyphString.clear();
}

void BitmapFont::setGlyph(rt::Int code, platform::Rectangle& rect, rt::Int glyphIndex, rt::Int xoffset, rt::Int yoffset,
                          rt::Int xadvance) {
    if (rect.width == 0) rect.width = 1;
    if (rect.height == 0) rect.height = 1;
    if (_tileset) _tileset->addRect(rect);
    auto symbol = std::make_shared<FontSymbol>();
    symbol->tileID = glyphIndex;
    symbol->xoffset = xoffset;
    symbol->yoffset = yoffset;
    symbol->xadvance = xadvance;
    _glyphs->set(code, symbol);
    ++_num_letters;
    const rt::Int height = rt::toInt(std::floor(rect.height)) + yoffset;
    if (height > _maxHeight) _maxHeight = height;
}

std::shared_ptr<BitmapFont> BitmapFont::loadAngelCode(const std::shared_ptr<platform::BitmapData>& image,
                                                      const pugi::xml_document& description) {
    reset();
    auto self = std::static_pointer_cast<BitmapFont>(shared_from_this());
    if (!image) return self;
    _tileset = std::make_shared<platform::Tileset>(image);
    pugi::xml_node chars;
    for (pugi::xml_node font : description.children("font")) {
        if (pugi::xml_node common = font.child("common")) lineSpacing = intAttribute(common, "lineHeight");
        for (pugi::xml_node c : font.children("chars")) chars = c;
    }
    if (!chars) return self;
    rt::Int counter = 0;
    platform::Rectangle rect;
    for (pugi::xml_node ch : chars.children("char")) {
        rect = {double(intAttribute(ch, "x")), double(intAttribute(ch, "y")), double(intAttribute(ch, "width")),
                double(intAttribute(ch, "height"))};
        rt::Int xoffset = intAttribute(ch, "xoffset"), yoffset = intAttribute(ch, "yoffset");
        const rt::Int code = intAttribute(ch, "id");
        rt::Int xadvance = intAttribute(ch, "xadvance");
        _glyphString += rt::text::fromCharCode(code);
        if (rect.width > xadvance) {
            xadvance = rt::toInt(rect.width);
            xoffset = 0;
        }
        if (code == ' ' || code <= 0) yoffset = 1;
        setGlyph(code, rect, counter++, xoffset, yoffset, xadvance);
    }
    return self;
}

}  // namespace tindral::graphics::fonts

RT_CLASS_BEGIN(tindral::graphics::fonts::FontSymbol, "com.tindral.graphics.fonts.FontSymbol")
    RT_FIELD(xoffset);
    RT_FIELD(yoffset);
    RT_FIELD(xadvance);
    RT_FIELD(tileID);
RT_CLASS_END()
RT_CLASS_BEGIN(tindral::graphics::fonts::BitmapFont, "com.tindral.graphics.fonts.BitmapFont")
    RT_FIELD(_glyphs);
    RT_FIELD(_num_letters);
    RT_FIELD(_glyphString);
    RT_FIELD(_maxHeight);
    RT_FIELD(isDefault);
    RT_FIELD(lineSpacing);
    RT_READONLY_PROPERTY(numLetters);
    RT_METHOD(getFontHeight);
RT_CLASS_END()
