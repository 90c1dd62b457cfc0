/*
 * Defines two exported constants, marked used so the compiler keeps them unreferenced.
 */
#include "platform/app/GpuPreference.h"

extern "C" {
[[gnu::used]] const std::uint32_t NvOptimusEnablement = 1;
[[gnu::used]] const std::uint32_t AmdPowerXpressRequestHighPerformance = 1;
}
