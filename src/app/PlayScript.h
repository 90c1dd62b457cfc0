#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

// Timed input for a run without a window, one event a line:
//     <ms> down|up <KEY>                  a key, by the engine's key name (SPACE, LEFT, NUMBER_1, ESCAPE …)
//     <ms> press|release|move <x> <y>     the left mouse button or the pointer, in window pixels
// The time is the run's clock in milliseconds; times never go back. `#` starts a comment; blank lines are
// skipped.
class PlayScript {
public:
    struct Event {
        std::int64_t ms = 0;
        platform::InputEvent input;
    };
    // A line that cannot be played, with its number (1 for the first line; 0 for the file as a whole).
    struct Error : std::runtime_error {
        Error(int line, const std::string& what) : std::runtime_error(what), line(line) {}
        int line;
    };

    // Throws Error for the first bad line.
    static PlayScript parse(const std::string& text);
    // Reads and parses a file; throws Error (line 0) when it cannot be read.
    static PlayScript load(const std::string& path);

    const std::vector<Event>& events() const { return events_; }
    std::int64_t lastMs() const { return events_.empty() ? 0 : events_.back().ms; }

private:
    std::vector<Event> events_;
};
