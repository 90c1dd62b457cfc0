#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Looked up the way a driver finds them: by name among the program's exported symbols.
TEST(GpuPreference, ProgramExportsBothValuesAsOne) {
    for (const char* name : {"NvOptimusEnablement", "AmdPowerXpressRequestHighPerformance"}) {
        void* symbol = dlsym(RTLD_DEFAULT, name);
        ASSERT_NE(symbol, nullptr) << name;
        EXPECT_EQ(*static_cast<const std::uint32_t*>(symbol), 1u) << name;
    }
}

}  // namespace
