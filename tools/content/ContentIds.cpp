/*
 * Produces the text of a C++ header that gives each named game entry a constant holding its id,
 * with one namespace per Kind. idsHeader collects the entries a Kind's keys lead to, checks their
 * names and ids, and has constantName turn each name into an identifier. Unusable input throws
 * std::runtime_error, so no partial header is returned.
 */
#include "tools/content/ContentIds.h"

#include <cctype>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tindral::content {

namespace {

using Json = nlohmann::ordered_json;

// Plain ASCII ranges: unlike std::isupper, the answer does not depend on the locale, and a
// negative char is a valid argument.
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isSeparator(char c) {
    return c == ' ' || c == '-' || c == '_';
}

// One kind of id: where game.json keeps its entries (a list, or single entries) and the namespace it gets.
struct Kind {
    const char* space;
    const char* comment;
    std::vector<const char*> lists;    // keys of lists of entries
    std::vector<const char*> singles;  // keys of single entries
};

// Lists are read before single entries, and both share one namespace, so the music's name must
// also differ from those of the sounds.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"actors", "Actor types.", {"actors"}, {}},
        {"sounds", "Sounds, and the music.", {"sounds"}, {"music"}},
        {"fonts", "Fonts.", {"fonts"}, {}},
        {"scenes", "Scenes.", {}, {"scene"}},
    };
    return all;
}

[[noreturn]] void fault(const std::string& entry, const std::string& what) {
    throw std::runtime_error("game.json: " + entry + " " + what);
}

}  // namespace

std::string constantName(const std::string& name) {
    if (name.empty()) throw std::runtime_error("an empty name gives no constant");
    // Starting with a letter also ensures that out is not empty when a separator or a later
    // capital looks at out.back().
    if (!isUpper(name.front()) && !isLower(name.front()))
        throw std::runtime_error("\"" + name + "\" does not start with a letter");
    if (isSeparator(name.back())) throw std::runtime_error("\"" + name + "\" ends in a separator");
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (isSeparator(c)) {
            // A run of separators gives one underscore: "Big - Door" becomes BIG_DOOR.
            if (out.back() != '_') out += '_';
            continue;
        }
        if (!isUpper(c) && !isLower(c) && !isDigit(c))
            throw std::runtime_error("\"" + name + "\" holds '" + std::string(1, c) +
                                     "', which is not a letter, a digit or a separator");
        // A capital starts a new word after a lower-case letter or digit, or when it ends a run of
        // capitals and a lower-case letter follows. "HTTPServer2Go" becomes HTTP_SERVER2_GO: the S
        // is split off because of the e after it, the G because of the 2 before it.
        if (isUpper(c) && i > 0 && out.back() != '_') {
            const char before = name[i - 1];
            const bool nextLower = i + 1 < name.size() && isLower(name[i + 1]);
            if (isLower(before) || isDigit(before) || (isUpper(before) && nextLower)) out += '_';
        }
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The preprocessor ignores namespaces and would replace such a constant's name.
    for (const char* macro : {"NULL", "EOF", "NAN", "INFINITY"})
        if (out == macro) throw std::runtime_error("\"" + name + "\" gives " + out + ", the name of a standard macro");
    return out;
}

std::string idsHeader(const Json& game) {
    std::string text =
        "#pragma once\n"
        "\n"
        "// The game's ids by their names in content/game.json, written by the content build (content_ids): edit\n"
        "// game.json, not this file. A name's constant is its words in upper case joined by \"_\".\n"
        "\n"
        "#include <cstdint>\n"
        "\n"
        "namespace scripts {\n";
    for (const Kind& kind : kinds()) {
        std::vector<std::pair<std::string, const Json*>> entries;
        for (const char* key : kind.lists) {
            // A missing key is no fault; the namespace is still written, possibly empty.
            if (!game.contains(key)) continue;
            const Json& list = game.at(key);
            if (!list.is_array()) fault(key, "is not a list");
            for (std::size_t i = 0; i < list.size(); ++i)
                entries.emplace_back(std::string(key) + "[" + std::to_string(i) + "]", &list[i]);
        }
        for (const char* key : kind.singles)
            if (game.contains(key)) entries.emplace_back(key, &game.at(key));

        text += "\n// " + std::string(kind.comment) + "\nnamespace " + kind.space + " {\n";
        std::map<std::string, std::string> named;  // constant -> the entry that gave it
        for (const auto& [where, entry] : entries) {
            if (!entry->is_object() || !entry->contains("name") || !entry->at("name").is_string())
                fault(where, "has no name");
            const std::string name = entry->at("name").get<std::string>();
            const std::string entryName = where + " (" + name + ")";
            if (!entry->contains("id") || !entry->at("id").is_number_integer()) fault(entryName, "has no whole id");
            const Json& id = entry->at("id");
            // Large unsigned values must be compared as unsigned: converted to int64_t first,
            // 18446744073709551615 would turn into -1 and pass.
            const bool inRange = id.is_number_unsigned()
                                     ? id.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                                     : (id.get<std::int64_t>() >= INT32_MIN && id.get<std::int64_t>() <= INT32_MAX);
            if (!inRange) fault(entryName, "has an id out of range");
            std::string constant;
            // constantName knows only the name, so its message is rethrown with the entry's place
            // in front.
            try {
                constant = constantName(name);
            } catch (const std::runtime_error& e) {
                fault(entryName, std::string("has an unusable name: ") + e.what());
            }
            // emplace leaves an existing constant alone, so it->second names the earlier entry, as
            // when "Big Door" and "big-door" both give BIG_DOOR.
            if (auto [it, fresh] = named.emplace(constant, entryName); !fresh)
                fault(entryName, "gives the constant " + std::string(kind.space) + "::" + constant + ", as " +
                                     it->second + " does");
            text +=
                "inline constexpr std::int32_t " + constant + " = " + std::to_string(id.get<std::int64_t>()) + ";\n";
        }
        text += "}  // namespace " + std::string(kind.space) + "\n";
    }
    text += "\n}  // namespace scripts\n";
    return text;
}

}  // namespace tindral::content
