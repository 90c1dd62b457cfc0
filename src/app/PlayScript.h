#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

// Timed input for a run without a window, one event a line:
//     <ms> down|up <KEY>                  a key, by the engine's key name (SPACE, LEFT, NUMBER_1, ESCAPE …)
//     <ms> press|release|move <x> <y>     the left mouse button or the pointer, in window pixels
// The time is the run's clock in milliseconds; times never go back. `#` starts a comment; blank lines are
// skipped.
//
// A play file may be long (a recorded session), so none is held in memory: `load` reads it through once to
// refuse a bad line before the run starts and keeps only its place, and the run reads it again as it plays, an
// event at a time.
class PlayScript {
public:
    struct Event {
        std::int64_t ms = 0;
        platform::InputEvent input;
    };
    // A line that cannot be played, with its number (1 for the first line; 0 for the file as a whole).
    struct Error : std::runtime_error {
        Error(std::int64_t line, const std::string& what) : std::runtime_error(what), line(line) {}
        std::int64_t line;
    };

    // The characters a line may hold before its comment; a comment may be of any length. No event needs a
    // hundredth of it, and it is all a reader keeps of a line.
    static constexpr std::size_t MAX_LINE = 4096;

    // Reads events from a stream one line at a time, holding one line at most.
    class Reader {
    public:
        // `name` is the source as the messages give it.
        Reader(std::unique_ptr<std::istream> in, std::string name);
        // The next event, false at the end; throws Error for a bad line.
        bool next(Event& event);
        // The line last read (0 before the first).
        std::int64_t line() const { return line_; }
        const std::string& name() const { return name_; }

    private:
        bool readLine();

        std::unique_ptr<std::istream> in_;
        std::string name_;
        std::string text_;
        bool tooLong_ = false;
        std::int64_t line_ = 0;
        std::int64_t lastMs_ = 0;
    };

    // Checks a whole text, which it keeps (for short scripts and tests); throws Error for the first bad line.
    static PlayScript parse(const std::string& text);
    // Checks a file through and keeps its place, not its text; throws Error for the first bad line, and (line 0)
    // when the file cannot be read.
    static PlayScript load(const std::string& path);

    // A reader from the first event. Throws Error (line 0) when the file can no longer be read; a line that was
    // changed since the check is refused when it is reached.
    Reader read() const;
    // Every event at once: for short scripts.
    std::vector<Event> events() const;
    std::size_t size() const { return count_; }
    std::int64_t lastMs() const { return lastMs_; }

private:
    std::string text_;
    // The file to read (absolute, as the run may change folders) and its name as given, when not a text.
    std::string path_;
    std::string name_;
    std::size_t count_ = 0;
    std::int64_t lastMs_ = 0;
};
