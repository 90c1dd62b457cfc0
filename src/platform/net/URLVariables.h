#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Name/value pairs of a URL query or a form body ("a=1&b=two%20words"), in their order. A name may repeat.
class URLVariables {
public:
    URLVariables() = default;
    // Decodes source when it is not empty.
    explicit URLVariables(const std::string& source);

    // Adds the pairs of a query text. Pieces are split at "&"; a piece without "=" is a name with an empty
    // value; empty pieces are skipped; "+" and "%XX" are decoded, a "%" not followed by two hex digits stays.
    void decode(const std::string& source);
    // The pairs encoded and joined with "&".
    std::string toString() const;

    std::optional<std::string> get(const std::string& name) const;  // the first value
    std::vector<std::string> getAll(const std::string& name) const;
    void set(const std::string& name, const std::string& value);  // replaces every value of name
    void add(const std::string& name, const std::string& value);
    bool exists(const std::string& name) const;
    bool remove(const std::string& name);
    const std::vector<std::pair<std::string, std::string>>& fields() const { return pairs_; }

    // Percent-encoding of UTF-8 bytes: A-Z a-z 0-9 - _ . ~ stay, every other byte becomes "%XX".
    static std::string escape(const std::string& text);
    static std::string unescape(const std::string& text);

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace platform
