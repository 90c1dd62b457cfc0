#include "platform/display/PngDecoder.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/display/PngStream.h"
#include "platform/render/PixelOps.h"

namespace platform {

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool isType(const uint8_t* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

// Whether the chunk at `chunk` (length, type, data, checksum) carries the checksum of its type and data.
bool checksumHolds(const uint8_t* chunk, uint32_t length) {
    return libdeflate_crc32(0, chunk + 4, 4 + size_t(length)) == bigEndian32(chunk + 8 + length);
}

// Colour types of the forms decoded here.
constexpr int GREY = 0, RGB = 2, PALETTE = 3, GREY_ALPHA = 4, RGBA = 6;

int bytesPerPixel(int colourType) {
    switch (colourType) {
        case GREY:
        case PALETTE:
            return 1;
        case GREY_ALPHA:
            return 2;
        case RGB:
            return 3;
        case RGBA:
            return 4;
        default:
            return 0;
    }
}

// Cairo's premultiplied word for a pixel, as its reader writes it.
inline uint32_t premultiplied(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
    if (a == 0) return 0;
    return (a << 24) | (mulDiv255(r, a) << 16) | (mulDiv255(g, a) << 8) | mulDiv255(b, a);
}

inline uint8_t paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// Undoes one row's filter in place: `row` holds n bytes of N-byte pixels, `up` the row above, already unfiltered
// (zeros above the first row).
template <int N>
void unfilter(uint8_t* row, const uint8_t* up, size_t n, uint8_t filter) {
    switch (filter) {
        case 1:  // Sub
            for (size_t i = N; i < n; ++i) row[i] = uint8_t(row[i] + row[i - N]);
            break;
        case 2:  // Up
            for (size_t i = 0; i < n; ++i) row[i] = uint8_t(row[i] + up[i]);
            break;
        case 3:  // Average
            for (size_t i = 0; i < N; ++i) row[i] = uint8_t(row[i] + (up[i] >> 1));
            for (size_t i = N; i < n; ++i) row[i] = uint8_t(row[i] + ((row[i - N] + up[i]) >> 1));
            break;
        case 4:  // Paeth: the first pixel has neither left nor upper-left, so its predictor is the one above
            for (size_t i = 0; i < N; ++i) row[i] = uint8_t(row[i] + up[i]);
            for (size_t i = N; i < n; ++i) row[i] = uint8_t(row[i] + paeth(row[i - N], up[i], up[i - N]));
            break;
        default:  // None
            break;
    }
}

}  // namespace

struct PngDecoder::Rows {
    uint32_t width = 0, height = 0;
    int colourType = 0;
    size_t rowBytes = 0;
    // Every row with its filter byte first.
    std::unique_ptr<uint8_t[]> data;
    // A palette's entries as premultiplied words; indices from paletteSize on are out of range.
    uint32_t palette[256] = {};
    uint32_t paletteSize = 0;
};

PngDecoder::PngDecoder() = default;
PngDecoder::~PngDecoder() = default;

bool PngDecoder::inflate(const PngStream& stream) {
    rows_.reset();
    const std::span<const PngStream::Span> chunks = stream.chunks();
    if (chunks.size() < 3) return false;
    const uint8_t* header = chunks[0].bytes;
    if (!checksumHolds(header, 13)) return false;
    const int depth = header[16], colourType = header[17];
    // Compression, filter method and interlacing: only the plain ones.
    if (depth != 8 || bytesPerPixel(colourType) == 0 || header[18] != 0 || header[19] != 0 || header[20] != 0)
        return false;

    // The chunks in the one order every reader takes without a warning: a palette and its transparency, then the
    // image data unbroken, then the end.
    const uint8_t *palette = nullptr, *alphas = nullptr;
    uint32_t paletteLength = 0, alphasLength = 0;
    std::vector<std::pair<const uint8_t*, uint32_t>> imageData;
    size_t imageBytes = 0;
    bool ended = false;
    for (size_t i = 1; i < chunks.size() && !ended; ++i) {
        const uint8_t* chunk = chunks[i].bytes;
        const uint32_t length = bigEndian32(chunk);
        const uint8_t* type = chunk + 4;
        if (!checksumHolds(chunk, length)) return false;
        if (isType(type, "IDAT")) {
            imageData.emplace_back(chunk + 8, length);
            imageBytes += length;
        } else if (isType(type, "IEND")) {
            if (length != 0 || imageData.empty()) return false;
            ended = true;
        } else if (!imageData.empty()) {
            return false;
        } else if (isType(type, "PLTE")) {
            if (colourType != PALETTE || palette || length == 0 || length % 3 != 0 || length > 3 * 256) return false;
            palette = chunk + 8;
            paletteLength = length;
        } else if (isType(type, "tRNS")) {
            // Transparency by colour (grey, RGB) is left to the general reader; with an alpha channel it is
            // out of place.
            if (colourType != PALETTE || !palette || alphas || length == 0 || length > paletteLength / 3) return false;
            alphas = chunk + 8;
            alphasLength = length;
        } else {
            return false;  // a second header, or a critical chunk this decoder does not know
        }
    }
    if (!ended || (colourType == PALETTE && !palette)) return false;

    auto rows = std::make_unique<Rows>();
    rows->width = stream.width();
    rows->height = stream.height();
    rows->colourType = colourType;
    rows->rowBytes = size_t(rows->width) * bytesPerPixel(colourType);
    const size_t need = size_t(rows->height) * (1 + rows->rowBytes);

    // One input: the data of a single chunk as it lies, several joined.
    std::vector<uint8_t> joined;
    const uint8_t* input = imageData[0].first;
    if (imageData.size() > 1) {
        joined.reserve(imageBytes);
        for (const auto& [bytes, length] : imageData) joined.insert(joined.end(), bytes, bytes + length);
        input = joined.data();
    }
    // A stream declaring a window smaller than the rows may reach back further than a reader that keeps only
    // that window allows; such files are rare and the general reader judges them.
    if (imageBytes < 2) return false;
    const int windowBits = (input[0] >> 4) + 8;
    if (windowBits < 15 && need > (size_t(1) << windowBits)) return false;

    rows->data.reset(new uint8_t[need]);
    struct Free {
        void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
    };
    std::unique_ptr<libdeflate_decompressor, Free> inflater(libdeflate_alloc_decompressor());
    if (!inflater) return false;
    size_t consumed = 0, produced = 0;
    // Damaged data, a wrong checksum, data left over after the stream or rows beyond the picture's: all declined.
    if (libdeflate_zlib_decompress_ex(inflater.get(), input, imageBytes, rows->data.get(), need, &consumed,
                                      &produced) != LIBDEFLATE_SUCCESS ||
        consumed != imageBytes || produced != need)
        return false;
    for (uint32_t y = 0; y < rows->height; ++y)
        if (rows->data[size_t(y) * (1 + rows->rowBytes)] > 4) return false;

    if (palette) {
        rows->paletteSize = paletteLength / 3;
        for (uint32_t i = 0; i < rows->paletteSize; ++i) {
            const uint8_t* rgb = palette + 3 * i;
            rows->palette[i] = premultiplied(rgb[0], rgb[1], rgb[2], i < alphasLength ? alphas[i] : 255);
        }
    }
    rows_ = std::move(rows);
    return true;
}

bool PngDecoder::decodeInto(uint32_t* pixels, int strideWords) {
    if (!rows_) return false;
    const Rows& r = *rows_;
    const size_t n = r.rowBytes;
    const std::vector<uint8_t> zeros(n);
    const uint8_t* up = zeros.data();
    for (uint32_t y = 0; y < r.height; ++y) {
        uint8_t* row = r.data.get() + size_t(y) * (1 + n);
        const uint8_t filter = row[0];
        uint8_t* s = row + 1;
        uint32_t* out = pixels + size_t(y) * size_t(strideWords);
        switch (r.colourType) {
            case RGBA:
                unfilter<4>(s, up, n, filter);
                for (uint32_t x = 0; x < r.width; ++x, s += 4) out[x] = premultiplied(s[0], s[1], s[2], s[3]);
                break;
            case RGB:
                unfilter<3>(s, up, n, filter);
                for (uint32_t x = 0; x < r.width; ++x, s += 3)
                    out[x] = 0xFF000000u | (uint32_t(s[0]) << 16) | (uint32_t(s[1]) << 8) | s[2];
                break;
            case GREY_ALPHA:
                unfilter<2>(s, up, n, filter);
                for (uint32_t x = 0; x < r.width; ++x, s += 2) out[x] = premultiplied(s[0], s[0], s[0], s[1]);
                break;
            case GREY:
                unfilter<1>(s, up, n, filter);
                for (uint32_t x = 0; x < r.width; ++x) out[x] = 0xFF000000u | uint32_t(s[x]) * 0x010101u;
                break;
            default: {  // PALETTE
                unfilter<1>(s, up, n, filter);
                uint8_t highest = 0;
                for (uint32_t x = 0; x < r.width; ++x) {
                    highest = s[x] > highest ? s[x] : highest;
                    out[x] = r.palette[s[x]];
                }
                if (highest >= r.paletteSize) return false;
                break;
            }
        }
        up = row + 1;
    }
    return true;
}

}  // namespace platform
