/*
 * Carries character formatting as optional values, so an unset property stays distinct from one
 * deliberately set to zero, false or an empty string.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

enum class TextFormatAlign { LEFT, CENTER, RIGHT, JUSTIFY };

// Character formatting; unset fields take the text field's defaults (font "_sans", size 12, black, leading 0).
struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<double> leading;
    std::optional<TextFormatAlign> align;

    TextFormat() = default;
    // Leaves leading and align unset, to be assigned afterwards. Not being explicit, it also lets
    // a std::optional<std::string> convert to a format by itself.
    TextFormat(std::optional<std::string> font, std::optional<double> size = std::nullopt,
               std::optional<uint32_t> color = std::nullopt, std::optional<bool> bold = std::nullopt,
               std::optional<bool> italic = std::nullopt)
        : font(std::move(font)), size(size), color(color), bold(bold), italic(italic) {}
};

}  // namespace platform
