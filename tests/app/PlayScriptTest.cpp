/*
 * Checks how PlayScript turns timed text lines into input events, from strings and from files, and
 * how it reports a bad line. Parsing and loading check the script up front, while a Reader hands
 * out one event at a time and can still throw if the file has changed since. The long-file test
 * compares heap readings to show that the events are not held in memory. The last test also plays
 * a changed file through HeadlessRun.
 */
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "HeadlessRun.h"
#include "PlayScript.h"
#include "platform/app/App.h"
#include "support/TempFolder.h"

// Defined by AddressSanitizer's allocator when it runs; malloc's own count stands in otherwise.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

// Gives the bytes in use for the whole process, so only the difference between two readings means
// something. The weak symbol is null without AddressSanitizer, hence the test of its address
// before the call.
std::size_t heapInUse() {
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    return mallinfo2().uordblks;
}

// A play file of `events` key presses, 10 ms apart, and the given last line.
void writeLongPlay(const std::string& path, int events, const std::string& last) {
    std::ofstream file(path);
    // Even steps press and odd ones release, so i = 3 writes "30 up LEFT"; the long-file test
    // expects the same pattern back.
    for (int i = 0; i < events; ++i) file << i * 10 << (i % 2 ? " up LEFT" : " down LEFT") << "  # step\n";
    file << last;
}

using Kind = platform::InputEvent::Kind;

TEST(PlayScript, ReadsKeysAndTheMouseAtTheirTimes) {
    // Comments, blank lines, leading blanks, a tab and a CRLF ending must neither add an event nor
    // alter one. Two events share time 9000: equal times are accepted and keep their order.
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
    const auto events = script.events();
    // Stops the test on a wrong count, since the loop indexes events by the expected size.
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& event = events[i];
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
        std::string text;
        int line;
        const char* problem;
    };
    const std::string longComment = "# " + std::string(3 * PlayScript::MAX_LINE, 'c') + "\n";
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
        {longComment + "0 down SPACE" + std::string(PlayScript::MAX_LINE, ' ') + "\n", 2, "longer than 4096"},
        {longComment + "0 down JUMP " + longComment, 2, "unknown key \"JUMP\""},
    };
    for (const Case& c : cases) {
        try {
            PlayScript::parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
        } catch (const PlayScript::Error& error) {
            EXPECT_EQ(error.line, c.line) << c.text.substr(0, 80);
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos)
                << c.text.substr(0, 80) << ": " << error.what();
        }
    }
}

TEST(PlayScript, LoadsAFileAndRefusesOneItCannotRead) {
    TempFolder folder;
    EXPECT_THROW(PlayScript::load(folder / "missing.play"), PlayScript::Error);
    // On Linux a folder can be opened for reading and fails only when read, so this differs from a
    // missing file.
    EXPECT_THROW(PlayScript::load(folder.path()), PlayScript::Error);
    {
        std::FILE* file = std::fopen((folder / "empty.play").c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    EXPECT_TRUE(PlayScript::load(folder / "empty.play").events().empty());
}

// A recorded session runs to millions of lines: it is checked and played without being held. What the reader
// keeps while checking and playing 200 000 events (5 MB of text) stays far below the file's own size.
TEST(PlayScript, ALongFileIsReadAsItPlays) {
    TempFolder folder;
    constexpr int EVENTS = 200000;
    writeLongPlay(folder / "long.play", EVENTS, "");
    // Taken after the file is written, so that the growth measured is the reader's.
    const std::size_t before = heapInUse();
    const auto grown = [before] {
        const std::size_t now = heapInUse();
        // The sizes are unsigned: a heap that shrank must give 0, not wrap round to a huge number.
        return now > before ? now - before : 0;
    };
    const PlayScript script = PlayScript::load(folder / "long.play");
    EXPECT_LT(grown(), 64u * 1024);
    EXPECT_EQ(script.size(), std::size_t{EVENTS});
    EXPECT_EQ(script.lastMs(), (EVENTS - 1) * 10);

    PlayScript::Reader reader = script.read();
    std::size_t most = 0;
    int count = 0;
    for (PlayScript::Event event; reader.next(event); ++count) {
        ASSERT_EQ(event.ms, count * 10);
        ASSERT_EQ(event.input.kind, count % 2 ? Kind::KeyUp : Kind::KeyDown);
        // Sampled during the play, because memory held along the way could be released again by
        // the end.
        if (count % 1000 == 0) most = std::max(most, grown());
    }
    EXPECT_EQ(count, EVENTS);
    EXPECT_LT(most, 64u * 1024);
}

// A bad line far down is refused with its number before anything plays; one that appears after the check is
// refused when the run reaches it, and the run ends with it.
TEST(PlayScript, ABadLineIsRefusedWithItsNumberBeforeTheRunOrWhenReached) {
    TempFolder folder;
    writeLongPlay(folder / "far.play", 200000, "\n2000000 down JUMP\n");
    try {
        PlayScript::load(folder / "far.play");
        ADD_FAILURE() << "accepted";
    } catch (const PlayScript::Error& error) {
        EXPECT_EQ(error.line, 200002);
        EXPECT_STREQ(error.what(), "unknown key \"JUMP\"");
    }

    std::ofstream(folder / "changed.play") << "0 down SPACE\n10 up SPACE\n";
    HeadlessRun::Options options;
    options.frames = 10;
    options.play = PlayScript::load(folder / "changed.play");
    // Rewrites the file after load has accepted it. The first two lines are unchanged, so the
    // reader delivers both and throws on the third, which has a word too many.
    std::ofstream(folder / "changed.play") << "0 down SPACE\n10 up SPACE\n20 down SPACE LEFT\n";
    PlayScript::Reader reader = options.play.read();
    PlayScript::Event event;
    ASSERT_TRUE(reader.next(event) && reader.next(event));
    EXPECT_THROW(reader.next(event), PlayScript::Error);

    auto app = platform::App::createHeadless();
    HeadlessRun run(options);
    try {
        run.run(*app);
        ADD_FAILURE() << "the run went on past a bad line";
    } catch (const std::runtime_error& error) {
        // The run puts the path and line number before the problem, whereas PlayScript::Error
        // keeps the line in a field of its own.
        EXPECT_EQ(error.what(),
                  (folder / "changed.play") + ":3: expected <ms> down|up <KEY> or <ms> press|release|move <x> <y>");
    }
}

}  // namespace
