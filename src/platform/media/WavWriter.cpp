/*
 * Streams float audio to disk as a 16-bit WAVE file. open() writes a header with a data size of
 * zero, write() converts and appends samples while dataBytes_ counts them, and close() goes back
 * to write the header again with the final count. ok_ holds the first failure, so later calls
 * report it until the next open().
 */
#include "platform/media/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

constexpr std::uint64_t HEADER_BYTES = 44;
// The header stores 36 + data bytes in a 32-bit field, so data held to this limit cannot wrap it.
constexpr std::uint64_t MAX_DATA_BYTES = 0xFFFFFFFFull - HEADER_BYTES;

// Low byte first, whatever the host's order: 0x1234 goes out as 34 12.
void put16(std::vector<char>& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::vector<char>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A chunk's four-letter tag.
void putTag(std::vector<char>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(tag[i]);
}

std::vector<char> header(int rate, int channels, std::uint64_t dataBytes) {
    const auto bytes = static_cast<std::uint32_t>(dataBytes);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    std::vector<char> out;
    out.reserve(HEADER_BYTES);
    putTag(out, "RIFF");
    // This size leaves out the tag and itself, 8 bytes: 100 bytes of data give 136.
    put32(out, static_cast<std::uint32_t>(HEADER_BYTES - 8) + bytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, static_cast<std::uint32_t>(channels));
    put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 4 = 176400.
    put32(out, static_cast<std::uint32_t>(rate) * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    putTag(out, "data");
    put32(out, bytes);
    return out;
}

}  // namespace

WavWriter::~WavWriter() {
    close();
}

bool WavWriter::open(const std::string& path, int rate, int channels) {
    close();
    if (rate <= 0 || channels <= 0 || channels > 8) return false;
    file_.open(path, std::ios::binary | std::ios::trunc);
    channels_ = channels;
    dataBytes_ = 0;
    rate_ = rate;
    const auto head = header(rate, channels, 0);
    ok_ = file_.is_open() && file_.write(head.data(), static_cast<std::streamsize>(head.size())).good();
    return ok_;
}

std::int16_t WavWriter::toSample(float value) {
    // NaN would pass through clamp unchanged, and lrint has no defined result for it.
    if (std::isnan(value)) return 0;
    return static_cast<std::int16_t>(std::lrint(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

bool WavWriter::write(const float* samples, int frames) {
    if (!ok_ || frames <= 0) return ok_;
    const std::uint64_t count = static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(channels_);
    // Checked before anything is converted, so a block that would pass the limit is refused whole.
    if (dataBytes_ + 2 * count > MAX_DATA_BYTES) {
        ok_ = false;
        return false;
    }
    std::vector<char> bytes;
    bytes.reserve(2 * count);
    for (std::uint64_t i = 0; i < count; ++i) put16(bytes, static_cast<std::uint16_t>(toSample(samples[i])));
    ok_ = file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).good();
    dataBytes_ += bytes.size();
    return ok_;
}

bool WavWriter::close() {
    // A second close, such as the destructor's after an explicit one, only repeats the earlier
    // result.
    if (!file_.is_open()) return ok_;
    if (ok_) {
        const auto head = header(rate_, channels_, dataBytes_);
        file_.seekp(0);
        ok_ = file_.write(head.data(), static_cast<std::streamsize>(head.size())).good();
    }
    file_.close();
    ok_ = ok_ && !file_.fail();
    return ok_;
}

}  // namespace platform
