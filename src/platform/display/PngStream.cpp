#include "platform/display/PngStream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "platform/display/BitmapData.h"

namespace platform {

namespace {

// The largest chunk length the format allows.
constexpr uint32_t MAX_CHUNK = 0x7FFFFFFF;

// A picture that costs no more than this beyond what its file could stand for is decoded without inflating its
// data first to see that it holds the rows: the decoder's own inflating stops where the rows end, and a refusal
// after allocating this much costs little. Every picture of the game is below it, so none is inflated twice.
constexpr int64_t CHEAP_DECODE = int64_t(1) << 20;

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool isType(const uint8_t* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

// Bits of one pixel for a colour type and bit depth the format allows; 0 for any other pair.
int bitsPerPixel(int colourType, int depth) {
    const bool anyDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    switch (colourType) {
        case 0:
            return anyDepth ? depth : 0;  // grey
        case 2:
            return depth == 8 || depth == 16 ? 3 * depth : 0;  // red, green, blue
        case 3:
            return anyDepth && depth != 16 ? depth : 0;  // palette
        case 4:
            return depth == 8 || depth == 16 ? 2 * depth : 0;  // grey and alpha
        case 6:
            return depth == 8 || depth == 16 ? 4 * depth : 0;  // red, green, blue and alpha
        default:
            return 0;
    }
}

uint64_t rowBytes(uint64_t columns, int bits) {
    return (columns * uint64_t(bits) + 7) / 8;
}

// Bytes of the inflated image data: every row (of every interlace pass) with its filter byte.
uint64_t rawBytes(uint32_t width, uint32_t height, int bits, bool interlaced) {
    if (!interlaced) return uint64_t(height) * (1 + rowBytes(width, bits));
    // The seven passes' first column and row, and their steps.
    static constexpr int X0[7] = {0, 4, 0, 2, 0, 1, 0}, DX[7] = {8, 8, 4, 4, 2, 2, 1};
    static constexpr int Y0[7] = {0, 0, 4, 0, 2, 0, 1}, DY[7] = {8, 8, 8, 4, 4, 2, 2};
    uint64_t total = 0;
    for (int p = 0; p < 7; ++p) {
        const uint64_t columns = width > uint32_t(X0[p]) ? (width - X0[p] + DX[p] - 1) / DX[p] : 0;
        const uint64_t rows = height > uint32_t(Y0[p]) ? (height - Y0[p] + DY[p] - 1) / DY[p] : 0;
        if (columns && rows) total += rows * (1 + rowBytes(columns, bits));
    }
    return total;
}

// Whether the image data inflates to at least `need` bytes. Inflates no more than that, so data that would
// inflate without end costs what the picture needs and no more.
bool holdsRows(const std::vector<std::pair<const uint8_t*, uint32_t>>& data, uint64_t need) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    uint8_t scratch[16384];
    uint64_t got = 0;
    bool over = false;
    for (const auto& [bytes, size] : data) {
        z.next_in = const_cast<Bytef*>(bytes);
        z.avail_in = size;
        while (z.avail_in > 0 && got < need) {
            z.next_out = scratch;
            z.avail_out = unsigned(std::min<uint64_t>(sizeof scratch, need - got));
            const unsigned before = z.avail_out, inBefore = z.avail_in;
            const int status = inflate(&z, Z_NO_FLUSH);
            got += before - z.avail_out;
            // The end of the stream, damaged data, or no way forward.
            if (status != Z_OK && status != Z_BUF_ERROR) over = true;
            if (over || (z.avail_out == before && z.avail_in == inBefore)) break;
        }
        if (over || got >= need || z.avail_in > 0) break;
    }
    inflateEnd(&z);
    return got >= need;
}

}  // namespace

PngStream::Fault PngStream::screen(const uint8_t* bytes, size_t size) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    spans_.clear();
    span_ = offset_ = 0;
    if (!bytes || size < 33 || std::memcmp(bytes, signature, 8) != 0 || !isType(bytes + 12, "IHDR"))
        return Fault::NOT_PNG;
    width_ = bigEndian32(bytes + 16);
    height_ = bigEndian32(bytes + 20);
    const int depth = bytes[24], colourType = bytes[25];
    const bool interlaced = bytes[28] != 0;
    if (width_ == 0 || height_ == 0 || width_ > uint32_t(BitmapData::MAX_SIZE) ||
        height_ > uint32_t(BitmapData::MAX_SIZE))
        return Fault::SIZE_OUT_OF_RANGE;
    const int64_t pixels = int64_t(width_) * height_;
    if (pixels > BitmapData::MAX_PIXELS || 8 * pixels > DECODE_BUDGET) return Fault::SIZE_OUT_OF_RANGE;
    const int bits = bitsPerPixel(colourType, depth);
    if (bigEndian32(bytes + 8) != 13 || bits == 0) return Fault::CORRUPT;

    std::vector<std::pair<const uint8_t*, uint32_t>> imageData;
    bool ended = false;
    for (size_t pos = 8; pos < size && !ended;) {
        // Length, type, data and checksum must all lie inside the file before anything is read for them.
        if (size - pos < 12) return Fault::CORRUPT;
        const uint32_t length = bigEndian32(bytes + pos);
        if (length > MAX_CHUNK || length > size - pos - 12) return Fault::CORRUPT;
        const uint8_t* type = bytes + pos + 4;
        const bool critical = (type[0] & 0x20) == 0;
        if (isType(type, "IDAT")) imageData.emplace_back(type + 4, length);
        // Unknown critical chunks go on too, so that the decoder refuses them as before.
        if (critical || isType(type, "tRNS")) spans_.push_back({bytes + pos, 12 + size_t(length)});
        ended = isType(type, "IEND");
        pos += 12 + size_t(length);
    }
    if (!ended || imageData.empty()) return Fault::CORRUPT;
    if (8 * pixels > CHEAP_DECODE + 64 * int64_t(size) &&
        !holdsRows(imageData, rawBytes(width_, height_, bits, interlaced)))
        return Fault::CORRUPT;
    // The signature leads the stream.
    spans_.insert(spans_.begin(), {bytes, 8});
    return Fault::NONE;
}

bool PngStream::read(uint8_t* out, size_t length) {
    while (length > 0) {
        if (span_ == spans_.size()) return false;
        const Span& s = spans_[span_];
        const size_t n = std::min(length, s.size - offset_);
        std::memcpy(out, s.bytes + offset_, n);
        out += n;
        length -= n;
        offset_ += n;
        if (offset_ == s.size) {
            ++span_;
            offset_ = 0;
        }
    }
    return true;
}

}  // namespace platform
