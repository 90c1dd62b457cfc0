#pragma once

#include <cstdint>

namespace platform {

class Memory {
public:
    // Bytes of memory the process holds (its resident set); 0 when the system does not say.
    static std::uint64_t totalMemory();
};

}  // namespace platform
