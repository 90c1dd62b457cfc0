#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/Class.h"
#include "runtime/Types.h"
#include "tindral/models/Resource.h"

namespace pugi {
class xml_document;
}

namespace tindral::graphics::fonts {
class BitmapFont;
}

namespace tindral::models {

// A bitmap font of the game: a BMFont XML description and its glyph sheet at the asset scale. The default font
// (isDefault) is read from a pair of files outside the scale folders and stands in for every font whose graphics
// were unloaded.
class Font : public Resource {
public:
    RT_CLASS()

    static std::shared_ptr<graphics::fonts::BitmapFont> defaultFont;
    static void resetStatics();

    // Loads at once when its atlas is active.
    Font(rt::Int ID, rt::Int atlasID, std::string name, bool isDefault);

    // A missing or unreadable description or sheet is traced and leaves the font as it was.
    void loadGraphics() override;
    void unloadGraphics() override;

    // The font's height, or nothing before it has glyphs.
    std::optional<rt::Int> getHeight() const;
    void setLetterSpacing(rt::Float spacing);
    // The description's "font" element has an "info" child with an "lspace" attribute (read from the asset
    // scale folder when none is given).
    bool isBitmapFont(const pugi::xml_document* description = nullptr) const;

    std::shared_ptr<graphics::fonts::BitmapFont> font;
    rt::Float fontScale = 1;
    rt::Int letterSpacing = 0;
    bool isDefault = false;
    bool graphicsLoaded = false;

private:
    std::string descriptionPath() const;
    std::string sheetPath() const;
};

}  // namespace tindral::models
