#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace rt {

// A dotted class name made at compile time, in a buffer sized from the C++ name it comes from.
template <std::size_t N>
struct DottedName {
    std::array<char, N> text{};
    std::size_t size = 0;

    constexpr void append(std::string_view part) {
        for (char c : part) text[size++] = c;
    }
    constexpr std::string_view view() const noexcept { return {text.data(), size}; }
};

// The dotted name a class registers under, from its C++ name as its table writes it: each `::` becomes `.`, and
// the engine's packages sit under "com." ("tindral::models::Actor" is "com.tindral.models.Actor") but for the data
// format library, whose package is "mbs" alone ("tindral::mbs::io::MbsReader" is "mbs.io.MbsReader"). Every other
// name keeps its own root ("scripts::SceneEvents_0", a global "Universal"). Spaces that a macro leaves between the
// name's parts are dropped.
template <std::size_t N>
consteval DottedName<N + 4> dottedName(const char (&cxx)[N]) {
    constexpr std::string_view ENGINE = "tindral::";
    constexpr std::string_view FORMAT = "tindral::mbs::";
    std::array<char, N> compact{};
    std::size_t length = 0;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        if (cxx[i] != ' ') compact[length++] = cxx[i];
    }
    std::string_view name(compact.data(), length);
    DottedName<N + 4> dotted;
    if (name.starts_with(FORMAT)) {
        name.remove_prefix(ENGINE.size());
    } else if (name.starts_with(ENGINE)) {
        dotted.append("com.");
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.substr(i, 2) == "::") {
            dotted.append(".");
            ++i;
        } else {
            dotted.append(name.substr(i, 1));
        }
    }
    return dotted;
}

// The name a table registers its class under, kept for the whole run: a dotted name as it is, or a name written
// out in full.
template <std::size_t N>
consteval DottedName<N> tableName(const DottedName<N>& dotted) {
    return dotted;
}
template <std::size_t N>
consteval DottedName<N> tableName(const char (&text)[N]) {
    DottedName<N> name;
    name.append(std::string_view(text, N - 1));
    return name;
}

}  // namespace rt
