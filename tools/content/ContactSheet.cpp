/*
 * Draws one PNG that shows each entry of the game's "actors" list as a card. contactSheet first
 * measures each card and wraps its animations into lines, then places the cards in rows, and only
 * then creates the canvas, whose height follows from the rows. All coordinates are unscaled pixels
 * until render enlarges the finished grid.
 */
#include <algorithm>
#include <cctype>

#include "platform/display/BitmapData.h"
#include "tools/content/ContentBuild.h"

namespace tindral::content {

namespace {

constexpr int SHEET_WIDTH = 400;  // pixels at 1x; the sheet is drawn three times enlarged
constexpr int SHEET_SCALE = 3;
constexpr int GAP = 4;

std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Treats '.' as transparent, so the cell colour filled in beforehand shows through. Only the right
// and bottom edges are clipped, so x and y must not be negative.
void blit(Grid& canvas, const Grid& g, int x, int y) {
    for (int gy = 0; gy < g.height; ++gy)
        for (int gx = 0; gx < g.width; ++gx) {
            const char c = g.at(gx, gy);
            if (c != '.' && x + gx < canvas.width && y + gy < canvas.height) canvas.set(x + gx, y + gy, c);
        }
}

void fill(Grid& canvas, int x, int y, int w, int h, char c) {
    for (int gy = std::max(y, 0); gy < std::min(y + h, canvas.height); ++gy)
        for (int gx = std::max(x, 0); gx < std::min(x + w, canvas.width); ++gx) canvas.set(gx, gy, c);
}

// One actor type: its title over its animations, each with its name under it, in as many lines as it needs.
struct Card {
    std::string title;
    struct Placed {
        // Points into the Content's art, which has to outlive the card.
        const ArtAnimation* animation;
        int x, y;  // relative to the card's top-left corner
    };
    std::vector<Placed> animations;
    int width = 0, height = 0;
};

}  // namespace

Bytes contactSheet(const Content& content) {
    const auto& style = content.game.at("sheet");
    const char paper = style.at("paper").get<std::string>()[0], cell = style.at("cell").get<std::string>()[0];
    const char ink = style.at("ink").get<std::string>()[0], dim = style.at("dim").get<std::string>()[0];
    const GlyphFont& font = content.glyphFonts.at("small");
    const int line = font.height + 2;

    std::vector<Card> cards;
    for (const auto& t : content.game.at("actors")) {
        Card card{std::to_string(t.at("id").get<int>()) + " " + upper(t.at("name")), {}, 0, 0};
        const ArtSprite& art = content.sprite(t.at("art"));
        int x = 0, y = line, lineHeight = 0;
        card.width = font.measure(card.title);
        for (const auto& a : art.animations) {
            // One pixel separates the frames and none follows the last: 3 frames of 16 take 3 * 17
            // - 1 = 50.
            const int framesW = static_cast<int>(a.frames.size()) * (a.width() + 1) - 1;
            const int w = std::max(framesW, font.measure(upper(a.name)));
            // The limit is 400 - 8 = 392. An animation wider than that stays where it is when x is
            // 0, since wrapping would only leave an empty line above it.
            if (x > 0 && x + w > SHEET_WIDTH - 2 * GAP) {
                x = 0;
                y += lineHeight + GAP;
                lineHeight = 0;
            }
            card.animations.push_back({&a, x, y});
            card.width = std::max(card.width, x + w);
            x += w + GAP;
            // The frames, a pixel of space and the name below them.
            lineHeight = std::max(lineHeight, a.height() + 1 + line);
        }
        card.height = y + lineHeight;
        cards.push_back(std::move(card));
    }

    // Lay the cards out in rows.
    struct Placed {
        const Card* card;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = GAP, y = GAP + line + 2, rowHeight = 0;
    for (const auto& card : cards) {
        if (x + card.width + GAP > SHEET_WIDTH && x > GAP) {
            x = GAP;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        // cards no longer grows here, so pointers to its elements stay valid.
        placed.push_back({&card, x, y});
        x += card.width + 2 * GAP;
        rowHeight = std::max(rowHeight, card.height);
    }
    const int height = y + rowHeight + GAP;

    Grid canvas = Grid::blank(SHEET_WIDTH, height);
    fill(canvas, 0, 0, SHEET_WIDTH, height, paper);
    font.draw(canvas, GAP, GAP, upper(content.game.at("title").get<std::string>()) + " - ACTOR TYPES", ink);
    for (const auto& p : placed) {
        font.draw(canvas, p.x, p.y, p.card->title, ink);
        for (const auto& placed : p.card->animations) {
            const ArtAnimation* a = placed.animation;
            const int top = p.y + placed.y;
            int fx = p.x + placed.x;
            for (const auto& f : a->frames) {
                fill(canvas, fx, top, f.width, f.height, cell);
                blit(canvas, f, fx, top);
                fx += f.width + 1;
            }
            font.draw(canvas, p.x + placed.x, top + a->height() + 1, upper(a->name), dim);
        }
    }
    return render(canvas, content.palette, SHEET_SCALE)->encodePNG();
}

}  // namespace tindral::content
