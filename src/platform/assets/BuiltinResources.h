#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Files.h"

namespace platform {

// Files compiled into the program by tindral_embed_resources (cmake/Embed.cmake), found by their flat name.
// Names are compared exactly, letter case included.
class BuiltinResources {
public:
    struct Entry {
        const char* name;
        const unsigned char* data;  // followed by a zero byte that size does not count
        std::size_t size;
    };

    // Made by the generated sources at start-up; entries must outlive the program (they are static data).
    // A name already registered keeps its first entry.
    struct Registration {
        Registration(const Entry* entries, std::size_t count);
    };

    static const Entry* find(std::string_view name);
    static bool exists(std::string_view name) { return find(name) != nullptr; }
    // nullopt for an unknown name.
    [[nodiscard]] static std::optional<std::string> getText(std::string_view name);
    [[nodiscard]] static std::optional<Bytes> getBytes(std::string_view name);
    // The bytes in place; an empty view for an unknown name.
    static std::string_view view(std::string_view name);
    static std::vector<std::string> names();

    // The name a file at path is built in under: "/", then ".", then "-" replaced by "_".
    static std::string flatName(std::string_view path);
};

}  // namespace platform
