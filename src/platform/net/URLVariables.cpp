/*
 * Keeps query or form fields as an ordered list of decoded name/value pairs. Text is escaped and
 * unescaped only on its way through toString and decode, so lookups compare plain names. A linear
 * search serves each lookup, which keeps the order and allows repeated names.
 */
#include "platform/net/URLVariables.h"

#include <algorithm>

#include "platform/net/PercentEncoding.h"

namespace platform {

namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

}  // namespace

URLVariables::URLVariables(const std::string& source) {
    if (!source.empty()) decode(source);
}

// Appends to the pairs already held. "a=1&&b&c=x=y" gives (a, "1"), (b, "") and (c, "x=y"), as
// only the first "=" splits. Splitting comes before unescaping, so "%26" and "%3D" inside a value
// do not act as separators.
void URLVariables::decode(const std::string& source) {
    std::size_t start = 0;
    while (start <= source.size()) {
        std::size_t end = source.find('&', start);
        if (end == std::string::npos) end = source.size();
        std::string piece = source.substr(start, end - start);
        if (!piece.empty()) {
            std::size_t eq = piece.find('=');
            if (eq == std::string::npos)
                pairs_.emplace_back(unescape(piece), "");
            else
                pairs_.emplace_back(unescape(piece.substr(0, eq)), unescape(piece.substr(eq + 1)));
        }
        // At the last piece end is source.size(), so start passes it and the loop stops.
        start = end + 1;
    }
}

std::string URLVariables::toString() const {
    std::string out;
    for (const auto& [name, value] : pairs_) {
        // Each pair writes at least its "=", so out is empty only before the first one. A name
        // without a value comes out as "b=".
        if (!out.empty()) out += '&';
        out += escape(name);
        out += '=';
        out += escape(value);
    }
    return out;
}

std::optional<std::string> URLVariables::get(const std::string& name) const {
    for (const auto& pair : pairs_)
        if (pair.first == name) return pair.second;
    return std::nullopt;
}

std::vector<std::string> URLVariables::getAll(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& pair : pairs_)
        if (pair.first == name) out.push_back(pair.second);
    return out;
}

// The first pair of that name keeps its place and takes the value, and later ones go: a=1, b=2,
// a=3 with a set to 9 leaves a=9, b=2. An unknown name is appended.
void URLVariables::set(const std::string& name, const std::string& value) {
    auto first = std::find_if(pairs_.begin(), pairs_.end(), [&](const auto& p) { return p.first == name; });
    if (first == pairs_.end()) {
        pairs_.emplace_back(name, value);
        return;
    }
    first->second = value;
    pairs_.erase(std::remove_if(first + 1, pairs_.end(), [&](const auto& p) { return p.first == name; }), pairs_.end());
}

void URLVariables::add(const std::string& name, const std::string& value) {
    pairs_.emplace_back(name, value);
}

bool URLVariables::exists(const std::string& name) const {
    return get(name).has_value();
}

bool URLVariables::remove(const std::string& name) {
    auto size = pairs_.size();
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [&](const auto& p) { return p.first == name; }),
                 pairs_.end());
    return pairs_.size() != size;
}

// A space becomes "%20" and "+" becomes "%2B", so unescape, which reads "+" as a space, restores
// the text exactly.
std::string URLVariables::escape(const std::string& text) {
    return percentEncode(text, unreserved);
}

std::string URLVariables::unescape(const std::string& text) {
    return percentDecode(text);
}

}  // namespace platform
