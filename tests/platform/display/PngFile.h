#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

// PNG files of any colour type, bit depth and interlacing, built chunk by chunk, for the decoder's tests and the
// fuzz seeds: what the engine's own encoder never writes.
namespace pngfile {

using Bytes = std::vector<uint8_t>;

inline void put32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// A chunk with its checksum; `length` stands in the length field when given (a chunk that claims more).
inline void chunk(Bytes& out, const char* type, const Bytes& data, int64_t length = -1) {
    put32(out, length < 0 ? uint32_t(data.size()) : uint32_t(length));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

inline Bytes signature() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

inline Bytes header(uint32_t width, uint32_t height, int depth, int colourType, bool interlaced) {
    Bytes h;
    put32(h, width);
    put32(h, height);
    h.insert(h.end(), {uint8_t(depth), uint8_t(colourType), 0, 0, uint8_t(interlaced ? 1 : 0)});
    return h;
}

inline Bytes deflate(const Bytes& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size);
    compress2(out.data(), &size, raw.data(), uLong(raw.size()), Z_DEFAULT_COMPRESSION);
    out.resize(size);
    return out;
}

inline int channels(int colourType) {
    switch (colourType) {
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 1;
    }
}

// The inflated image data: rows with filter byte 0 (of the seven passes when interlaced) whose sample of
// channel c at (x, y) is sample(x, y, c), cut to the bit depth.
template <class Sample>
Bytes rows(uint32_t width, uint32_t height, int depth, int colourType, bool interlaced, const Sample& sample) {
    static constexpr int X0[7] = {0, 4, 0, 2, 0, 1, 0}, DX[7] = {8, 8, 4, 4, 2, 2, 1};
    static constexpr int Y0[7] = {0, 0, 4, 0, 2, 0, 1}, DY[7] = {8, 8, 8, 4, 4, 2, 2};
    const int n = channels(colourType);
    const uint32_t mask = depth == 16 ? 0xFFFF : (1u << depth) - 1;
    Bytes out;
    for (int p = 0; p < (interlaced ? 7 : 1); ++p) {
        const uint32_t x0 = interlaced ? X0[p] : 0, dx = interlaced ? DX[p] : 1;
        const uint32_t y0 = interlaced ? Y0[p] : 0, dy = interlaced ? DY[p] : 1;
        if (x0 >= width || y0 >= height) continue;
        for (uint32_t y = y0; y < height; y += dy) {
            out.push_back(0);
            uint32_t bits = 0, filled = 0;
            for (uint32_t x = x0; x < width; x += dx)
                for (int c = 0; c < n; ++c) {
                    const uint32_t v = sample(x, y, c) & mask;
                    if (depth == 16) {
                        out.push_back(uint8_t(v >> 8));
                        out.push_back(uint8_t(v));
                    } else {
                        bits = (bits << depth) | v;
                        filled += depth;
                        if (filled == 8) {
                            out.push_back(uint8_t(bits));
                            bits = filled = 0;
                        }
                    }
                }
            if (filled) out.push_back(uint8_t(bits << (8 - filled)));
        }
    }
    return out;
}

// A whole file: header, the chunks before the image data, the image data, the chunks after it and the end.
struct Chunk {
    const char* type;
    Bytes data;
    int64_t length = -1;
};

inline Bytes file(const Bytes& ihdr, const std::vector<Chunk>& before, const Bytes& imageData,
                  const std::vector<Chunk>& after = {}) {
    Bytes out = signature();
    chunk(out, "IHDR", ihdr);
    for (const Chunk& c : before) chunk(out, c.type, c.data, c.length);
    chunk(out, "IDAT", imageData);
    for (const Chunk& c : after) chunk(out, c.type, c.data, c.length);
    chunk(out, "IEND", {});
    return out;
}

}  // namespace pngfile
