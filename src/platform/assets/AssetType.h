#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What an asset holds; every asset can also be read as bytes or text.
enum class AssetType { BINARY, TEXT, IMAGE, SOUND, MUSIC };

// The names the asset manifest uses: "binary", "text", "image", "sound", "music".
inline std::string_view assetTypeName(AssetType type) {
    switch (type) {
        case AssetType::BINARY:
            return "binary";
        case AssetType::TEXT:
            return "text";
        case AssetType::IMAGE:
            return "image";
        case AssetType::SOUND:
            return "sound";
        case AssetType::MUSIC:
            return "music";
    }
    return "binary";
}

inline std::optional<AssetType> assetTypeFromName(std::string_view name) {
    for (AssetType t : {AssetType::BINARY, AssetType::TEXT, AssetType::IMAGE, AssetType::SOUND, AssetType::MUSIC})
        if (assetTypeName(t) == name) return t;
    return std::nullopt;
}

}  // namespace platform
