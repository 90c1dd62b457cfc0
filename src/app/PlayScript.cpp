#include "PlayScript.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "tindral/Key.h"

namespace {

using platform::InputEvent;

constexpr const char* SHAPE = "expected <ms> down|up <KEY> or <ms> press|release|move <x> <y>";
constexpr std::int64_t MAX_MS = 1'000'000'000'000;

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r\f\v", at);
        if (start == std::string_view::npos) break;
        std::size_t end = line.find_first_of(" \t\r\f\v", start);
        if (end == std::string_view::npos) end = line.size();
        out.push_back(line.substr(start, end - start));
        at = end;
    }
    return out;
}

bool wholeNumber(std::string_view text, std::int64_t& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value >= 0 && value <= MAX_MS;
}

bool coordinate(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

InputEvent eventOf(const std::vector<std::string_view>& w) {
    const std::string_view kind = w[1];
    if (kind == "down" || kind == "up") {
        if (w.size() != 3) throw std::invalid_argument(SHAPE);
        const std::string name(w[2]);
        const std::int32_t code = tindral::Key::keyFromName(name);
        if (code <= 0) throw std::invalid_argument("unknown key \"" + name + "\"");
        return kind == "down" ? InputEvent::keyDown(code) : InputEvent::keyUp(code);
    }
    if (kind == "press" || kind == "release" || kind == "move") {
        double x = 0, y = 0;
        if (w.size() != 4) throw std::invalid_argument(SHAPE);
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

PlayScript PlayScript::parse(const std::string& text) {
    PlayScript script;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto w = words(std::string_view(line).substr(0, line.find('#')));
        if (w.empty()) continue;
        try {
            if (w.size() < 2) throw std::invalid_argument(SHAPE);
            Event event;
            if (!wholeNumber(w[0], event.ms)) throw std::invalid_argument("bad time \"" + std::string(w[0]) + "\"");
            if (event.ms < script.lastMs()) {
                throw std::invalid_argument("time " + std::to_string(event.ms) + " is before the one above it (" +
                                            std::to_string(script.lastMs()) + ")");
            }
            event.input = eventOf(w);
            script.events_.push_back(event);
        } catch (const std::invalid_argument& problem) {
            throw Error(number, problem.what());
        }
    }
    return script;
}

PlayScript PlayScript::load(const std::string& path) {
    std::error_code ec;
    std::ifstream file;
    if (std::filesystem::is_regular_file(path, ec)) file.open(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file.is_open() || file.bad()) throw Error(0, "cannot read " + path);
    return parse(text);
}
