#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The application's metadata ("company", "file", "name", "version", ...), text to text, filled in by the program
// at start. The storage folder is built from "company" and "file".
class ApplicationMeta {
public:
    static ApplicationMeta& current();

    // A new key goes to the end; setting an existing key keeps its place.
    void set(const std::string& key, const std::string& value);
    std::optional<std::string> get(const std::string& key) const;
    std::string get(const std::string& key, const std::string& fallback) const;
    bool exists(const std::string& key) const;
    bool remove(const std::string& key);
    void clear();
    // In insertion order.
    const std::vector<std::pair<std::string, std::string>>& entries() const { return items_; }

private:
    std::vector<std::pair<std::string, std::string>> items_;
};

}  // namespace platform
