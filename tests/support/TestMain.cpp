// The main of every test binary: classes reached by name are registered before any test runs, as the program
// registers them at start-up, so a test that looks a class up by name need not refer to it. The test support
// library comes before GoogleTest's own main in every link line, so this main is the one linked.
#include <gtest/gtest.h>

#include "scripts/RegisterAll.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    scripts::registerAll();
    return RUN_ALL_TESTS();
}
