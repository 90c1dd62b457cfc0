/*
 * Turns text drawings into bitmaps. Glyph fonts are parsed before the art, because parseArt draws
 * labels and captions with them; a palette is needed only at the end, when renderStrip turns cell
 * letters into colours. In between, a picture is a Grid of characters in which '.' is blank. The
 * font and art parsers read line by line and hold one open item, which the next heading or the end
 * of the text closes and checks. Through fail, errors carry the source name and a line number.
 */
#include "tools/content/PixelArt.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/display/BitmapData.h"

namespace tindral::content {

namespace {

// Removing '\r' lets files with Windows line ends parse alike, and trailing blanks would otherwise
// count towards the width of a row.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

[[noreturn]] void fail(const std::string& source, int line, const std::string& what) {
    throw std::runtime_error(source + ":" + std::to_string(line) + ": " + what);
}

// The whole word must be used up: "12x" stops after 2 of its 3 characters and is refused, as are
// negative values and those above 10000000.
int number(const std::string& text, const std::string& source, int line) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        // Text that std::stoi rejects has used no characters, so the length test below reports it
        // with its position.
        used = 0;
    }
    if (used != text.size() || value < 0 || value > 10000000) fail(source, line, "not a number: " + text);
    return value;
}

// Rows of one grid, checked for equal widths.
Grid gridOf(const std::vector<std::string>& rows, const std::string& source, int line) {
    // The caller must pass at least one row, since the first one sets the width. The line given is
    // where the grid starts, not the row that differs.
    Grid g{static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), {}};
    for (const auto& row : rows) {
        if (static_cast<int>(row.size()) != g.width) fail(source, line, "rows of a frame differ in width");
        g.cells.insert(g.cells.end(), row.begin(), row.end());
    }
    return g;
}

}  // namespace

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// '.' counts as defined although it has no entry, so parse can never give it a colour.
bool Palette::has(char key) const {
    return key == '.' || std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key; });
}

// Entries are made fully opaque, so even black gives FF000000 and the result 0 can only mean the
// blank cell. renderStrip relies on that to skip blanks.
std::uint32_t Palette::argb(char key) const {
    if (key == '.') return 0;
    for (const auto& e : entries)
        if (e.key == key) return 0xFF000000u | e.rgb;
    throw std::runtime_error(std::string("no palette colour '") + key + "'");
}

Palette Palette::parse(const std::string& text, const std::string& source) {
    Palette palette;
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        auto w = words(line);
        // Comments are recognised by their first character, so '#' cannot be a palette letter.
        if (w.empty() || w[0][0] == '#') continue;
        if (w.size() < 2 || w[0].size() != 1 || w[0] == "." || w[1].size() != 6)
            fail(source, n, "expected: LETTER RRGGBB name");
        // "R FF0000 red" gives the key 'R' with rgb 0xFF0000. The name is optional and is one
        // word; later words are ignored.
        Entry e{w[0][0], static_cast<std::uint32_t>(std::stoul(w[1], nullptr, 16)), w.size() > 2 ? w[2] : ""};
        if (palette.has(e.key)) fail(source, n, std::string("letter defined twice: ") + e.key);
        palette.entries.push_back(e);
    }
    return palette;
}

// Spacing counts only between glyphs that exist: widths 3, 4 and 5 with spacing 1 give 12 + 2 =
// 14. Characters without a glyph are skipped here just as draw skips them, which keeps centred
// text centred.
int GlyphFont::measure(const std::string& text, int spacing) const {
    int width = 0, count = 0;
    for (char c : text) {
        auto it = glyphs.find(c);
        if (it == glyphs.end()) continue;
        width += it->second.width;
        ++count;
    }
    return count ? width + spacing * (count - 1) : 0;
}

// Only '#' cells put down ink, so whatever lies under the gaps of a letter stays. Cells outside
// the grid are dropped silently; callers that must not lose letters measure the text first.
void GlyphFont::draw(Grid& grid, int x, int y, const std::string& text, char ink, int spacing) const {
    for (char c : text) {
        auto it = glyphs.find(c);
        if (it == glyphs.end()) continue;
        const Grid& g = it->second;
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx)
                if (g.at(gx, gy) == '#' && x + gx >= 0 && x + gx < grid.width && y + gy >= 0 && y + gy < grid.height)
                    grid.set(x + gx, y + gy, ink);
        x += g.width + spacing;
    }
}

std::map<std::string, GlyphFont> GlyphFont::parse(const std::string& text, const std::string& source) {
    std::map<std::string, GlyphFont> fonts;
    GlyphFont* font = nullptr;
    // A key of 0 means that no glyph is open; while it is set, font is set too.
    char key = 0;
    std::vector<std::string> rows;
    int n = 0, started = 0;
    // Stores the open glyph and closes it. Errors name the line where the glyph started, because
    // the problem is only known once its rows have ended.
    auto flush = [&] {
        if (!key) return;
        if (rows.empty()) fail(source, started, "glyph without rows");
        Grid g = gridOf(rows, source, started);
        // Text layout uses the font's height for every line, so no glyph may differ from it.
        if (g.height != font->height) fail(source, started, "glyph height differs from its font's");
        font->glyphs[key] = g;
        key = 0;
        rows.clear();
    };
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        ++n;
        line = trimRight(line);
        auto w = words(line);
        // Blank lines are skipped without closing a glyph, so they may stand between its rows.
        if (w.empty()) continue;
        if (w[0] == "font") {
            // The open glyph must be stored before font moves on, or it would be checked against
            // the next font and land in it.
            flush();
            if (w.size() != 3) fail(source, n, "expected: font NAME HEIGHT");
            // Map elements stay where they are as others are added, so this pointer holds for the
            // whole parse. A name used again continues the same font.
            font = &fonts[w[1]];
            font->name = w[1];
            font->height = number(w[2], source, n);
        } else if (w[0] == "glyph") {
            flush();
            if (!font) fail(source, n, "glyph before any font");
            if (w.size() != 2) fail(source, n, "expected: glyph CHARACTER (or 'space')");
            // A space cannot survive the splitting into words, so it is spelled out. Names of
            // several characters otherwise give 0 and are refused below.
            key = w[1] == "space" ? ' ' : w[1] == "hash" ? '#' : w[1].size() == 1 ? w[1][0] : 0;
            if (!key) fail(source, n, "a glyph names one character");
            started = n;
        } else if (key && line.find_first_not_of("#.") == std::string::npos) {
            // This case comes before the comment case because rows may begin with '#': inside a
            // glyph "#.#" is a row, while "# note" is a comment. Outside a glyph both are
            // comments.
            rows.push_back(line);
        } else if (line[0] == '#') {
            continue;  // a comment
        } else {
            fail(source, n, "unexpected line: " + line);
        }
    }
    // The last glyph has no heading after it to close it.
    flush();
    return fonts;
}

// The pointer leads into the animations vector, so it holds only until that vector grows or is
// reordered.
const ArtAnimation* ArtSprite::find(const std::string& wanted) const {
    for (const auto& a : animations)
        if (a.name == wanted) return &a;
    return nullptr;
}

std::vector<ArtSprite> parseArt(const std::string& text, const std::string& source,
                                const std::map<std::string, GlyphFont>& fonts) {
    std::vector<ArtSprite> sprites;
    // Points into the last sprite's animations. It must be cleared through finishAnim before a
    // sprite or animation is added or the list is reordered, as those steps can move what it
    // points to.
    ArtAnimation* anim = nullptr;
    std::vector<std::string> rows;
    int n = 0, rowsStart = 0;
    const GlyphFont* font = nullptr;
    // Each animation starts with the font named "small". If there is none, font stays null, and
    // labels and captions are refused until a font line picks one.
    auto defaultFont = [&]() -> const GlyphFont* {
        auto it = fonts.find("small");
        return it == fonts.end() ? nullptr : &it->second;
    };
    // Rows are gathered only while an animation is open, so anim is set whenever there are rows to
    // store.
    auto flushRows = [&] {
        if (rows.empty()) return;
        anim->frames.push_back(gridOf(rows, source, rowsStart));
        rows.clear();
    };
    // Closes the open animation, if there is one, and makes its checks here because frames can
    // come from rows, labels and other animations in any mix. Errors carry the line that closed
    // it, not the one that opened it.
    auto finishAnim = [&] {
        if (!anim) return;
        flushRows();
        if (anim->frames.empty()) fail(source, n, "animation " + anim->name + " has no frames");
        for (const auto& f : anim->frames)
            if (f.width != anim->width() || f.height != anim->height())
                fail(source, n, "frames of " + anim->name + " differ in size");
        // A single duration serves every frame: "6" with four frames becomes 6, 6, 6, 6. Otherwise
        // there must be one for each frame.
        if (anim->durations.size() == 1) anim->durations.assign(anim->frames.size(), anim->durations.front());
        if (anim->durations.size() != anim->frames.size())
            fail(source, n, "animation " + anim->name + ": durations and frames differ in number");
        anim = nullptr;
    };

    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        ++n;
        line = trimRight(line);
        const auto w = words(line);
        if (w.empty()) {
            // A blank line ends a frame. Several in a row add nothing, since flushRows ignores an
            // empty set of rows.
            if (anim) flushRows();
            continue;
        }
        // This holds inside animations too, so unlike in a glyph a row of art cannot begin with
        // '#'.
        if (w[0][0] == '#') continue;
        if (w[0] == "sprite") {
            finishAnim();
            if (w.size() != 2) fail(source, n, "expected: sprite NAME");
            sprites.push_back(ArtSprite{w[1], source, {}});
        } else if (w[0] == "anim") {
            finishAnim();
            if (sprites.empty()) fail(source, n, "anim before any sprite");
            if (w.size() < 3) fail(source, n, "expected: anim NAME DURATIONS [options]");
            ArtSprite& sprite = sprites.back();
            if (sprite.find(w[1])) fail(source, n, "animation defined twice: " + w[1]);
            ArtAnimation a{w[1], {}, true, {}};
            std::istringstream ds(w[2]);
            for (std::string d; std::getline(ds, d, ',');) a.durations.push_back(number(d, source, n));
            std::string from;
            bool mirror = false, flip = false;
            std::vector<std::pair<char, char>> swaps;
            std::vector<std::array<int, 4>> erased;
            // Options may come in any order; they are only collected here and applied once the
            // source animation is known.
            for (std::size_t k = 3; k < w.size(); ++k) {
                if (w[k] == "once") {
                    a.loop = false;
                } else if (w[k] == "from" && k + 1 < w.size()) {
                    from = w[++k];
                } else if (w[k] == "mirror") {
                    mirror = true;
                } else if (w[k] == "flip") {
                    flip = true;
                } else if (w[k].rfind("map=", 0) == 0) {
                    std::istringstream ms(w[k].substr(4));
                    for (std::string pair; std::getline(ms, pair, ',');) {
                        if (pair.size() != 2) fail(source, n, "map pairs are two letters: " + pair);
                        swaps.emplace_back(pair[0], pair[1]);
                    }
                } else if (w[k].rfind("erase=", 0) == 0) {
                    std::array<int, 4> box{};
                    std::istringstream es(w[k].substr(6));
                    std::string part;
                    for (int q = 0; q < 4; ++q) {
                        if (!std::getline(es, part, ',')) fail(source, n, "erase=X,Y,W,H");
                        box[static_cast<std::size_t>(q)] = number(part, source, n);
                    }
                    erased.push_back(box);
                } else {
                    fail(source, n, "unknown option: " + w[k]);
                }
            }
            // Stored before "from" is looked up, so that growing the vector cannot move the
            // animation found below.
            sprite.animations.push_back(std::move(a));
            anim = &sprite.animations.back();
            font = defaultFont();
            if (!from.empty()) {
                // "ANIM" of this sprite, or "SPRITE:ANIM" of an earlier sprite of the file.
                const ArtAnimation* other = nullptr;
                const auto colon = from.find(':');
                if (colon == std::string::npos) {
                    other = sprite.find(from);
                } else {
                    for (const auto& s2 : sprites)
                        if (s2.name == from.substr(0, colon)) other = s2.find(from.substr(colon + 1));
                }
                if (!other) fail(source, n, "no animation " + from + " before this one");
                // The frames are copied, so the source stays as it is. Rows or labels that follow
                // the heading add further frames after these.
                for (Grid g : other->frames) {
                    Grid out = g;
                    for (int y = 0; y < g.height; ++y)
                        for (int x = 0; x < g.width; ++x) {
                            // Reads from the opposite side: in a frame 8 wide, mirror fills x = 0
                            // from column 7. The order of the steps is mirror and flip, then
                            // letters, then erasing.
                            char c = g.at(mirror ? g.width - 1 - x : x, flip ? g.height - 1 - y : y);
                            // Only the first matching pair applies to a cell, so map=AB,BA
                            // exchanges the two letters instead of turning A back into A.
                            for (auto [a2, b2] : swaps)
                                if (c == a2) {
                                    c = b2;
                                    break;
                                }
                            // Boxes are measured in the finished frame, after mirroring:
                            // erase=0,0,2,1 blanks the two leftmost cells of the top row.
                            for (const auto& e : erased)
                                if (x >= e[0] && x < e[0] + e[2] && y >= e[1] && y < e[1] + e[3]) c = '.';
                            out.set(x, y, c);
                        }
                    anim->frames.push_back(out);
                }
            }
        } else if (w[0] == "first") {
            // Closing comes first because the rotation below moves the animations that anim points
            // into.
            finishAnim();
            if (sprites.empty() || w.size() != 2) fail(source, n, "expected: first NAME, after a sprite's animations");
            auto& list = sprites.back().animations;
            auto it = std::find_if(list.begin(), list.end(), [&](const ArtAnimation& a) { return a.name == w[1]; });
            if (it == list.end()) fail(source, n, "no animation " + w[1]);
            // Moves one animation to the front and keeps the order of the rest: with idle, walk,
            // hit, "first hit" gives hit, idle, walk.
            std::rotate(list.begin(), it, it + 1);
        } else if (w[0] == "font" && anim) {
            auto it = fonts.find(w.size() > 1 ? w[1] : "");
            if (it == fonts.end()) fail(source, n, "no glyph font " + (w.size() > 1 ? w[1] : std::string()));
            // Holds for the labels and captions that follow, until another font line or the next
            // animation.
            font = &it->second;
        } else if ((w[0] == "label" || w[0] == "text") && anim) {
            // Rows still waiting become a frame of their own first, which keeps the frames in the
            // order of the file.
            flushRows();
            if (w.size() < 6) fail(source, n, "expected: " + w[0] + " W H FG BG EDGE TEXT");
            if (!font) fail(source, n, "no glyph font for labels");
            const int width = number(w[1], source, n), height = number(w[2], source, n);
            if (width < 1 || height < 1 || width > 512 || height > 512) fail(source, n, "label size out of range");
            // '-' in the file means no colour and becomes the blank cell.
            auto letter = [&](const std::string& s) { return s == "-" ? '.' : s[0]; };
            const char fg = letter(w[3]), bg = letter(w[4]), edge = letter(w[5]);
            // The text is the rest of the line after the sixth word, spaces inside it kept.
            std::size_t at = 0;
            // Each round passes the blanks and then one word, so after six rounds the position is
            // just behind EDGE, or npos if nothing follows.
            for (int k = 0; k < 6; ++k) {
                at = line.find_first_not_of(" \t", at);
                at = line.find_first_of(" \t", at);
            }
            std::string textPart = at == std::string::npos ? "" : line.substr(at);
            textPart.erase(0, std::min(textPart.size(), textPart.find_first_not_of(" \t")));
            Grid g = Grid::blank(width, height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // With an edge colour, the four corner cells stay blank, which rounds the box;
                    // without one, the background fills the whole box.
                    const bool border = edge != '.' && (x == 0 || y == 0 || x == width - 1 || y == height - 1);
                    const bool corner = (x == 0 || x == width - 1) && (y == 0 || y == height - 1);
                    g.set(x, y, corner && edge != '.' ? '.' : border ? edge : bg);
                }
            std::vector<std::string> lines;
            std::istringstream ts(textPart);
            for (std::string l; std::getline(ts, l, '|');) lines.push_back(l);
            // A '|' at the end adds a blank last line, so blank lines can push the text up in its box.
            if (!textPart.empty() && textPart.back() == '|') lines.emplace_back();
            // Lines are one blank row apart, with none after the last: two lines of height 7 take
            // 2 * 8 - 1 = 15 rows.
            const int total = static_cast<int>(lines.size()) * (font->height + 1) - 1;
            // An odd spare row goes above the text: 7 rows in a height of 12 start at row 3 and
            // leave 2 below.
            int y = (height - total + 1) / 2;
            // An edge costs two columns on each side, the edge itself and a clear one: a width of
            // 40 leaves 36.
            const int room = width - (edge == '.' ? 0 : 4);
            for (const auto& l : lines) {
                // Measured before anything is drawn, because draw would cut off letters without a
                // word.
                if (font->measure(l) > room) {
                    fail(source, n,
                         "\"" + l + "\" is " + std::to_string(font->measure(l)) + " pixels wide; the " + w[0] +
                             " has room for " + std::to_string(room));
                }
            }
            if (total > height) fail(source, n, "the text is taller than the " + w[0]);
            for (const auto& l : lines) {
                // "text" starts at the left, inside the edge if there is one; "label" is centred,
                // with an odd spare column on the left.
                const int left = w[0] == "text" ? (edge == '.' ? 0 : 2) : (width - font->measure(l) + 1) / 2;
                font->draw(g, left, y, l, fg);
                y += font->height + 1;
            }
            anim->frames.push_back(g);
        } else if (w[0] == "caption" && anim) {
            // Every frame so far widened to W, centred, with the text centred in a band of the font's height
            // below it: a picture and its name as one.
            flushRows();
            if (w.size() < 4) fail(source, n, "expected: caption W FG TEXT");
            if (!font) fail(source, n, "no glyph font for captions");
            if (anim->frames.empty()) fail(source, n, "a caption needs the frames it goes under");
            const int width = number(w[1], source, n);
            // FG, or FG/OUTLINE: an outline keeps the letters apart from whatever moves behind them (a starfield
            // drifting through a caption turns a P into a B).
            const char fg = w[2][0];
            // "W/K" gives letters in W with an outline in K. A '.' here means no outline, so "W/."
            // is refused by the next line.
            const char outline = w[2].size() == 3 && w[2][1] == '/' ? w[2][2] : '.';
            if (w[2].size() != 1 && outline == '.') fail(source, n, "expected: caption W FG[/OUTLINE] TEXT");
            std::size_t at = 0;
            for (int k = 0; k < 3; ++k) {
                at = line.find_first_not_of(" \t", at);
                at = line.find_first_of(" \t", at);
            }
            std::string textPart = at == std::string::npos ? "" : line.substr(at);
            textPart.erase(0, std::min(textPart.size(), textPart.find_first_not_of(" \t")));
            const int textWidth = font->measure(textPart);
            // A frame can only be widened, never cropped, so W must be at least the width of the
            // animation.
            if (width < anim->width() || width > 512) fail(source, n, "the caption is narrower than its frames");
            if (textWidth > width) {
                fail(source, n,
                     "\"" + textPart + "\" is " + std::to_string(textWidth) +
                         " pixels wide; the caption has room for " + std::to_string(width));
            }
            // An outline needs one more row below the letters; above them it uses the picture's
            // bottom row. With a font of height 7, a picture 16 high becomes 24 high.
            const int band = font->height + (outline == '.' ? 0 : 1);
            for (Grid& frame : anim->frames) {
                Grid out = Grid::blank(width, frame.height + band);
                const int left = (width - frame.width) / 2;
                for (int y = 0; y < frame.height; ++y)
                    for (int x = 0; x < frame.width; ++x) out.set(left + x, y, frame.at(x, y));
                if (outline != '.') {
                    // The text drawn alone first, then every blank cell touching a letter (also diagonally, and
                    // in the picture's blank bottom row) takes the outline.
                    Grid text = Grid::blank(width, out.height);
                    // A separate grid holds the letters alone, so that the search for neighbours
                    // does not outline the picture as well.
                    font->draw(text, (width - textWidth + 1) / 2, frame.height, textPart, fg);
                    for (int y = 0; y < out.height; ++y)
                        for (int x = 0; x < width; ++x) {
                            // Letters and picture cells keep their colour; the outline takes only
                            // cells that are blank in both.
                            if (text.at(x, y) != '.' || out.at(x, y) != '.') continue;
                            bool touches = false;
                            // Both loops stop at the first letter found; otherwise the next
                            // neighbour would overwrite the answer.
                            for (int dy = -1; dy <= 1 && !touches; ++dy)
                                for (int dx = -1; dx <= 1 && !touches; ++dx) {
                                    const int nx = x + dx, ny = y + dy;
                                    touches =
                                        nx >= 0 && nx < width && ny >= 0 && ny < out.height && text.at(nx, ny) != '.';
                                }
                            if (touches) out.set(x, y, outline);
                        }
                }
                font->draw(out, (width - textWidth + 1) / 2, frame.height, textPart, fg);
                // The frame itself is replaced, so a second caption goes below the first. Frames
                // added later do not get this caption, and finishAnim refuses them if their size
                // differs.
                frame = std::move(out);
            }
        } else if (anim) {
            // Remembers the frame's first line for the error about unequal widths. Lines that
            // match no keyword above count as rows while an animation is open.
            if (rows.empty()) rowsStart = n;
            rows.push_back(line);
        } else {
            fail(source, n, "unexpected line: " + line);
        }
    }
    // The last animation has no heading after it, so its frames are stored and checked here.
    finishAnim();
    return sprites;
}

// Lays the frames side by side in one row, each cell a square of scale by scale pixels. All frames
// must have the size of the first, which sets the step between them. With no frames the result is
// one blank cell rather than a bitmap of size zero.
std::shared_ptr<platform::BitmapData> renderStrip(const std::vector<Grid>& frames, const Palette& palette, int scale) {
    const int fw = frames.empty() ? 1 : frames.front().width, fh = frames.empty() ? 1 : frames.front().height;
    auto bitmap = std::make_shared<platform::BitmapData>(
        fw * scale * static_cast<int>(std::max<std::size_t>(frames.size(), 1)), fh * scale, true, 0);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Grid& g = frames[i];
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                // A letter missing from the palette throws here, since parseArt does not know the
                // palette. Blank cells are skipped and keep the bitmap's fill of 0.
                const std::uint32_t c = palette.argb(g.at(x, y));
                if (!c) continue;
                // With frames 16 wide and scale 2, cell x = 5 of frame 3 covers the columns (48 +
                // 5) * 2 = 106 and 107.
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx)
                        bitmap->setPixel32((static_cast<int>(i) * fw + x) * scale + sx, y * scale + sy, c);
            }
    }
    return bitmap;
}

std::shared_ptr<platform::BitmapData> render(const Grid& grid, const Palette& palette, int scale) {
    return renderStrip({grid}, palette, scale);
}

}  // namespace tindral::content
