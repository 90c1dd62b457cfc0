#pragma once

#include <cstdint>

// Exported by the program so that laptop graphics drivers run it on the discrete graphics processor.
// Both are 1. The platform library's link options keep them in (and export them from) every program linked
// against it.
#if defined(_WIN32)
#define TINDRAL_EXPORT_DATA __declspec(dllexport)
#else
#define TINDRAL_EXPORT_DATA __attribute__((visibility("default")))
#endif

extern "C" {
TINDRAL_EXPORT_DATA extern const std::uint32_t NvOptimusEnablement;
TINDRAL_EXPORT_DATA extern const std::uint32_t AmdPowerXpressRequestHighPerformance;
}
