/*
 * Turns a text of timed input lines into events, one line at a time. A Reader drops comments,
 * splits the rest into words, checks the time and its order, and builds the event; a bad line
 * becomes an Error with its number. parse and load run one Reader to the end to check the script
 * and count its events, but keep only the text or the path. read therefore starts a new pass each
 * time, and events is such a pass collected into a vector.
 */
#include "PlayScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "tindral/Key.h"

namespace {

using platform::InputEvent;

constexpr const char* SHAPE = "expected <ms> down|up <KEY> or <ms> press|release|move <x> <y>";
constexpr std::int64_t MAX_MS = 1'000'000'000'000;
// One more than the most an event has, so that a line with too many is known.
constexpr std::size_t MAX_WORDS = 5;

// The views point into the line given to words, so they hold only until that text changes; next
// finishes with them before it reads another line. Slots past size are empty views.
struct Words {
    std::array<std::string_view, MAX_WORDS> at;
    std::size_t size = 0;
    std::string_view operator[](std::size_t i) const { return at[i]; }
};

Words words(std::string_view line) {
    Words out;
    std::size_t at = 0;
    // Stops at five words, which is enough to refuse a longer line: "5 move 1 2 9 9" yields size
    // 5, and eventOf wants 4.
    while (at < line.size() && out.size < MAX_WORDS) {
        const std::size_t start = line.find_first_not_of(" \t\r\f\v", at);
        if (start == std::string_view::npos) break;
        std::size_t end = line.find_first_of(" \t\r\f\v", start);
        if (end == std::string_view::npos) end = line.size();
        out.at[out.size++] = line.substr(start, end - start);
        at = end;
    }
    return out;
}

// The whole word must be used up, so "12ms" fails on stop; "-5" parses but fails the range test,
// and a number too large for the type fails on error.
bool wholeNumber(std::string_view text, std::int64_t& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value >= 0 && value <= MAX_MS;
}

bool coordinate(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan", which are refused here. Negative and fractional
    // positions such as "-3.5" pass.
    return error == std::errc() && stop == end && std::isfinite(value);
}

// Reads the second word at once, so the caller must have checked that there are at least two.
InputEvent eventOf(const Words& w) {
    const std::string_view kind = w[1];
    if (kind == "down" || kind == "up") {
        if (w.size != 3) throw std::invalid_argument(SHAPE);
        const std::string name(w[2]);
        const std::int32_t code = tindral::Key::keyFromName(name);
        if (code <= 0) throw std::invalid_argument("unknown key \"" + name + "\"");
        return kind == "down" ? InputEvent::keyDown(code) : InputEvent::keyUp(code);
    }
    if (kind == "press" || kind == "release" || kind == "move") {
        double x = 0, y = 0;
        if (w.size != 4) throw std::invalid_argument(SHAPE);
        if (!coordinate(w[2], x) || !coordinate(w[3], y)) {
            throw std::invalid_argument("bad position \"" + std::string(w[2]) + " " + std::string(w[3]) + "\"");
        }
        if (kind == "press") return InputEvent::mouseDown(x, y);
        if (kind == "release") return InputEvent::mouseUp(x, y);
        return InputEvent::mouseMove(x, y);
    }
    throw std::invalid_argument("unknown event \"" + std::string(kind) + "\"; " + SHAPE);
}

}  // namespace

PlayScript::Reader::Reader(std::unique_ptr<std::istream> in, std::string name)
    : in_(std::move(in)), name_(std::move(name)) {
    // readLine never stores more than MAX_LINE characters, so the buffer need not grow while
    // reading.
    text_.reserve(MAX_LINE);
}

// The line's characters up to its comment, no more than MAX_LINE of them; false at the end of the input.
bool PlayScript::Reader::readLine() {
    text_.clear();
    tooLong_ = false;
    std::streambuf* buffer = in_->rdbuf();
    if (!buffer) return false;
    bool any = false, comment = false;
    for (;;) {
        const int c = buffer->sbumpc();
        // A last line without a newline still counts, since any is true by then; with nothing left
        // to read the result is false.
        if (c == std::char_traits<char>::eof()) return any;
        any = true;
        if (c == '\n') return true;
        // The rest of a comment is consumed but not stored, so its length cannot mark the line as
        // too long.
        if (comment) continue;
        if (c == '#') {
            comment = true;
        } else if (text_.size() < MAX_LINE) {
            text_.push_back(static_cast<char>(c));
        } else {
            tooLong_ = true;
        }
    }
}

bool PlayScript::Reader::next(Event& event) {
    while (readLine()) {
        ++line_;
        const Words w = words(text_);
        // Blank and comment-only lines are skipped but stay counted in line_, which keeps error
        // numbers in step with the text. An overlong line is not skipped even if the characters
        // kept are all blank.
        if (w.size == 0 && !tooLong_) continue;
        try {
            if (tooLong_) {
                throw std::invalid_argument("the line is longer than " + std::to_string(MAX_LINE) +
                                            " characters before its comment");
            }
            if (w.size < 2) throw std::invalid_argument(SHAPE);
            // Filled separately, so the caller's event is left untouched when the line is refused.
            Event read;
            if (!wholeNumber(w[0], read.ms)) throw std::invalid_argument("bad time \"" + std::string(w[0]) + "\"");
            // Equal times are allowed, and such events keep the order of their lines.
            if (read.ms < lastMs_) {
                throw std::invalid_argument("time " + std::to_string(read.ms) + " is before the one above it (" +
                                            std::to_string(lastMs_) + ")");
            }
            read.input = eventOf(w);
            lastMs_ = read.ms;
            event = std::move(read);
            return true;
        } catch (const std::invalid_argument& problem) {
            throw Error(line_, problem.what());
        }
    }
    return false;
}

PlayScript PlayScript::parse(const std::string& text) {
    PlayScript script;
    script.text_ = text;
    Reader reader = script.read();
    // The pass checks every line, so a bad one throws out of parse, and lastMs_ ends as the time
    // of the last event.
    for (Event event; reader.next(event); ++script.count_) script.lastMs_ = event.ms;
    return script;
}

PlayScript PlayScript::load(const std::string& path) {
    PlayScript script;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw Error(0, "cannot read " + path);
    auto full = std::filesystem::absolute(path, ec);
    // Made absolute so that a later read opens the same file even if the working directory has
    // changed; messages keep the path as given.
    script.path_ = ec ? path : full.string();
    script.name_ = path;
    Reader reader = script.read();
    for (Event event; reader.next(event); ++script.count_) script.lastMs_ = event.ms;
    return script;
}

// An empty path_ marks a script made by parse, read from its kept text. Files are opened in
// binary, and the "\r" of a "\r\n" ending is then treated as a blank by words.
PlayScript::Reader PlayScript::read() const {
    if (path_.empty()) return Reader(std::make_unique<std::istringstream>(text_), name_);
    auto file = std::make_unique<std::ifstream>(path_, std::ios::binary);
    if (!file->is_open()) throw Error(0, "cannot read " + name_);
    return Reader(std::move(file), name_);
}

std::vector<PlayScript::Event> PlayScript::events() const {
    std::vector<Event> all;
    // count_ comes from the earlier pass and only sizes the vector; if the file has changed since,
    // the vector holds what is read now.
    all.reserve(count_);
    Reader reader = read();
    for (Event event; reader.next(event);) all.push_back(std::move(event));
    return all;
}
