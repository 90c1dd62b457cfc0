#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tools/content/PixelArt.h"
#include "tools/content/Synth.h"

namespace tindral::content {
namespace {

std::map<std::string, GlyphFont> smallFont() {
    return GlyphFont::parse("font small 3\nglyph A\n.#.\n###\n#.#\nglyph I\n#\n#\n#\n", "t.glyphs");
}

TEST(ContentSource, ArtFramesOptionsAndLabels) {
    const auto sprites = parseArt(
        "# a comment\n"
        "sprite s\n"
        "anim Walk 50,70\n"
        "ab\n"
        "..\n"
        "\n"
        "ba\n"
        "a.\n"
        "anim Back 90 once from Walk mirror map=ab erase=0,1,1,1\n"
        "anim Sign 100\n"
        "label 7 5 a b - AI\n"
        "first Sign\n",
        "t.px", smallFont());
    ASSERT_EQ(sprites.size(), 1u);
    const auto& anims = sprites[0].animations;
    ASSERT_EQ(anims.size(), 3u);
    EXPECT_EQ(anims[0].name, "Sign");  // made the default
    EXPECT_EQ(anims[1].durations, (std::vector<int>{50, 70}));
    const ArtAnimation& back = anims[2];
    EXPECT_FALSE(back.loop);
    EXPECT_EQ(back.durations, (std::vector<int>{90, 90}));
    // "ab/.." mirrored is "ba/..", then a becomes b; "ba/a." becomes "bb/.b"; the erased cell (0, 1) is clear.
    EXPECT_EQ(std::string(back.frames[0].cells.begin(), back.frames[0].cells.end()), "bb..");
    EXPECT_EQ(std::string(back.frames[1].cells.begin(), back.frames[1].cells.end()), "bb.b");
    // The label: filled with b, "AI" (3 + 1 + 1 wide) centred in a.
    const Grid& sign = anims[0].frames[0];
    ASSERT_EQ(sign.width, 7);
    EXPECT_EQ(sign.at(0, 0), 'b');
    EXPECT_EQ(sign.at(2, 1), 'a');  // the A's top
    EXPECT_EQ(sign.at(5, 1), 'a');  // the I
    EXPECT_EQ(sign.at(4, 1), 'b');
}

// A caption widens every frame, the picture centred over the text, the text centred in the font's height below.
TEST(ContentSource, CaptionsGoUnderEveryFrame) {
    const auto sprites = parseArt("sprite s\nanim A 10,20\nab\n\nba\ncaption 6 b AI\n", "t.px", smallFont());
    ASSERT_EQ(sprites.size(), 1u);
    const auto& frames = sprites[0].animations[0].frames;
    ASSERT_EQ(frames.size(), 2u);
    for (const Grid& g : frames) {
        ASSERT_EQ(g.width, 6);
        ASSERT_EQ(g.height, 4);
    }
    auto rows = [](const Grid& g) {
        std::string out;
        for (int y = 0; y < g.height; ++y)
            out += std::string(g.cells.begin() + y * g.width, g.cells.begin() + (y + 1) * g.width) + "/";
        return out;
    };
    // "AI" is 5 wide: (6 - 5 + 1) / 2 = 1 from the left; the 2-wide picture (6 - 2) / 2 = 2.
    EXPECT_EQ(rows(frames[0]), "..ab../..b..b/.bbb.b/.b.b.b/");
    EXPECT_EQ(rows(frames[1]), "..ba../..b..b/.bbb.b/.b.b.b/");

    // With an outline, every blank cell touching a letter takes it, in the picture's blank row above too, and the
    // band gains a row below; the picture's own cells stay.
    const auto outlined = parseArt("sprite s\nanim A 10\n.a.\n...\ncaption 5 b/k I\n", "t.px", smallFont());
    EXPECT_EQ(rows(outlined[0].animations[0].frames[0]), "..a../.kkk./.kbk./.kbk./.kbk./.kkk./");
}

TEST(ContentSource, FaultsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"anim A 10\n", "t.px:1: anim before any sprite"},
        {"sprite s\nanim A 10\nab\nabc\n", "t.px:3: rows of a frame differ in width"},
        {"sprite s\nanim A 10,20\nab\n", "durations and frames differ in number"},
        {"sprite s\nanim A 10\n", "animation A has no frames"},
        {"sprite s\nanim A x\nab\n", "t.px:2: not a number: x"},
        {"sprite s\nanim A 10 from B\n", "no animation B before this one"},
        {"sprite s\nanim A 10\nlabel 5 x a b c T\n", "t.px:3: not a number: x"},
        {"sprite s\nanim A 10\nlabel 600 5 a b c T\n", "label size out of range"},
        {"sprite s\nanim A 10 sideways\nab\n", "unknown option: sideways"},
        {"sprite s\nanim A 10\nab\nanim A 10\nab\n", "animation defined twice: A"},
        {"stray\n", "t.px:1: unexpected line: stray"},
        {"sprite s\nanim A 10\nab\ncaption 4 a AI\n", "t.px:4: \"AI\" is 5 pixels wide; the caption has room for 4"},
        {"sprite s\nanim A 10\nabc\ncaption 2 a I\n", "t.px:4: the caption is narrower than its frames"},
        {"sprite s\nanim A 10\ncaption 5 a AI\n", "t.px:3: a caption needs the frames it goes under"},
        {"sprite s\nanim A 10\nab\ncaption 5 ak AI\n", "t.px:4: expected: caption W FG[/OUTLINE] TEXT"},
    };
    for (const Case& c : cases) {
        try {
            parseArt(c.text, "t.px", smallFont());
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Palette::parse("a 12345\n", "p"), std::runtime_error);
    EXPECT_THROW(Palette::parse("a 123456\na 654321\n", "p"), std::runtime_error);
    EXPECT_THROW(GlyphFont::parse("font f 2\nglyph A\n#\n", "f"), std::runtime_error);  // one row short
}

TEST(ContentSource, SoundLengths) {
    EXPECT_EQ(synthEffect({{"seconds", 0.25}, {"wave", "square"}}).size(), static_cast<std::size_t>(0.25 * RATE));
    EXPECT_THROW(synthEffect({{"seconds", 60}}), std::runtime_error);
    EXPECT_THROW(synthEffect({{"wave", "organ"}}), std::runtime_error);
    // Two bars of 16 steps at 120 beats a minute last 4 s; whole passes are repeated up to the length asked for.
    const std::string score =
        "tempo 120\nvoice v sine 0.5 0.1\npattern P\nv C4 - . E4 . . . . . . . . . . . .\n"
        "song P P\n";
    EXPECT_EQ(synthMusic(score, "m", 1).size(), static_cast<std::size_t>(4 * RATE));
    EXPECT_EQ(synthMusic(score, "m", 5).size(), static_cast<std::size_t>(8 * RATE));
    EXPECT_THROW(synthMusic("tempo 120\nsong Q\n", "m", 1), std::runtime_error);
    EXPECT_THROW(synthMusic("voice v sine 0.5 0.1\npattern P\nv H4\nsong P\n", "m", 1), std::runtime_error);
}

}  // namespace
}  // namespace tindral::content
