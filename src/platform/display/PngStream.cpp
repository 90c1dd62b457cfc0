#include "platform/display/PngStream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "platform/display/BitmapData.h"

namespace platform {

namespace {

// The largest chunk length the format allows.
constexpr uint32_t MAX_CHUNK = 0x7FFFFFFF;

// A picture that costs no more than this beyond what its file could stand for is decoded without measuring its
// data first to see that it holds the rows: the decoder's own inflating stops where the rows end, and a refusal
// after allocating this much costs little. The game's backgrounds are above it; their codes are counted, and
// none is inflated twice.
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

// Walks a zlib stream's blocks and counts the bytes they inflate to without writing them, so that data which
// inflates far beyond its size is measured at the cost of its codes rather than of its bytes. Answers yes only
// when the stream, valid from its header on, reaches `need` bytes; for anything it cannot vouch for (damage, a
// code that is not complete, the end of the data first) it answers no, and inflating the data decides.
class DeflateCount {
public:
    DeflateCount(const uint8_t* bytes, size_t size) : in_(bytes), size_(size) {}

    bool reaches(uint64_t need) {
        if (size_ < 2) return false;
        const uint32_t method = in_[0], flags = in_[1];
        if ((method & 15) != 8 || (method >> 4) > 7 || (method * 256 + flags) % 31 != 0 || (flags & 0x20)) return false;
        pos_ = 2;
        bool last = false;
        while (!last) {
            last = bits(1) == 1;
            const int type = bits(2);
            if (overrun_) return false;
            if (type == 0) {
                if (!stored(need)) return false;
            } else if (type == 1) {
                Code lengths, distances;
                fixedCodes(lengths, distances);
                if (!codes(lengths, distances, need)) return false;
            } else if (type == 2) {
                Code lengths, distances;
                if (!dynamicCodes(lengths, distances) || !codes(lengths, distances, need)) return false;
            } else {
                return false;
            }
            if (produced_ >= need) return true;
        }
        return false;
    }

private:
    // A canonical code: how many symbols have each length, and the symbols in code order.
    struct Code {
        int16_t count[16];
        int16_t symbol[288];
    };

    int bits(int n) {
        uint32_t value = bitBuffer_;
        while (bitCount_ < n) {
            if (pos_ == size_) {
                overrun_ = true;
                return 0;
            }
            value |= uint32_t(in_[pos_++]) << bitCount_;
            bitCount_ += 8;
        }
        bitBuffer_ = value >> n;
        bitCount_ -= n;
        return int(value & ((1u << n) - 1));
    }

    // True for a complete code only: an over-full one is damage, and the incomplete ones that inflating allows
    // (a single code, no distances) are left to it.
    static bool build(Code& code, const uint8_t* lengths, int n) {
        for (int16_t& c : code.count) c = 0;
        for (int i = 0; i < n; ++i) ++code.count[lengths[i]];
        if (code.count[0] == n) return false;
        int left = 1;
        for (int len = 1; len < 16; ++len) {
            left = 2 * left - code.count[len];
            if (left < 0) return false;
        }
        if (left != 0) return false;
        int16_t offsets[16];
        offsets[1] = 0;
        for (int len = 1; len < 15; ++len) offsets[len + 1] = int16_t(offsets[len] + code.count[len]);
        for (int i = 0; i < n; ++i)
            if (lengths[i] != 0) code.symbol[offsets[lengths[i]]++] = int16_t(i);
        return true;
    }

    int decode(const Code& code) {
        int value = 0, first = 0, index = 0;
        for (int len = 1; len < 16; ++len) {
            value |= bits(1);
            const int count = code.count[len];
            if (value - count < first) return code.symbol[index + (value - first)];
            index += count;
            first = (first + count) << 1;
            value <<= 1;
        }
        return -1;
    }

    bool stored(uint64_t need) {
        bitBuffer_ = 0;
        bitCount_ = 0;
        if (size_ - pos_ < 4) return false;
        const uint32_t length = in_[pos_] | uint32_t(in_[pos_ + 1]) << 8;
        const uint32_t check = in_[pos_ + 2] | uint32_t(in_[pos_ + 3]) << 8;
        pos_ += 4;
        if (length != (~check & 0xFFFF)) return false;
        // Stored bytes that run past the data still count as far as they go.
        const size_t held = std::min<size_t>(length, size_ - pos_);
        produced_ += held;
        pos_ += held;
        return held == length || produced_ >= need;
    }

    static void fixedCodes(Code& lengths, Code& distances) {
        uint8_t l[288];
        for (int i = 0; i < 288; ++i) l[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        build(lengths, l, 288);
        // Thirty of the 32 five-bit codes: the two left over are never valid.
        for (int16_t& c : distances.count) c = 0;
        distances.count[5] = 30;
        for (int i = 0; i < 30; ++i) distances.symbol[i] = int16_t(i);
    }

    bool dynamicCodes(Code& lengths, Code& distances) {
        static constexpr uint8_t ORDER[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        const int nLengths = bits(5) + 257, nDistances = bits(5) + 1, nCodes = bits(4) + 4;
        if (overrun_ || nLengths > 286 || nDistances > 30) return false;
        uint8_t l[320] = {};
        for (int i = 0; i < nCodes; ++i) l[ORDER[i]] = uint8_t(bits(3));
        Code codeLengths;
        if (overrun_ || !build(codeLengths, l, 19)) return false;
        std::fill_n(l, 19, uint8_t(0));
        for (int i = 0; i < nLengths + nDistances;) {
            const int symbol = decode(codeLengths);
            if (overrun_ || symbol < 0) return false;
            if (symbol < 16) {
                l[i++] = uint8_t(symbol);
                continue;
            }
            int repeat, value = 0;
            if (symbol == 16) {
                if (i == 0) return false;
                value = l[i - 1];
                repeat = 3 + bits(2);
            } else if (symbol == 17) {
                repeat = 3 + bits(3);
            } else {
                repeat = 11 + bits(7);
            }
            if (overrun_ || i + repeat > nLengths + nDistances) return false;
            while (repeat--) l[i++] = uint8_t(value);
        }
        // No end-of-block code is damage.
        if (l[256] == 0) return false;
        return build(lengths, l, nLengths) && build(distances, l + nLengths, nDistances);
    }

    bool codes(const Code& lengths, const Code& distances, uint64_t need) {
        static constexpr uint16_t LENGTH_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr uint8_t LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr uint16_t DISTANCE_BASE[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                       33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                       1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static constexpr uint8_t DISTANCE_EXTRA[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                       6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        while (produced_ < need) {
            const int symbol = decode(lengths);
            if (overrun_ || symbol < 0) return false;
            if (symbol < 256) {
                ++produced_;
                continue;
            }
            if (symbol == 256) return true;
            if (symbol > 285) return false;
            const int length = LENGTH_BASE[symbol - 257] + bits(LENGTH_EXTRA[symbol - 257]);
            const int code = decode(distances);
            if (overrun_ || code < 0 || code > 29) return false;
            const uint64_t distance = DISTANCE_BASE[code] + uint64_t(bits(DISTANCE_EXTRA[code]));
            if (overrun_ || distance > produced_) return false;
            produced_ += uint64_t(length);
        }
        return true;
    }

    const uint8_t* in_;
    size_t size_, pos_ = 0;
    uint32_t bitBuffer_ = 0;
    int bitCount_ = 0;
    bool overrun_ = false;
    uint64_t produced_ = 0;
};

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

// Whether counting the image data's codes shows that it holds `need` bytes: when it does, inflating the data would
// find them too.
bool reachesRows(const std::vector<std::pair<const uint8_t*, uint32_t>>& data, uint64_t need) {
    if (data.size() == 1) return DeflateCount(data[0].first, data[0].second).reaches(need);
    std::vector<uint8_t> joined;
    for (const auto& [bytes, size] : data) joined.insert(joined.end(), bytes, bytes + size);
    return DeflateCount(joined.data(), joined.size()).reaches(need);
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
    if (8 * pixels > CHEAP_DECODE + 64 * int64_t(size)) {
        const uint64_t need = rawBytes(width_, height_, bits, interlaced);
        if (!reachesRows(imageData, need) && !holdsRows(imageData, need)) return Fault::CORRUPT;
    }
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
