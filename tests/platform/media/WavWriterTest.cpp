/*
 * Writes a few stereo frames to a WAV file in a temporary folder, closes it, then checks the
 * header fields and each 16-bit sample from the raw bytes. A second test opens an impossible path
 * and expects the later calls to fail as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/media/WavWriter.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number of up to four bytes, highest byte first: 44 AC 00 00 gives 0xAC44,
// which is 44100.
std::uint32_t little(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

TEST(WavWriter, WritesSixteenBitPcmWithItsSizes) {
    TempFolder folder;
    const std::string path = folder / "mix.wav";
    WavWriter wav;
    ASSERT_TRUE(wav.open(path, 44100, 2));
    const float first[] = {0.0f, 0.5f, -0.5f, 1.0f};
    const float second[] = {-1.0f, 2.0f, -7.0f, NAN, 1.0f / 32767, -0.4f / 32767};
    ASSERT_TRUE(wav.write(first, 2));
    ASSERT_TRUE(wav.write(second, 3));
    ASSERT_TRUE(wav.close());

    const auto bytes = readBytes(path);
    ASSERT_EQ(bytes.size(), 44u + 5 * 4);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 64 - 8 = 56.
    EXPECT_EQ(little(bytes, 4, 4), 36u + 20);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(little(bytes, 16, 4), 16u);
    EXPECT_EQ(little(bytes, 20, 2), 1u);  // PCM
    EXPECT_EQ(little(bytes, 22, 2), 2u);
    EXPECT_EQ(little(bytes, 24, 4), 44100u);
    EXPECT_EQ(little(bytes, 28, 4), 44100u * 4);
    EXPECT_EQ(little(bytes, 32, 2), 4u);
    EXPECT_EQ(little(bytes, 34, 2), 16u);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(little(bytes, 40, 4), 20u);
    // Samples scale by 32767 and round to nearest: 0.5 gives 16383.5, so 16384. Values beyond the
    // range clamp to 32767 either way, so -32768 does not occur, and NaN becomes 0.
    const std::int16_t samples[] = {0, 16384, -16384, 32767, -32767, 32767, -32767, 0, 1, 0};
    for (std::size_t i = 0; i < std::size(samples); ++i) {
        // The cast restores the sign: -32767 is read back as 32769.
        EXPECT_EQ(static_cast<std::int16_t>(little(bytes, 44 + 2 * i, 2)), samples[i]) << i;
    }
}

TEST(WavWriter, ReportsAFileItCannotWrite) {
    TempFolder folder;
    WavWriter wav;
    EXPECT_FALSE(wav.open(folder / "no/such/folder/mix.wav", 44100, 2));
    const float silence[] = {0.0f, 0.0f};
    // After a failed open, write and close must report failure too.
    EXPECT_FALSE(wav.write(silence, 1));
    EXPECT_FALSE(wav.close());
}

}  // namespace
