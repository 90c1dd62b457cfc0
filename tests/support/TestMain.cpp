// The main of every test binary: classes reached by name are registered before any test runs, as the program
// registers them at start-up, so a test that looks a class up by name need not refer to it. The test support
// library comes before GoogleTest's own main in every link line, so this main is the one linked.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "scripts/RegisterAll.h"
#include "support/EngineFixture.h"

// Fontconfig keeps its configuration for the life of the process; under LeakSanitizer that reads as leaks of
// every test that draws text. Here, beside main, it is in every test binary; only sanitizer builds look it up.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

// The program's own HOME and XDG folders, fresh for this run and removed after it, whoever starts the program
// (CTest's launcher gives it a fresh folder too; a developer running it by hand gets the same). Nothing a case
// saves lands among the player's files, and no case reads what the player or an earlier run left there. Set
// before any case runs, so that every library that reads them (SDL, fontconfig, Mesa) sees these.
class OwnFolders {
public:
    OwnFolders() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "tindral-tests-XXXXXX").string();
        if (ec || !::mkdtemp(pattern.data())) {
            std::perror("tests: no temporary folder for HOME");
            std::exit(1);
        }
        root_ = pattern;
        for (const auto& [variable, folder] :
             {std::pair{"HOME", "home"}, std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CONFIG_HOME", "config"},
              std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_STATE_HOME", "state"}}) {
            const auto path = root_ / folder;
            std::filesystem::create_directories(path, ec);
            ::setenv(variable, path.c_str(), 1);
        }
    }
    ~OwnFolders() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    OwnFolders(const OwnFolders&) = delete;
    OwnFolders& operator=(const OwnFolders&) = delete;

private:
    std::filesystem::path root_;
};

// CTest runs the cases in a new order each time: a run that fails says how to run that order again.
class ShuffleSeed : public testing::EmptyTestEventListener {
    void OnTestProgramEnd(const testing::UnitTest& unit) override {
        if (GTEST_FLAG_GET(shuffle) && unit.failed_test_count() > 0) {
            std::printf("The cases ran shuffled: --gtest_shuffle --gtest_random_seed=%d runs them in this order.\n",
                        unit.random_seed());
        }
    }
};

// Every case starts from the engine's start statics, whatever the case before it changed and left behind (a scale,
// a camera, a static switch): fixtures of their own need not know every static another case may touch. A game kit
// that a program installs for all its cases stays installed.
class FreshEngine : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { tindral::test::resetEngineStatics(); }
};

}  // namespace

int main(int argc, char** argv) {
    OwnFolders folders;
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ShuffleSeed);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshEngine);
    scripts::registerAll();
    return RUN_ALL_TESTS();
}
