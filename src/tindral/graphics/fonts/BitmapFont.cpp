/*
 * Builds bitmap fonts from a glyph sheet and draws text with them as tiles. Both loaders start
 * with reset, create the tileset and then pass each glyph box to setGlyph, which fills the tileset
 * and the code-to-symbol map in step. Measuring and rendering read text through the same
 * forEachCode, so they see identical character codes. renderToImg wraps render in a temporary
 * tilemap and copies the result into an image.
 */
#include "tindral/graphics/fonts/BitmapFont.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/Tilemap.h"
#include "platform/display/Tileset.h"
#include "platform/geom/ColorTransform.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

namespace tindral::graphics::fonts {

namespace {

// A missing attribute and one that does not parse both count as 0, so the loader needs no error
// path for incomplete descriptions.
rt::Int intAttribute(const pugi::xml_node& node, const char* name) {
    pugi::xml_attribute a = node.attribute(name);
    return a ? rt::parseInt(a.value()).value_or(0) : 0;
}

int hexDigit(char16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Calls f(code) for every character code of the text, reading "~x" + four hexadecimal digits as one code.
template <class Units, class F>
void forEachUnitCode(const Units& units, F&& f) {
    const std::size_t n = units.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Going through unsigned char keeps a byte from becoming a negative code where char is
        // signed.
        rt::Int code = static_cast<unsigned char>(units[i]);
        if constexpr (sizeof(units[0]) == 2) code = static_cast<char16_t>(units[i]);
        if (code == '~' && i + 1 < n && units[i + 1] == 'x') {
            // The leading hexadecimal digits of the (up to) four units after the "x"; 0 when there are none.
            code = 0;
            for (std::size_t k = i + 2; k < std::min(n, i + 6); ++k) {
                const int d = hexDigit(static_cast<char16_t>(units[k]));
                if (d < 0) break;
                code = code * 16 + d;
            }
            f(code);
            // Together with the loop's own increment this steps over six units, however many
            // digits were read. "~x0041B" gives 65 and then B.
            i += 5;
            continue;
        }
        f(code);
    }
}

template <class F>
void forEachCode(std::string_view text, F&& f) {
    // ASCII text is walked byte by byte without conversion. Other text is walked as UTF-16, so a
    // character outside the basic plane arrives as two surrogate codes.
    if (rt::text::isAscii(text)) {
        forEachUnitCode(text, f);
    } else {
        forEachUnitCode(rt::text::toUtf16(text), f);
    }
}

}  // namespace

std::shared_ptr<rt::StringMap<std::shared_ptr<BitmapFont>>> BitmapFont::_storedFonts =
    std::make_shared<rt::StringMap<std::shared_ptr<BitmapFont>>>();

// The map shares ownership, so a stored font stays alive without another holder; storing under the
// same name replaces the entry.
void BitmapFont::store(const std::string& name, const std::shared_ptr<BitmapFont>& font) {
    _storedFonts->set(name, font);
}

std::shared_ptr<BitmapFont> BitmapFont::fetch(const std::string& name) {
    return _storedFonts->get(name);
}

// Leaves an empty but usable glyph map, unlike dispose, which drops it. lineSpacing is not
// touched, so it keeps its value when the next description has no "common" element.
void BitmapFont::reset() {
    _tileset = nullptr;
    _num_letters = 0;
    _glyphs = std::make_shared<Glyphs>();
    _maxHeight = 0;
    _glyphString.clear();
}

void BitmapFont::dispose() {
    _tileset = nullptr;
    _glyphs = nullptr;
    _num_letters = 0;
}

// The caller must pass glyphIndex in the order of the calls, starting at 0 on a fresh tileset,
// because it becomes the tile ID of the rectangle added here. A repeated code replaces the earlier
// symbol but still adds a rectangle and raises _num_letters.
void BitmapFont::setGlyph(rt::Int code, platform::Rectangle& rect, rt::Int glyphIndex, rt::Int xoffset, rt::Int yoffset,
                          rt::Int xadvance) {
    // An empty box, such as that of a space, grows to one pixel and is still added, which keeps
    // later tile IDs aligned. The caller's rectangle is changed too.
    if (rect.width == 0) rect.width = 1;
    if (rect.height == 0) rect.height = 1;
    if (_tileset) _tileset->addRect(rect);
    auto symbol = std::make_shared<FontSymbol>();
    symbol->tileID = glyphIndex;
    symbol->xoffset = xoffset;
    symbol->yoffset = yoffset;
    symbol->xadvance = xadvance;
    if (!_glyphs) _glyphs = std::make_shared<Glyphs>();
    _glyphs->set(code, symbol);
    ++_num_letters;
    // Measured from the top of the line: a glyph 12 high with a yoffset of 3 needs 15.
    const rt::Int height = rt::toInt(std::floor(rect.height)) + yoffset;
    if (height > _maxHeight) _maxHeight = height;
}

std::shared_ptr<BitmapFont> BitmapFont::loadAngelCode(const std::shared_ptr<platform::BitmapData>& image,
                                                      const pugi::xml_document& description) {
    reset();
    if (!image) return self();
    _tileset = std::make_shared<platform::Tileset>(image);
    pugi::xml_node chars;
    for (pugi::xml_node font : description.children("font")) {
        if (pugi::xml_node common = font.child("common")) lineSpacing = intAttribute(common, "lineHeight");
        // The last "chars" element found wins.
        for (pugi::xml_node c : font.children("chars")) chars = c;
    }
    if (!chars) return self();
    rt::Int counter = 0;
    platform::Rectangle rect;
    for (pugi::xml_node ch : chars.children("char")) {
        rect = {double(intAttribute(ch, "x")), double(intAttribute(ch, "y")), double(intAttribute(ch, "width")),
                double(intAttribute(ch, "height"))};
        rt::Int xoffset = intAttribute(ch, "xoffset"), yoffset = intAttribute(ch, "yoffset");
        const rt::Int code = intAttribute(ch, "id");
        rt::Int xadvance = intAttribute(ch, "xadvance");
        _glyphString += rt::text::fromCharCode(code);
        // Keeps a glyph from being wider than its advance: width 9 with an advance of 7 becomes an
        // advance of 9 with no xoffset. This runs before setGlyph widens empty boxes, so that
        // widening does not affect the advance.
        if (rect.width > xadvance) {
            xadvance = rt::toInt(rect.width);
            xoffset = 0;
        }
        if (code == ' ' || code <= 0) yoffset = 1;
        setGlyph(code, rect, counter++, xoffset, yoffset, xadvance);
    }
    return self();
}

// Finds glyph boxes left to right, then top to bottom, and appends them to rects in that order.
// Width is measured along a box's top row and height down its left column, so those two edges must
// be free of background pixels. The source image stays unchanged; the returned clone has its
// background cleared.
std::shared_ptr<platform::BitmapData> BitmapFont::prepareBitmapData(const std::shared_ptr<platform::BitmapData>& image,
                                                                    std::vector<platform::Rectangle>& rects) {
    const int w = image->width(), h = image->height();
    const uint32_t corner = image->getPixel32(0, 0);
    // The top-left pixel defines the background. Box detection ignores alpha, whereas the clearing
    // below compares the full value including alpha.
    const uint32_t background = corner & 0xFFFFFF;
    auto isBackground = [&](int x, int y) { return (image->getPixel32(x, y) & 0xFFFFFF) == background; };
    for (int y = 0; y < h;) {
        int rowHeight = 0;
        for (int x = 0; x < w;) {
            if (isBackground(x, y)) {
                ++x;
                continue;
            }
            int right = x + 1;
            while (right < w && !isBackground(right, y)) ++right;
            int bottom = y + 1;
            while (bottom < h && !isBackground(x, bottom)) ++bottom;
            const int boxHeight = bottom - y;
            rects.push_back({double(x), double(y), double(right - x), double(boxHeight)});
            rowHeight = std::max(rowHeight, boxHeight);
            _maxHeight = std::max(_maxHeight, boxHeight);
            x = right;
        }
        // Skips the tallest box and the row under it, which is background below that box's left
        // edge. Boxes 8 and 10 high starting at y = 2 continue the scan at 13; a row without boxes
        // advances by one.
        y += rowHeight + 1;
    }
    auto result = image->clone();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (result->getPixel32(x, y) == corner) result->setPixel32(x, y, 0);
        }
    }
    return result;
}

std::shared_ptr<BitmapFont> BitmapFont::loadPixelizer(const std::shared_ptr<platform::BitmapData>& image,
                                                      const std::string& letters) {
    reset();
    // Must follow reset, which empties the string.
    _glyphString = letters;
    if (!image) return self();
    std::vector<platform::Rectangle> boxes;
    _tileset = std::make_shared<platform::Tileset>(prepareBitmapData(image, boxes));
    const std::u16string units = rt::text::toUtf16(letters);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Box i belongs to UTF-16 unit i of the letters. Surplus boxes all get code 0, and surplus
        // letters get no glyph.
        const rt::Int code = i < units.size() ? static_cast<rt::Int>(units[i]) : 0;
        setGlyph(code, boxes[i], static_cast<rt::Int>(i), 0, 0, rt::toInt(std::floor(boxes[i].width)));
    }
    return self();
}

// Codes without a glyph add no advance. The summed advance is scaled and rounded once, halves
// upward, and the unscaled spacing is added between characters: advances 5 and 6 at scale 1.5 give
// 16.5, so 17, and a spacing of 2 makes 19.
rt::Int BitmapFont::getTextWidth(std::string_view text, rt::Int letterSpacing, rt::Float fontScale) const {
    rt::Float sum = 0;
    if (_glyphs) {
        forEachCode(text, [&](rt::Int code) {
            if (auto g = _glyphs->get(code)) sum += g->xadvance;
        });
    }
    rt::Int width = rt::toInt(std::floor(sum * fontScale + 0.5));
    const rt::Int length = rt::text::length(text);
    if (length >= 2) width += (length - 1) * letterSpacing;
    return width;
}

// Places one tile per visible glyph while _point moves along as the pen. The pen restarts at the
// offsets on each call and keeps fractions, so rounding does not build up across a long text.
void BitmapFont::render(platform::Tilemap& tilemap, std::string_view text, rt::Float alpha, rt::Int xOffset,
                        rt::Int yOffset, rt::Int letterSpacing, rt::Float fontScale) {
    _point = {double(xOffset), double(yOffset)};
    if (!_glyphs) return;
    forEachCode(text, [&](rt::Int code) {
        auto g = _glyphs->get(code);
        if (!g) return;
        // A space needs no tile but still moves the pen below; a code without a glyph has already
        // returned and moves nothing.
        if (code != 32) {
            auto tile = std::make_shared<platform::Tile>(g->tileID, _point.x + g->xoffset * fontScale,
                                                         _point.y + g->yoffset * fontScale, fontScale, fontScale);
            tile->alpha = alpha;
            tilemap.addTile(tile);
        }
        // Only the advance is scaled: 6 at scale 1.5 with a spacing of 1 moves the pen by 10.
        _point.x += g->xadvance * fontScale + letterSpacing;
    });
}

void BitmapFont::renderToImg(platform::BitmapData& image, std::string_view text, rt::Int color, rt::Float alpha,
                             rt::Int xOffset, rt::Int yOffset, rt::Int letterSpacing, rt::Float fontScale,
                             bool useColor) {
    if (!_tileset) return;
    // Pixel-art glyphs are sampled nearest-neighbour.
    platform::Tilemap tilemap(image.width(), image.height(), _tileset, false);
    render(tilemap, text, alpha, xOffset, yOffset, letterSpacing, fontScale);
    if (useColor) {
        // The colour's channels become multipliers, so white glyph pixels take the colour exactly
        // and darker ones are darkened in proportion; 0xFF8000 gives 1, about 0.5 and 0. The alpha
        // multiplier stays 1 because each tile already carries its alpha.
        const platform::ColorTransform tint(((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                                            (color & 0xFF) / 255.0, 1);
        image.draw(tilemap, nullptr, &tint);
    } else {
        image.draw(tilemap);
    }
    tilemap.removeTiles();
}

// Searches the letter list rather than the glyph map, so it still answers after dispose, which
// leaves _glyphString in place. Several characters match only if they stand together in that
// order.
bool BitmapFont::containsCharacter(const std::string& character) const {
    return rt::text::indexOf(_glyphString, character) >= 0;
}

}  // namespace tindral::graphics::fonts

RT_CLASS_BEGIN(tindral::graphics::fonts::FontSymbol)
    RT_FIELD(xoffset);
    RT_FIELD(yoffset);
    RT_FIELD(xadvance);
    RT_FIELD(tileID);
RT_CLASS_END()
RT_CLASS_BEGIN(tindral::graphics::fonts::BitmapFont)
    RT_FIELD(_glyphs);
    RT_FIELD(_num_letters);
    RT_FIELD(_tileset);
    RT_FIELD(_glyphString);
    RT_FIELD(_maxHeight);
    RT_FIELD(isDefault);
    RT_FIELD(lineSpacing);
    RT_READONLY_PROPERTY(numLetters);
    RT_METHOD(getFontHeight);
    RT_METHOD(getTileset);
    RT_METHOD(containsCharacter);
    RT_METHOD(reset);
    RT_METHOD(dispose);
    RT_STATIC(_storedFonts);
    RT_STATIC_METHOD(store);
    RT_STATIC_METHOD(fetch);
RT_CLASS_END()
