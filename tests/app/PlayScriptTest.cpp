#include <gtest/gtest.h>

#include <string>

#include "PlayScript.h"
#include "support/TempFolder.h"

namespace {

using Kind = platform::InputEvent::Kind;

TEST(PlayScript, ReadsKeysAndTheMouseAtTheirTimes) {
    const auto script = PlayScript::parse(
        "# the title, then a game\n"
        "\n"
        "0 move 160 260\n"
        "  9000\tdown SPACE   # starts\r\n"
        "9000 up SPACE\n"
        "9500 down NUMBER_1\n"
        "9600 up LEFT\n"
        "12000 press 310.5 4\n"
        "12016 release 310.5 4\n"
        "13000 down ESCAPE\n");
    struct Expected {
        std::int64_t ms;
        Kind kind;
        std::int32_t keyCode;
        double x, y;
    };
    const Expected expected[] = {
        {0, Kind::MouseMove, 0, 160, 260},   {9000, Kind::KeyDown, 32, 0, 0},  {9000, Kind::KeyUp, 32, 0, 0},
        {9500, Kind::KeyDown, 49, 0, 0},     {9600, Kind::KeyUp, 37, 0, 0},    {12000, Kind::MouseDown, 0, 310.5, 4},
        {12016, Kind::MouseUp, 0, 310.5, 4}, {13000, Kind::KeyDown, 27, 0, 0},
    };
    ASSERT_EQ(script.events().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& event = script.events()[i];
        const auto& e = expected[i];
        EXPECT_EQ(event.ms, e.ms) << i;
        EXPECT_EQ(event.input.kind, e.kind) << i;
        EXPECT_EQ(event.input.keyCode, e.keyCode) << i;
        EXPECT_EQ(event.input.x, e.x) << i;
        EXPECT_EQ(event.input.y, e.y) << i;
        if (e.kind == Kind::MouseDown || e.kind == Kind::MouseUp) {
            EXPECT_EQ(event.input.button, platform::InputEvent::LEFT) << i;
        }
    }
    EXPECT_EQ(script.lastMs(), 13000);
}

TEST(PlayScript, RefusesABadLineWithItsNumber) {
    struct Case {
        const char* text;
        int line;
        const char* problem;
    };
    const Case cases[] = {
        {"0 down SPACE\n1 down JUMP\n", 2, "unknown key \"JUMP\""},
        {"0 down space\n", 1, "unknown key \"space\""},
        {"# note\n\n5 jump SPACE\n", 3, "unknown event \"jump\""},
        {"-1 down SPACE\n", 1, "bad time \"-1\""},
        {"1.5 down SPACE\n", 1, "bad time \"1.5\""},
        {"soon down SPACE\n", 1, "bad time \"soon\""},
        {"99999999999999999999 down SPACE\n", 1, "bad time"},
        {"10 down\n", 1, "expected <ms> down|up <KEY>"},
        {"10 down SPACE LEFT\n", 1, "expected <ms> down|up <KEY>"},
        {"10\n", 1, "expected"},
        {"10 press 4\n", 1, "expected"},
        {"10 move 4 y\n", 1, "bad position \"4 y\""},
        {"10 move nan 4\n", 1, "bad position"},
        {"10 move inf 4\n", 1, "bad position"},
        {"200 down SPACE\n100 up SPACE\n", 2, "time 100 is before the one above it (200)"},
    };
    for (const Case& c : cases) {
        try {
            PlayScript::parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const PlayScript::Error& error) {
            EXPECT_EQ(error.line, c.line) << c.text;
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << c.text << ": " << error.what();
        }
    }
}

TEST(PlayScript, LoadsAFileAndRefusesOneItCannotRead) {
    TempFolder folder;
    EXPECT_THROW(PlayScript::load(folder / "missing.play"), PlayScript::Error);
    EXPECT_THROW(PlayScript::load(folder.path()), PlayScript::Error);
    {
        std::FILE* file = std::fopen((folder / "empty.play").c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    EXPECT_TRUE(PlayScript::load(folder / "empty.play").events().empty());
}

}  // namespace
