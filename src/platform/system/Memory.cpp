/*
 * Finds the process's resident memory by reading its page count from the proc file system and
 * multiplying by the page size, so 2500 pages of 4096 bytes give 10240000.
 */
#include "platform/system/Memory.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

std::uint64_t Memory::totalMemory() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long size = 0, resident = 0;
    int fields = std::fscanf(f, "%llu %llu", &size, &resident);
    std::fclose(f);
    long page = ::sysconf(_SC_PAGESIZE);
    if (fields != 2 || page <= 0) return 0;
    return static_cast<std::uint64_t>(resident) * static_cast<std::uint64_t>(page);
}

}  // namespace platform
