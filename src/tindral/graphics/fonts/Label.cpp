/*
 * Keeps a label's settings and turns its text into rows and tile layers. The setters store a value
 * and, when the stored state changes, go through relayout to updateBitmapData. That method has
 * layOutRows split the text, derives the label's size from the rows, rebuilds the layers and lets
 * the font draw each row into them. Measuring and drawing share _letterSpacing and _fontScale, so
 * a row takes the width it was wrapped for. Everything below updateBitmapData relies on its check
 * that _font is set.
 */
#include "tindral/graphics/fonts/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Tilemap.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "runtime/Text.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/graphics/fonts/BitmapFont.h"
#include "tindral/graphics/fonts/DefaultFontGenerator.h"
#include "tindral/graphics/fonts/TextAlign.h"
#include "tindral/models/Font.h"
#include "tindral/utils/ColorMatrix.h"
#include "tindral/utils/Utils.h"

namespace tindral::graphics::fonts {

namespace {

// The generator runs only while nothing is stored under "default", so later labels share the first
// one's font.
std::shared_ptr<BitmapFont> defaultFont() {
    auto font = BitmapFont::fetch("default");
    if (!font) {
        DefaultFontGenerator::generateAndStoreDefaultFont();
        font = BitmapFont::fetch("default");
    }
    return font;
}

// Removes one space at most, the separator that row assembly puts after each word; further spaces
// at the end stay.
std::string withoutTrailingSpace(const std::string& row) {
    return !row.empty() && row.back() == ' ' ? row.substr(0, row.size() - 1) : row;
}

}  // namespace

// The anchor begins as the shared Utils::zero point, so updatePosition can read it at once. Give
// the label another point rather than changing that one in place.
Label::Label(std::shared_ptr<BitmapFont> font)
    : _font(font ? std::move(font) : defaultFont()), cacheParentAnchor(utils::Utils::zero) {
    setCacheAsBitmap(true);
    _pendingTextChange = true;
    updateBitmapData();
}

// The flag goes up first: if updateBitmapData returns early for want of a font, it stays up and a
// later update() tries again.
void Label::relayout() {
    _pendingTextChange = true;
    updateBitmapData();
}

// Returns the argument as given; _text may differ from it by converted newlines and upper case.
std::string Label::set_text(std::string value) {
    std::string converted = rt::text::replace(value, "\\n", "\n");
    if (converted != _text) {
        _text = _autoUpperCase ? rt::text::toUpperCase(converted) : converted;
        relayout();
    }
    return value;
}

// Serves the settings that are stored exactly as given. Setters that convert their value or touch
// a second field are written out by hand. The field is assigned before relayout because the layout
// reads it.
#define TINDRAL_LABEL_SETTER(Type, name, field) \
    Type Label::set_##name(Type value) {        \
        if (value != field) {                   \
            field = value;                      \
            relayout();                         \
        }                                       \
        return value;                           \
    }

// wordWrap matters only while fixedWidth is on; otherwise each line becomes one row whatever its
// length.
TINDRAL_LABEL_SETTER(rt::Int, color, _color)
TINDRAL_LABEL_SETTER(bool, useColor, _useColor)
TINDRAL_LABEL_SETTER(rt::Int, outlineColor, _outlineColor)
TINDRAL_LABEL_SETTER(rt::Int, shadowColor, _shadowColor)
TINDRAL_LABEL_SETTER(rt::Int, alignment, _alignment)
TINDRAL_LABEL_SETTER(rt::Int, padding, _padding)
TINDRAL_LABEL_SETTER(bool, wordWrap, _wordWrap)
TINDRAL_LABEL_SETTER(bool, fixedWidth, _fixedWidth)
TINDRAL_LABEL_SETTER(bool, multiLine, _multiLine)
TINDRAL_LABEL_SETTER(bool, background, _background)

#undef TINDRAL_LABEL_SETTER

bool Label::set_outline(bool value) {
    if (value != _outline) {
        _outline = value;
        // Cleared directly, not through set_shadow, so the switch costs one layout. Turning the
        // outline off later does not bring the shadow back.
        if (value) _shadow = false;
        relayout();
    }
    return value;
}

bool Label::set_shadow(bool value) {
    if (value != _shadow) {
        _shadow = value;
        // Must precede the layout, which would otherwise still reserve the outline's 2 pixels and
        // draw its layer.
        if (value) _outline = false;
        relayout();
    }
    return value;
}

rt::Int Label::set_backgroundColor(rt::Int value) {
    if (value != _backgroundColor) {
        _backgroundColor = value;
        // With the background off the colour is only kept; set_background(true) lays out and picks
        // it up.
        if (_background) relayout();
    }
    return value;
}

// The stored (converted) values are compared, so setting the same spacing again does not lay out again.
rt::Float Label::set_lineSpacing(rt::Float value) {
    // For example -2.7 becomes 2.7 and is stored as 2, so rows never move closer than their own
    // height.
    const rt::Int stored = rt::toInt(std::floor(std::fabs(value)));
    if (stored != _lineSpacing) {
        _lineSpacing = stored;
        relayout();
    }
    return value;
}

rt::Float Label::set_letterSpacing(rt::Float value) {
    // The sign is kept here and floor rounds downwards: -1.5 is stored as -2.
    const rt::Int stored = rt::toInt(std::floor(value));
    if (stored != _letterSpacing) {
        _letterSpacing = stored;
        relayout();
    }
    return value;
}

rt::Float Label::set_fontScale(rt::Float value) {
    const rt::Float stored = std::fabs(value);
    if (stored != _fontScale) {
        _fontScale = stored;
        relayout();
    }
    return value;
}

bool Label::set_autoUpperCase(bool value) {
    _autoUpperCase = value;
    // Goes through set_text, so a text already in upper case is not laid out again. Turning the
    // option off leaves the text as it is, since the former letters are not kept.
    if (value) set_text(rt::text::toUpperCase(_text));
    return value;
}

std::shared_ptr<BitmapFont> Label::set_font(std::shared_ptr<BitmapFont> value) {
    // Fonts are compared by pointer: one refilled in place counts as unchanged and needs a call of
    // updateBitmapData to show.
    if (value && value != _font) {
        _font = value;
        relayout();
    }
    return value;
}

std::shared_ptr<models::Font> Label::set_tindralFont(std::shared_ptr<models::Font> value) {
    // Kept even when it brings no bitmap font, because updateScale asks the resource again.
    _tindralFont = value;
    if (value) set_font(value->font);
    return value;
}

rt::Float Label::set_labelX(rt::Float value) {
    // The unscaled coordinate is kept so that updatePosition can derive the position anew when the
    // scale changes.
    labelX = value;
    setX(value * Engine::SCALE);
    return value;
}

rt::Float Label::set_labelY(rt::Float value) {
    labelY = value;
    setY(value * Engine::SCALE);
    return value;
}

// Until a width is set the field is 1 wide, and with the default wrapping, words wider than that
// are dropped.
rt::Int Label::setWidth(std::optional<rt::Int> width) {
    const rt::Int stored = width && *width > 0 ? *width : 1;
    if (stored != _fieldWidth) {
        _fieldWidth = stored;
        relayout();
    }
    return _fieldWidth;
}

// The value goes into the drawn tiles and the background fill, so a change means drawing again.
void Label::setAlpha(rt::Float value) {
    if (value != _alpha) {
        _alpha = value;
        relayout();
    }
}

void Label::update() {
    if (_pendingTextChange) updateBitmapData();
}

// With labelX 10, a scale of 2 and an anchor x of 5, the label lands at 15.
void Label::updatePosition() {
    setX(labelX * Engine::SCALE - cacheParentAnchor->x);
    setY(labelY * Engine::SCALE - cacheParentAnchor->y);
}

void Label::updateScale() {
    updatePosition();
    // The resource may hold another bitmap font by now; set_font lays out again only if it does.
    if (_tindralFont) set_font(_tindralFont->font);
}

// The colour is a filter on the whole map, which is why outline and shadow need maps of their own
// for the same glyphs.
void Label::tint(platform::Tilemap& tilemap, rt::Int color) {
    auto matrix = std::make_shared<utils::ColorMatrix>();
    tilemap.setFilters({matrix->colorize(color, 1)->getFilter()});
}

// With _font gone, later setters store their values but draw nothing until a font is set again.
void Label::destroy() {
    _tindralFont = nullptr;
    _font = nullptr;
    removeChildren();
    _shadowTilemap = _outlineTilemap = _characterTilemap = nullptr;
}

rt::Int Label::widthOf(const std::string& row) const {
    return _font->getTextWidth(row, _letterSpacing, _fontScale);
}

// textWidth comes in as the field width and leaves as the widest measured row if that is larger: a
// field of 50 with unfixed lines of 30 and 80 gives 80.
std::vector<std::string> Label::layOutRows(rt::Int& textWidth) const {
    std::vector<std::string> lines = rt::text::split(_text, "\n");
    if (!_multiLine && lines.size() > 1) lines.resize(1);
    std::vector<std::string> rows;
    auto widen = [&](const std::string& row) {
        textWidth = rt::toInt(std::floor(std::max<rt::Float>(textWidth, widthOf(row))));
    };
    for (const std::string& line : lines) {
        if (!_fixedWidth) {
            rows.push_back(line);
            widen(line);
            continue;
        }
        const std::vector<std::string> words = rt::text::split(line, " ");
        std::string row;
        if (!_wordWrap) {
            // Whole words while they fit, then the first that does not, unit by unit; the rest is dropped.
            bool cut = false;
            // If every character, space included, measures 10 and the field is 50, "ab cdef" keeps
            // "ab " (30), then adds "c" and "d" (50) and stops at "e", giving "ab cd".
            for (const std::string& word : words) {
                std::string candidate = row + word + " ";
                if (widthOf(candidate) <= _fieldWidth) {
                    row = std::move(candidate);
                    continue;
                }
                // A word that fits only without its separator space also comes here and is added
                // whole.
                const rt::Int n = rt::text::length(word);
                for (rt::Int k = 0; k < n; ++k) {
                    std::string longer = row + rt::text::charAt(word, k);
                    if (widthOf(longer) > _fieldWidth) break;
                    row = std::move(longer);
                }
                cut = true;
                break;
            }
            rows.push_back(cut ? row : withoutTrailingSpace(row));
            widen(rows.back());
            continue;
        }
        bool broke = false;
        // The index moves on only when a word is placed or dropped; a word that overflows closes
        // the row and is tried again on an empty one. With characters of 10 and a field of 50, "ab
        // cd" becomes two rows, as the test counts the space after "cd" and gets 60.
        for (std::size_t i = 0; i < words.size();) {
            std::string candidate = row + words[i] + " ";
            if (widthOf(candidate) <= _fieldWidth) {
                row = std::move(candidate);
                ++i;
                broke = false;
                continue;
            }
            if (row.empty()) {
                ++i;  // fits on no row
                broke = false;
                continue;
            }
            rows.push_back(withoutTrailingSpace(row));
            row.clear();
            broke = true;
            if (!_multiLine) break;
        }
        // broke is still set only after the single-line exit above, whose row is already stored.
        // An empty line therefore still yields one empty row and keeps its height.
        if (!broke) {
            rows.push_back(withoutTrailingSpace(row));
            widen(rows.back());
        }
    }
    return rows;
}

std::shared_ptr<platform::Tilemap> Label::addLayer(rt::Int w, rt::Int h) {
    auto map = std::make_shared<platform::Tilemap>(w, h, _font->getTileset(), Config::antialias);
    addChild(map);
    return map;
}

void Label::updateBitmapData() {
    if (!_font) return;
    rt::Int textWidth = _fieldWidth;
    const rt::Int fontHeight = _font->getFontHeight();
    laidOutRows_ = layOutRows(textWidth);
    const auto n = static_cast<rt::Int>(laidOutRows_.size());

    // The outline spreads each glyph over offsets 0 to 2, hence 2 more: field 100, padding 4 and
    // outline give 110.
    const rt::Int W = textWidth + 2 * _padding + (_outline ? 2 : 0);
    // Two rows of font height 10 at scale 1.5, with padding 4 and outline, give 8 + 30 + 2 = 40; a
    // line spacing of 3 then adds 3 once, between the rows.
    rt::Int H = rt::toInt(std::floor(
        2 * _padding + std::max<rt::Float>(1, n * fontHeight * _fontScale + (_shadow ? 1 : 0) + (_outline ? 2 : 0))));
    if (n >= 1) H += (n - 1) * _lineSpacing;

    // Cleared even with the background off, so that a former one disappears.
    graphics()->clear();
    if (_background) {
        graphics()->beginFill(static_cast<uint32_t>(_backgroundColor), _alpha);
        graphics()->drawRect(0, 0, W, H);
        graphics()->endFill();
    }
    // The maps have a fixed size, so each layout makes new ones. They are added in drawing order,
    // with the characters last and thus on top.
    removeChildren();
    _outlineTilemap = _shadowTilemap = nullptr;
    if (_outline) {
        _outlineTilemap = addLayer(W, H);
        tint(*_outlineTilemap, _outlineColor);
    }
    if (_shadow) {
        _shadowTilemap = addLayer(W, H);
        tint(*_shadowTilemap, _shadowColor);
    }
    _characterTilemap = addLayer(W, H);
    if (_useColor) tint(*_characterTilemap, _color);

    const rt::Int rowHeight = rt::toInt(std::floor(fontHeight * _fontScale)) + _lineSpacing;
    for (rt::Int k = 0; k < n; ++k) {
        const std::string& row = laidOutRows_[k];
        const rt::Int w = widthOf(row);
        rt::Int a = 0;
        if (_alignment == TextAlign::CENTER) {
            // In a fixed field of 100 a row of 41 leaves 59, and floor puts it at the whole pixel
            // 29.
            a = rt::toInt(std::floor(((_fixedWidth ? _fieldWidth : W) - w) * 0.5));
        } else if (_alignment == TextAlign::RIGHT) {
            // W includes the padding of both sides and x0 adds the left one again, so both come
            // off: W 108, padding 4 and row 41 give 59, and the row runs from 63 to 104.
            a = _fixedWidth ? _fieldWidth - w : W - w - 2 * _padding;
        }
        const rt::Int x0 = _padding + a, y0 = k * rowHeight + _padding;
        rt::Int s = 0;
        // Nine copies form a block around the middle offset (1, 1); s puts the characters there,
        // leaving a rim of one pixel on every side.
        if (_outline) {
            for (rt::Int i = 0; i < 3; ++i) {
                for (rt::Int j = 0; j < 3; ++j) {
                    _font->render(*_outlineTilemap, row, _alpha, x0 + i, y0 + j, _letterSpacing, _fontScale);
                }
            }
            s = 1;
        }
        if (_shadow) _font->render(*_shadowTilemap, row, _alpha, x0 + s + 1, y0 + s + 1, _letterSpacing, _fontScale);
        _font->render(*_characterTilemap, row, _alpha, x0 + s, y0 + s, _letterSpacing, _fontScale);
    }
    _pendingTextChange = false;
}

}  // namespace tindral::graphics::fonts

RT_CLASS_BEGIN(tindral::graphics::fonts::Label)
    RT_FIELD(_tindralFont);
    RT_FIELD(_font);
    RT_FIELD(_text);
    RT_FIELD(_color);
    RT_FIELD(_useColor);
    RT_FIELD(_outline);
    RT_FIELD(_outlineColor);
    RT_FIELD(_shadow);
    RT_FIELD(_shadowColor);
    RT_FIELD(_background);
    RT_FIELD(_backgroundColor);
    RT_FIELD(_alignment);
    RT_FIELD(_padding);
    RT_FIELD(_lineSpacing);
    RT_FIELD(_letterSpacing);
    RT_FIELD(_fontScale);
    RT_FIELD(_autoUpperCase);
    RT_FIELD(_wordWrap);
    RT_FIELD(_fixedWidth);
    RT_FIELD(_pendingTextChange);
    RT_FIELD(_fieldWidth);
    RT_FIELD(_multiLine);
    RT_FIELD(_alpha);
    RT_PROPERTY(text);
    RT_PROPERTY(color);
    RT_PROPERTY(useColor);
    RT_PROPERTY(outline);
    RT_PROPERTY(outlineColor);
    RT_PROPERTY(shadow);
    RT_PROPERTY(shadowColor);
    RT_PROPERTY(background);
    RT_PROPERTY(backgroundColor);
    RT_PROPERTY(alignment);
    RT_PROPERTY(padding);
    RT_PROPERTY(lineSpacing);
    RT_PROPERTY(letterSpacing);
    RT_PROPERTY(fontScale);
    RT_PROPERTY(autoUpperCase);
    RT_PROPERTY(wordWrap);
    RT_PROPERTY(fixedWidth);
    RT_PROPERTY(multiLine);
    RT_PROPERTY(font);
    RT_PROPERTY(tindralFont);
    RT_PROPERTY(labelX);
    RT_PROPERTY(labelY);
    RT_METHOD(setWidth);
    RT_METHOD(setAlpha);
    RT_METHOD(getAlpha);
    RT_METHOD(update);
    RT_METHOD(updateBitmapData);
    RT_METHOD(updatePosition);
    RT_METHOD(updateScale);
    RT_METHOD(destroy);
RT_CLASS_END()
