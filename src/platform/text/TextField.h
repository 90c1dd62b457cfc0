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

    const std::string& text() const { return plain_; }
    void setText(const std::string& t);
    std::string htmlText() const { return html_; }
    void setHtmlText(const std::string& h);
    const TextFormat& defaultTextFormat() const { return format_; }
    void setDefaultTextFormat(const TextFormat& f);
    uint32_t textColor() const { return format_.color.value_or(0); }
    void setTextColor(uint32_t c);
    bool wordWrap() const { return wrap_; }
    void setWordWrap(bool v);
    bool multiline() const { return multi_; }
    void setMultiline(bool v) { multi_ = v; }
    bool selectable() const { return canSelect_; }
    void setSelectable(bool v) { canSelect_ = v; }
    bool background() const { return hasBackground_; }
    void setBackground(bool v) { hasBackground_ = v; }
    uint32_t backgroundColor() const { return bgColor_; }
    void setBackgroundColor(uint32_t c) { bgColor_ = c & 0xFFFFFF; }
    bool border() const { return hasBorder_; }
    void setBorder(bool v) { hasBorder_ = v; }
    uint32_t borderColor() const { return bdColor_; }
    void setBorderColor(uint32_t c) { bdColor_ = c & 0xFFFFFF; }
    bool embedFonts() const { return embed_; }
    void setEmbedFonts(bool v) { embed_ = v; }

    double width() const override;
    void setWidth(double v) override;
    double height() const override;
    void setHeight(double v) override;
    // Size of the laid-out text.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    Rectangle contentBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }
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
    std::string plain_;
    std::string html_;
    std::vector<Run> runs_;  // the text with its colours; "\n" breaks lines
    TextFormat format_;
    bool wrap_ = false, multi_ = false, canSelect_ = true, hasBackground_ = false, hasBorder_ = false, embed_ = false;
    uint32_t bgColor_ = 0xFFFFFF, bdColor_ = 0;
    double boxWidth_ = 100, boxHeight_ = 100;
    mutable bool laidOut_ = false;
    mutable std::vector<Line> lines_;
    mutable double lineHeight_ = 0, ascent_ = 0, measuredWidth_ = 0;
};

}  // namespace platform
