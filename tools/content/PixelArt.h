#pragma once

// Pixel art as text: a named palette of one-letter colours, sprites whose animations are grids of those letters
// (or text boxes drawn with a glyph font), and glyph fonts. Everything a person edits is plain text that diffs
// well; pictures are made from it at any whole scale.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class BitmapData;
}

namespace tindral::content {

// A picture of palette letters; '.' is transparent.
struct Grid {
    int width = 0, height = 0;
    std::vector<char> cells;  // row-major

    char at(int x, int y) const { return cells[static_cast<std::size_t>(y * width + x)]; }
    void set(int x, int y, char c) { cells[static_cast<std::size_t>(y * width + x)] = c; }
    static Grid blank(int width, int height) {
        return {width, height, std::vector<char>(std::size_t(width) * height, '.')};
    }
};

struct Palette {
    struct Entry {
        char key = '.';
        std::uint32_t rgb = 0;
        std::string name;
    };
    std::vector<Entry> entries;  // file order
    // 0xAARRGGBB of a letter; transparent for '.'; throws std::runtime_error for an unknown letter.
    std::uint32_t argb(char key) const;
    bool has(char key) const;

    static Palette parse(const std::string& text, const std::string& source);
};

// A glyph font: one grid per character, '#' ink and '.' blank, all of one height.
struct GlyphFont {
    std::string name;
    int height = 0;
    std::map<char, Grid> glyphs;

    // The width of a text drawn with `spacing` pixels between glyphs (unknown characters are skipped).
    int measure(const std::string& text, int spacing = 1) const;
    // Draws the text into the grid with its top-left corner at (x, y), ink letter `ink`.
    void draw(Grid& grid, int x, int y, const std::string& text, char ink, int spacing = 1) const;

    static std::map<std::string, GlyphFont> parse(const std::string& text, const std::string& source);
};

struct ArtAnimation {
    std::string name;
    std::vector<int> durations;  // ms per frame
    bool loop = true;
    std::vector<Grid> frames;
    int width() const { return frames.empty() ? 0 : frames.front().width; }
    int height() const { return frames.empty() ? 0 : frames.front().height; }
};

struct ArtSprite {
    std::string name;
    std::string source;                    // file it came from, for messages
    std::vector<ArtAnimation> animations;  // the first is the default
    const ArtAnimation* find(const std::string& name) const;
};

// Parses an art file. Lines:
//   # comment
//   sprite NAME
//   anim NAME DURATIONS [once] [from OTHER] [mirror] [flip] [map=ab,cd] [erase=X,Y,W,H]
//       DURATIONS: one number for every frame, or one per frame separated by commas
//       from OTHER: the frames of another animation of this sprite (or SPRITE:ANIM of an earlier sprite), mirrored
//       (left-right), flipped (top-bottom) and with letters swapped (a becomes b, c becomes d) and boxes cleared
//   grid rows of palette letters; a blank line starts the next frame
//   label W H FG BG EDGE TEXT   a frame W x H filled with BG, edged with EDGE, TEXT centred in FG ('-' for none;
//                               '|' starts a new line of text; blank lines count, also a last one)
//   text W H FG BG EDGE TEXT    the same with the text at the left
//   caption W FG[/OL] TEXT      widens every frame of the animation so far to W (the picture centred) and puts
//                               TEXT centred in FG in a band of the font's height below it; with /OL the letters
//                               get a one-cell outline in OL and the band one more row
//   first NAME                  makes that animation the sprite's first (its default) one
// fonts: the glyph fonts labels are drawn with ("small" unless `font NAME` came before in the animation).
std::vector<ArtSprite> parseArt(const std::string& text, const std::string& source,
                                const std::map<std::string, GlyphFont>& fonts);

// The grid as a picture at `scale` (each letter a scale x scale block).
std::shared_ptr<platform::BitmapData> render(const Grid& grid, const Palette& palette, int scale);
// Frames side by side in one row, as a sprite sheet.
std::shared_ptr<platform::BitmapData> renderStrip(const std::vector<Grid>& frames, const Palette& palette, int scale);

std::string readText(const std::filesystem::path& path);

}  // namespace tindral::content
