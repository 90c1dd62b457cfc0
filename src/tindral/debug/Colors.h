#pragma once

#include <cstdint>

namespace tindral::debug {

// The statistics overlay's colours, as numbers and as the text its markup uses.
struct Colors {
    static constexpr uint32_t bg = 0x000033;
    static constexpr uint32_t fps = 0xFFFF00;
    static constexpr uint32_t ms = 0x00FF00;
    static constexpr uint32_t mem = 0x00FFFF;
    static constexpr uint32_t memmax = 0xFF0070;
    static constexpr const char* bgCSS = "#000033";
    static constexpr const char* msCSS = "#00ff00";
    static constexpr const char* fpsCSS = "#ffff00";
    static constexpr const char* memCSS = "#00ffff";
    static constexpr const char* memmaxCSS = "#ff0070";
};

}  // namespace tindral::debug
