/*
 * Loads and drops a font's glyphs, falling back on one shared default. loadGraphics parses the
 * description, then fetches the sheet, and only with both in hand replaces font and sets
 * graphicsLoaded, so a failed load can be tried again by a later call. The font marked isDefault
 * also publishes its glyphs in the static defaultFont, which unloadGraphics hands to a font giving
 * up its own, so the default has to be loaded before others are unloaded.
 */
#include "tindral/models/Font.h"

#include <pugixml.hpp>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/graphics/fonts/BitmapFont.h"

namespace tindral::models {

namespace {

constexpr rt::TracePlace HERE{"com/tindral/models/Font", "com.tindral.models.Font"};

// The parsed description at the path, or null with a trace.
std::unique_ptr<pugi::xml_document> readDescription(const std::string& path) {
    auto text = platform::Assets::getText(path);
    if (!text) {
        rt::trace(HERE.at(0, "loadGraphics"), "Missing font description: " + path);
        return nullptr;
    }
    auto doc = std::make_unique<pugi::xml_document>();
    // pugixml's load_buffer works on its own copy of the bytes, so the document stays valid after
    // text is destroyed on return.
    pugi::xml_parse_result parsed = doc->load_buffer(text->data(), text->size());
    if (!parsed) {
        rt::trace(HERE.at(0, "loadGraphics"), "Unreadable font description " + path + ": " + parsed.description());
        return nullptr;
    }
    return doc;
}

}  // namespace

// Null until the default font has loaded; a font unloaded before then is left without glyphs, and
// its getHeight returns nothing.
std::shared_ptr<graphics::fonts::BitmapFont> Font::defaultFont;

void Font::resetStatics() {
    defaultFont = nullptr;
}

Font::Font(rt::Int ID, rt::Int atlasID, std::string name, bool isDefault)
    : Resource(ID, std::move(name), atlasID), isDefault(isDefault) {
    // Inside a constructor the virtual call resolves to Font's own loadGraphics, not to an
    // override in a subclass.
    if (isAtlasActive()) loadGraphics();
}

std::string Font::descriptionPath() const {
    if (isDefault) return "assets/graphics/default-font.fnt";
    return "assets/graphics/" + Engine::IMG_BASE + "/font-" + rt::intToString(ID) + ".fnt";
}

std::string Font::sheetPath() const {
    if (isDefault) return "assets/graphics/default-font.png";
    return "assets/graphics/" + Engine::IMG_BASE + "/font-" + rt::intToString(ID) + ".png";
}

void Font::loadGraphics() {
    if (graphicsLoaded) return;
    auto description = readDescription(descriptionPath());
    if (!description) return;
    // The default font's sheet may be shared from the cache; the others are read afresh.
    auto sheet = platform::Assets::getBitmapData(sheetPath(), isDefault);
    if (!sheet) {
        rt::trace(HERE.at(0, "loadGraphics"), "Missing font page: " + sheetPath());
        return;
    }
    auto loaded = std::make_shared<graphics::fonts::BitmapFont>()->loadAngelCode(sheet, *description);
    font = loaded;
    if (isDefault) {
        defaultFont = loaded;
        loaded->isDefault = true;
        // The default font's files are the same at every asset scale, so the scale is kept here;
        // the other fonts come from a folder chosen by scale and use 1.
        fontScale = Engine::SCALE;
    } else {
        fontScale = 1;
    }
    letterSpacing = 0;
    graphicsLoaded = true;
}

void Font::unloadGraphics() {
    if (!graphicsLoaded) return;
    font = defaultFont;
    fontScale = 1;
    letterSpacing = 0;
    graphicsLoaded = false;
}

std::optional<rt::Int> Font::getHeight() const {
    if (!font) return std::nullopt;
    return font->getFontHeight();
}

void Font::setLetterSpacing(rt::Float spacing) {
    letterSpacing = rt::toInt(spacing);
}

bool Font::isBitmapFont(const pugi::xml_document* description) const {
    // Declared outside the branch because it owns the tree that description points into during the
    // loops below.
    std::unique_ptr<pugi::xml_document> read;
    if (!description) {
        read = readDescription("assets/graphics/" + Engine::IMG_BASE + "/font-" + rt::intToString(ID) + ".fnt");
        if (!read) return false;
        description = read.get();
    }
    for (pugi::xml_node font : description->children("font")) {
        for (pugi::xml_node info : font.children("info")) {
            // The attribute only has to exist: an empty value or "0" counts as well.
            if (info.attribute("lspace")) return true;
        }
    }
    return false;
}

}  // namespace tindral::models

RT_CLASS_BEGIN(tindral::models::Font)
    RT_PARENT(tindral::models::Resource);
    RT_FIELD(font);
    RT_FIELD(fontScale);
    RT_FIELD(letterSpacing);
    RT_FIELD(isDefault);
    RT_FIELD(graphicsLoaded);
    RT_METHOD(getHeight);
    RT_METHOD(setLetterSpacing);
    RT_STATIC(defaultFont);
    RT_STATIC_METHOD(resetStatics);
RT_CLASS_END()
