#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "runtime/Class.h"
#include "runtime/Types.h"
#include "tindral/graphics/EngineScaleUpdateListener.h"

namespace platform {
class Tilemap;
}

namespace tindral::models {
class Font;
}

namespace tindral::graphics::fonts {

class BitmapFont;

// A text shown in a bitmap font: split into rows (at newlines, by word wrap inside the field width, or cut),
// aligned, and drawn as tiles in up to three tinted tile maps (outline, shadow, characters) over an optional
// background. Every setter that changes something lays the label out again at once.
class Label : public platform::Sprite, public EngineScaleUpdateListener {
public:
    RT_CLASS()

    // Without a font the stored "default" font is used, generated first when there is none.
    explicit Label(std::shared_ptr<BitmapFont> font = nullptr);

    const std::string& get_text() const { return _text; }
    // A backslash followed by "n" becomes a newline.
    std::string set_text(std::string value);
    rt::Int get_color() const { return _color; }
    rt::Int set_color(rt::Int value);
    bool get_useColor() const { return _useColor; }
    bool set_useColor(bool value);
    bool get_outline() const { return _outline; }
    // Turns the shadow off.
    bool set_outline(bool value);
    rt::Int get_outlineColor() const { return _outlineColor; }
    rt::Int set_outlineColor(rt::Int value);
    bool get_shadow() const { return _shadow; }
    // Turns the outline off.
    bool set_shadow(bool value);
    rt::Int get_shadowColor() const { return _shadowColor; }
    rt::Int set_shadowColor(rt::Int value);
    bool get_background() const { return _background; }
    bool set_background(bool value);
    rt::Int get_backgroundColor() const { return _backgroundColor; }
    rt::Int set_backgroundColor(rt::Int value);
    rt::Int get_alignment() const { return _alignment; }
    rt::Int set_alignment(rt::Int value);
    rt::Int get_padding() const { return _padding; }
    rt::Int set_padding(rt::Int value);
    rt::Int get_lineSpacing() const { return _lineSpacing; }
    // Stored as floor of the absolute value.
    rt::Float set_lineSpacing(rt::Float value);
    rt::Int get_letterSpacing() const { return _letterSpacing; }
    rt::Float set_letterSpacing(rt::Float value);
    rt::Float get_fontScale() const { return _fontScale; }
    rt::Float set_fontScale(rt::Float value);
    bool get_autoUpperCase() const { return _autoUpperCase; }
    bool set_autoUpperCase(bool value);
    bool get_wordWrap() const { return _wordWrap; }
    bool set_wordWrap(bool value);
    bool get_fixedWidth() const { return _fixedWidth; }
    bool set_fixedWidth(bool value);
    bool get_multiLine() const { return _multiLine; }
    bool set_multiLine(bool value);
    const std::shared_ptr<BitmapFont>& get_font() const { return _font; }
    // A null font keeps the current one.
    std::shared_ptr<BitmapFont> set_font(std::shared_ptr<BitmapFont> value);
    const std::shared_ptr<models::Font>& get_tindralFont() const { return _tindralFont; }
    // Follows the resource's bitmap font; none (or a resource without one) keeps the current font.
    std::shared_ptr<models::Font> set_tindralFont(std::shared_ptr<models::Font> value);
    rt::Float get_labelX() const { return labelX; }
    rt::Float set_labelX(rt::Float value);
    rt::Float get_labelY() const { return labelY; }
    rt::Float set_labelY(rt::Float value);

    // 0 or less (or none) stores 1; returns the stored width.
    rt::Int setWidth(std::optional<rt::Int> width);
    void setAlpha(rt::Float value);
    rt::Float getAlpha() const { return _alpha; }
    void update();
    void updateBitmapData();
    void updatePosition();
    void updateScale() override;
    void tint(platform::Tilemap& tilemap, rt::Int color);
    void destroy();

    // The rows of the last layout (for callers that measure them).
    const std::vector<std::string>& rows() const { return laidOutRows_; }

    std::shared_ptr<models::Font> _tindralFont;
    std::shared_ptr<BitmapFont> _font;
    std::string _text;
    rt::Int _color = 0;
    bool _useColor = true;
    bool _outline = false;
    rt::Int _outlineColor = 0;
    bool _shadow = false;
    rt::Int _shadowColor = 0;
    bool _background = false;
    rt::Int _backgroundColor = 0xFFFFFF;
    rt::Int _alignment = 1;
    rt::Int _padding = 0;
    rt::Int _lineSpacing = 0;
    rt::Int _letterSpacing = 0;
    rt::Float _fontScale = 1.0;
    bool _autoUpperCase = false;
    bool _wordWrap = true;
    bool _fixedWidth = true;
    bool _pendingTextChange = false;
    rt::Int _fieldWidth = 1;
    bool _multiLine = false;
    rt::Float _alpha = 1.0;
    rt::Float labelX = 0;
    rt::Float labelY = 0;
    std::shared_ptr<platform::Tilemap> _shadowTilemap, _outlineTilemap, _characterTilemap;
    std::shared_ptr<platform::Point> cacheParentAnchor;

private:
    void relayout();
    rt::Int widthOf(const std::string& row) const;
    std::vector<std::string> layOutRows(rt::Int& textWidth) const;
    std::shared_ptr<platform::Tilemap> addLayer(rt::Int w, rt::Int h);
    std::vector<std::string> laidOutRows_;
};

}  // namespace tindral::graphics::fonts
