#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/TempFolder.h"

namespace {

// The game-over play: the title, a game whose ship is lost four times, and the results (about 55 s of the game's
// clock at its 65 frames a second).
constexpr int FRAMES = 3600;
constexpr double FRAME_MS = 1000.0 / 65;

std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The same play file and seed, played twice by the real program over the built game (each run in a home of its
// own, as a player's first game): the same last frame and the same sound, byte for byte. The sound is the mix at
// 44.1 kHz from the start of the run to the last frame, and the thirty explosions of the game over leave no
// sample at full scale.
TEST(HeadlessReplay, AScriptedGameOverComesOutTheSameAndBelowFullScale) {
    const auto programFolder = std::filesystem::path(EMBER_VIGIL_PROGRAM).parent_path();
    ASSERT_TRUE(std::filesystem::exists(programFolder / "manifest/default.json")) << "the game's data is not built";
    TempFolder out;
    auto play = [&](const std::string& name) {
        auto [code, output] =
            runProgram(programFolder,
                       "--headless --seed 12 --frames " + std::to_string(FRAMES) + " --play '" + GAME_OVER_PLAY +
                           "' --audio '" + out / (name + ".wav") + "' --screenshot '" + out / (name + ".png") + "'",
                       TINDRAL_TEST_LAUNCHER);
        EXPECT_EQ(code, 0) << output;
    };
    play("first");
    play("second");
    const auto firstFrame = readBytes(out / "first.png"), secondFrame = readBytes(out / "second.png");
    const auto first = readBytes(out / "first.wav"), second = readBytes(out / "second.wav");
    ASSERT_FALSE(firstFrame.empty());
    EXPECT_TRUE(firstFrame == secondFrame);
    EXPECT_TRUE(first == second);

    const auto frames = static_cast<std::size_t>(static_cast<std::int64_t>(FRAMES * FRAME_MS) * 44100 / 1000);
    ASSERT_EQ(first.size(), 44 + 4 * frames);
    int loudest = 0;
    std::size_t atFullScale = 0;
    for (std::size_t at = 44; at + 1 < first.size(); at += 2) {
        const int sample = static_cast<std::int16_t>(first[at] | first[at + 1] << 8);
        loudest = std::max(loudest, std::abs(sample));
        if (sample >= 32767 || sample <= -32767) ++atFullScale;
    }
    EXPECT_EQ(atFullScale, 0u);
    EXPECT_GT(loudest, 16384) << "the game over was not heard";
}

}  // namespace
