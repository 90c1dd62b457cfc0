#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/InteractiveObject.h"
#include "platform/text/TextFormat.h"

typedef struct _cairo cairo_t;

namespace platform {

// A small text box: plain or simple HTML text ("<font color='#rrggbb'>", "<br>", "<p>", the basic entities),
// laid out in lines by line breaks and, with wordWrap, by the field's width, in one font. Its width and
// height are the box's size. Fonts: "_sans", "_serif", "_typewriter" or a system font name.
class TextField : public InteractiveObject {
public:
    TextField();
    ~TextField() override;

    Kind kind() const override { return Kind::TextField; }

    const std::string& text() const { return plain; }
    void setText(const std::string& t);
    std::string htmlText() const { return html; }
    void setHtmlText(const std::string& h);
    const TextFormat& defaultTextFormat() const { return format; }
    void setDefaultTextFormat(const TextFormat& f);
    uint32_t textColor() const { return format.color.value_or(0); }
    void setTextColor(uint32_t c);
    bool wordWrap() const { return wrap; }
    void setWordWrap(bool v);
    bool multiline() const { return multi; }
    void setMultiline(bool v) { multi = v; }
    bool selectable() const { return canSelect; }
    void setSelectable(bool v) { canSelect = v; }
    bool background() const { return hasBackground; }
    void setBackground(bool v) { hasBackground = v; }
    uint32_t backgroundColor() const { return bgColor; }
    void setBackgroundColor(uint32_t c) { bgColor = c & 0xFFFFFF; }
    bool border() const { return hasBorder; }
    void setBorder(bool v) { hasBorder = v; }
    uint32_t borderColor() const { return bdColor; }
    void setBorderColor(uint32_t c) { bdColor = c & 0xFFFFFF; }
    bool embedFonts() const { return embed; }
    void setEmbedFonts(bool v) { embed = v; }

    double width() const override;
    void setWidth(double v) override;
    double height() const override;
    void setHeight(double v) override;
    // Size of the laid-out text.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    Rectangle contentBounds() const override { return {0, 0, boxWidth, boxHeight}; }
    void render(cairo_t* cr, double alpha) const;

private:
    struct Run {
        std::string text;
        uint32_t color;
    };
    struct Line {
        std::vector<Run> runs;
        double width = 0;
    };
    void layout() const;
    std::string plain;
    std::string html;
    std::vector<Run> runs;  // the text with its colours; "\n" breaks lines
    TextFormat format;
    bool wrap = false, multi = false, canSelect = true, hasBackground = false, hasBorder = false, embed = false;
    uint32_t bgColor = 0xFFFFFF, bdColor = 0;
    double boxWidth = 100, boxHeight = 100;
    mutable bool laidOut = false;
    mutable std::vector<Line> lines;
    mutable double lineHeight = 0, ascent = 0, measuredWidth = 0;
};

}  // namespace platform
