#pragma once

#include "runtime/EnumNames.h"

namespace platform {

// What an asset holds; every asset can also be read as bytes or text.
enum class AssetType { BINARY, TEXT, IMAGE, SOUND, MUSIC };

// The names the asset manifest uses.
// clang-format off
inline constexpr auto ASSET_TYPE_NAMES = rt::enumNames<AssetType>({
    {"binary", AssetType::BINARY},
    {"text",   AssetType::TEXT},
    {"image",  AssetType::IMAGE},
    {"sound",  AssetType::SOUND},
    {"music",  AssetType::MUSIC},
});
// clang-format on

}  // namespace platform
