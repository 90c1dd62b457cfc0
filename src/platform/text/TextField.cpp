/*
 * Turns plain or simple HTML text into coloured runs, breaks the runs into lines and draws them
 * with cairo. setText and setHtmlText fill runs_; layout derives lines_ and the measurements from
 * runs_, the format and the box width. The result is cached behind laidOut_, so a setter that
 * changes one of these inputs must clear the flag. The size getters and render call layout first,
 * which does the work only when the flag is clear.
 */
#include "platform/text/TextField.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/render/ImageSurface.h"
#include "platform/render/PixelOps.h"

namespace platform {

namespace {

// For other fonts the result points into the argument's own buffer, so the string must outlive the
// use of the pointer; callers keep it in a local variable.
const char* family(const std::string& font) {
    if (font == "_sans") return "DejaVu Sans";
    if (font == "_serif") return "DejaVu Serif";
    if (font == "_typewriter") return "DejaVu Sans Mono";
    return font.c_str();
}

// Decodes in a single pass, so "&amp;lt;" becomes "&lt;" and not "<". An unknown entity stays as
// written, and "&nbsp;" becomes an ordinary space at which a line may break.
std::string decodeEntities(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            static const std::pair<const char*, char> ENTITIES[] = {{"&lt;", '<'},   {"&gt;", '>'},    {"&amp;", '&'},
                                                                    {"&quot;", '"'}, {"&apos;", '\''}, {"&nbsp;", ' '}};
            bool done = false;
            for (const auto& [name, ch] : ENTITIES) {
                size_t n = std::char_traits<char>::length(name);
                if (s.compare(i, n, name) == 0) {
                    out += ch;
                    i += n - 1;
                    done = true;
                    break;
                }
            }
            if (done) continue;
        }
        out += s[i];
    }
    return out;
}

std::string lower(std::string s) {
    // The cast keeps bytes above 127 from reaching tolower as negative numbers, for which its
    // behaviour is undefined.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Reads six hex digits after the first "#" that follows "color": color="#FF8000" gives 0xFF8000.
// Fewer digits, as in "#F80", give the fallback, and digits after the sixth are ignored. A
// position found in the lowercase copy fits tag too, since lower keeps the length.
uint32_t parseColor(const std::string& tag, uint32_t fallback) {
    size_t p = lower(tag).find("color");
    if (p == std::string::npos) return fallback;
    size_t hash = tag.find('#', p);
    if (hash == std::string::npos) return fallback;
    uint32_t v = 0;
    int digits = 0;
    for (size_t i = hash + 1; i < tag.size() && digits < 6; ++i, ++digits) {
        char c = tag[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) break;
        v = v * 16 + uint32_t(d);
    }
    return digits == 6 ? v : fallback;
}

}  // namespace

TextField::TextField() = default;
TextField::~TextField() = default;

void TextField::setText(const std::string& t) {
    plain_ = t;
    html_ = t;
    runs_ = {{t, textColor()}};
    // layout breaks lines at "\n" alone, so carriage returns are turned into it here; plain_ and
    // html_ keep the text as given.
    for (auto& r : runs_)
        for (char& c : r.text)
            if (c == '\r') c = '\n';
    laidOut_ = false;
}

// Splits the markup at its tags: a<font color="#FF0000">b</font>c gives "a" in the default colour,
// "b" in red and "c" in the default again. Tags other than br, p and font are dropped while the
// text between them stays.
void TextField::setHtmlText(const std::string& h) {
    html_ = h;
    runs_.clear();
    // A stack of the colours in force. The default at the bottom is never popped, so back() is
    // valid even with surplus closing font tags.
    std::vector<uint32_t> colors{textColor()};
    std::string current;
    auto flush = [&] {
        if (!current.empty()) runs_.push_back({decodeEntities(current), colors.back()});
        current.clear();
    };
    for (size_t i = 0; i < h.size();) {
        if (h[i] == '<') {
            size_t end = h.find('>', i);
            if (end == std::string::npos) {
                // A "<" without a later ">" is no tag: the rest of the input is kept as text.
                current += h.substr(i);
                break;
            }
            std::string tag = h.substr(i + 1, end - i - 1);
            // Cutting at the slash makes "br/" read as "br". A closing tag starts with the slash
            // and would come out empty, so its name is taken again below.
            std::string name = lower(tag.substr(0, tag.find_first_of(" /\t")));
            bool closing = !tag.empty() && tag[0] == '/';
            if (closing) name = lower(tag.substr(1));
            // Text gathered so far must become a run before the tag changes the colour stack.
            flush();
            if (name == "br" || (name == "p" && closing)) {
                runs_.push_back({"\n", colors.back()});
            } else if (name == "font") {
                if (closing) {
                    if (colors.size() > 1) colors.pop_back();
                } else {
                    // A font tag without a usable colour pushes the current one again, so that its
                    // closing tag pops its own entry and not an outer one.
                    colors.push_back(parseColor(tag, colors.back()));
                }
            }
            i = end + 1;
        } else {
            current += h[i++];
        }
    }
    flush();
    plain_.clear();
    for (const Run& r : runs_) plain_ += r.text;
    laidOut_ = false;
}

// Runs already made keep their colours; the font, size, style and spacing apply to them at the
// next layout.
void TextField::setDefaultTextFormat(const TextFormat& f) {
    format_ = f;
    laidOut_ = false;
}

// Recolours the existing runs too, including those coloured by font tags. The mask drops the top
// byte: 0xFF112233 is stored as 0x112233.
void TextField::setTextColor(uint32_t c) {
    format_.color = c & 0xFFFFFF;
    for (Run& r : runs_) r.color = c & 0xFFFFFF;
    // The laid-out lines hold copies of the runs' colours.
    laidOut_ = false;
}

void TextField::setWordWrap(bool v) {
    wrap_ = v;
    laidOut_ = false;
}

double TextField::width() const {
    return boxWidth_ * std::abs(scaleX());
}
double TextField::height() const {
    return boxHeight_ * std::abs(scaleY());
}
void TextField::setWidth(double v) {
    boxWidth_ = std::isfinite(v) ? std::max(0.0, v) : 0;
    laidOut_ = false;
}
// The height does not clear laidOut_, because lines are broken by width alone; render uses the
// height for clipping and the frame.
void TextField::setHeight(double v) {
    boxHeight_ = std::isfinite(v) ? std::max(0.0, v) : 0;
}

void TextField::layout() const {
    if (laidOut_) return;
    laidOut_ = true;
    lines_.clear();
    cairo_t* cr = measuringContext();
    std::string font = format_.font.value_or("_sans");
    cairo_select_font_face(cr, family(font),
                           format_.italic.value_or(false) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           format_.bold.value_or(false) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, std::max(1.0, format_.size.value_or(12)));
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    ascent_ = fe.ascent;
    lineHeight_ = fe.height + format_.leading.value_or(0);
    auto advance = [&](const std::string& s) {
        cairo_text_extents_t te;
        cairo_text_extents(cr, s.c_str(), &te);
        return te.x_advance;
    };
    // A box 100 wide leaves 96 for text.
    double limit = boxWidth_ - 4;  // the box keeps a 2-pixel gutter on each side
    Line line;
    auto newLine = [&] {
        lines_.push_back(std::move(line));
        line = Line();
    };
    for (const Run& run : runs_) {
        size_t i = 0;
        while (i < run.text.size()) {
            if (run.text[i] == '\n') {
                newLine();
                ++i;
                continue;
            }
            // The next word with the spaces after it.
            size_t j = i;
            while (j < run.text.size() && run.text[j] != ' ' && run.text[j] != '\n') ++j;
            while (j < run.text.size() && run.text[j] == ' ') ++j;
            std::string word = run.text.substr(i, j - i);
            double wWidth = advance(word);
            // Trailing spaces do not count against the limit: with 96 available and 80 used, a
            // word 16 wide still fits even if the space after it sticks out. The test for a
            // non-empty line lets a word wider than the box stay on the line it starts, without a
            // blank one before it.
            if (wrap_ && line.width > 0 && line.width + advance(word.substr(0, word.find_last_not_of(' ') + 1)) > limit)
                newLine();
            // Neighbouring words of one colour are joined, so render draws them with one call.
            if (!line.runs.empty() && line.runs.back().color == run.color)
                line.runs.back().text += word;
            else
                line.runs.push_back({word, run.color});
            line.width += wWidth;
            i = j;
        }
    }
    // The last line is added even when empty, so empty text has one line and "a\n" has two.
    lines_.push_back(std::move(line));
    measuredWidth_ = 0;
    for (const Line& l : lines_) measuredWidth_ = std::max(measuredWidth_, l.width);
}

double TextField::textWidth() const {
    layout();
    return measuredWidth_;
}

double TextField::textHeight() const {
    layout();
    return lines_.size() * lineHeight_;
}

int TextField::numLines() const {
    layout();
    return int(lines_.size());
}

// Draws from back to front: background, text, border. The text is clipped to the box, and the clip
// is undone before the border is drawn.
void TextField::render(cairo_t* cr, double alpha) const {
    layout();
    if (hasBackground_) {
        cairo_rectangle(cr, 0, 0, boxWidth_, boxHeight_);
        UnitRgb c = unitRgb(bgColor_);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, boxWidth_, boxHeight_);
    cairo_clip(cr);
    std::string font = format_.font.value_or("_sans");
    // The font is chosen with the same values as in layout; if the two differed, the measured
    // widths would no longer fit the glyphs drawn.
    cairo_select_font_face(cr, family(font),
                           format_.italic.value_or(false) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           format_.bold.value_or(false) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, std::max(1.0, format_.size.value_or(12)));
    // cairo places text by its baseline, so the first line starts one ascent below the top gutter.
    double y = 2 + ascent_;
    for (const Line& l : lines_) {
        double x = 2;
        TextFormatAlign a = format_.align.value_or(TextFormatAlign::LEFT);
        // In a box 100 wide, a line of width 40 starts at 30 when centred and at 58 when
        // right-aligned.
        if (a == TextFormatAlign::CENTER) x = (boxWidth_ - l.width) / 2;
        if (a == TextFormatAlign::RIGHT) x = boxWidth_ - 2 - l.width;
        for (const Run& r : l.runs) {
            UnitRgb c = unitRgb(r.color);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
            cairo_move_to(cr, x, y);
            cairo_show_text(cr, r.text.c_str());
            double cx, cy;
            // The next run starts where cairo's pen stopped, so a colour change within a line
            // leaves no gap.
            cairo_get_current_point(cr, &cx, &cy);
            x = cx;
        }
        y += lineHeight_;
    }
    cairo_restore(cr);
    if (hasBorder_) {
        // A stroke 1 wide is centred on its path, so the half-unit inset keeps it inside the box
        // and, at scale 1, on whole pixels.
        cairo_rectangle(cr, 0.5, 0.5, boxWidth_ - 1, boxHeight_ - 1);
        cairo_set_line_width(cr, 1);
        UnitRgb c = unitRgb(bdColor_);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
        cairo_stroke(cr);
    }
}

}  // namespace platform
