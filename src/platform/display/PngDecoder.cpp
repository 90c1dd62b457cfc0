#include "platform/display/PngDecoder.h"

#include <libdeflate.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Cairo's premultiplied word for a pixel, as its reader writes it. The rounded product leaves a channel as it
// is at alpha 255 and makes it 0 at alpha 0, so those need no case of their own.
inline uint32_t premultiplied(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (a << 24) | (mulDiv255(r, a) << 16) | (mulDiv255(g, a) << 8) | mulDiv255(b, a);
}

// A row of RGBA pixels as premultiplied words.
void premultiplyRow(const uint8_t* s, uint32_t* out, uint32_t width) {
    uint32_t x = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes: red and blue trade places, each colour is multiplied by its
    // pixel's alpha and the alpha by 255, all rounded as premultiplied() rounds.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80);
    const __m128i colours = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1),
                  opaque = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    auto two = [&](__m128i rgba) {
        const __m128i bgra =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(rgba, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        const __m128i alpha =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(rgba, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i t =
            _mm_add_epi16(_mm_mullo_epi16(bgra, _mm_or_si128(_mm_and_si128(alpha, colours), opaque)), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    const __m128i alphaBytes = _mm_set1_epi32(int32_t(0xFF000000u)),
                  greenAndAlpha = _mm_set1_epi32(int32_t(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF), third = _mm_set1_epi32(0xFF0000);
    for (; x + 4 <= width; x += 4, s += 16) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i alpha = _mm_and_si128(four, alphaBytes);
        __m128i words;
        // Runs of opaque or of clear pixels, common in sprites, need no multiplying.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBytes)) == 0xFFFF)
            words = _mm_or_si128(
                _mm_or_si128(_mm_and_si128(four, greenAndAlpha), _mm_and_si128(_mm_srli_epi32(four, 16), low)),
                _mm_and_si128(_mm_slli_epi32(four, 16), third));
        else if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF)
            words = zero;
        else
            words = _mm_packus_epi16(two(_mm_unpacklo_epi8(four, zero)), two(_mm_unpackhi_epi8(four, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), words);
    }
#endif
    for (; x < width; ++x, s += 4) out[x] = premultiplied(s[0], s[1], s[2], s[3]);
}

inline uint8_t paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

#if defined(__SSE2__)
inline __m128i load4(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

inline void store4(uint8_t* p, __m128i v) {
    const int32_t word = _mm_cvtsi128_si32(v);
    std::memcpy(p, &word, 4);
}

// Sub and Paeth over 4-byte pixels, one pixel at a time (each needs the one before), its 4 bytes side by side.
void unfilterSub4(uint8_t* row, size_t n) {
    __m128i left = _mm_setzero_si128();
    for (size_t i = 0; i < n; i += 4) {
        left = _mm_add_epi8(load4(row + i), left);
        store4(row + i, left);
    }
}

void unfilterPaeth4(uint8_t* row, const uint8_t* up, size_t n) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero, c = zero;  // left and upper left, in 16-bit lanes
    for (size_t i = 0; i < n; i += 4) {
        const __m128i b = _mm_unpacklo_epi8(load4(up + i), zero);
        const __m128i d = _mm_unpacklo_epi8(load4(row + i), zero);
        const __m128i p = _mm_sub_epi16(b, c), q = _mm_sub_epi16(a, c);
        const __m128i pa = _mm_max_epi16(p, _mm_sub_epi16(zero, p)), pb = _mm_max_epi16(q, _mm_sub_epi16(zero, q));
        const __m128i r = _mm_add_epi16(p, q), pc = _mm_max_epi16(r, _mm_sub_epi16(zero, r));
        const __m128i least = _mm_min_epi16(pa, _mm_min_epi16(pb, pc));
        // a where pa is least, else b where pb is, else c: the order of the scalar paeth() below.
        const __m128i isA = _mm_cmpeq_epi16(pa, least), isB = _mm_andnot_si128(isA, _mm_cmpeq_epi16(pb, least));
        const __m128i isC = _mm_andnot_si128(_mm_or_si128(isA, isB), _mm_set1_epi16(-1));
        const __m128i predicted =
            _mm_or_si128(_mm_or_si128(_mm_and_si128(isA, a), _mm_and_si128(isB, b)), _mm_and_si128(isC, c));
        a = _mm_and_si128(_mm_add_epi16(d, predicted), _mm_set1_epi16(0xFF));
        store4(row + i, _mm_packus_epi16(a, a));
        c = b;
    }
}
#endif

// Undoes one row's filter in place: `row` holds n bytes of N-byte pixels, `up` the row above, already unfiltered
// (zeros above the first row).
template <int N>
void unfilter(uint8_t* row, const uint8_t* up, size_t n, uint8_t filter) {
#if defined(__SSE2__)
    if constexpr (N == 4) {
        if (filter == 1) return unfilterSub4(row, n);
        if (filter == 4) return unfilterPaeth4(row, up, n);
    }
#endif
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

namespace {

struct FreeInflater {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// What one thread reuses from picture to picture: the inflater, and the buffer of inflated rows, so that a worker
// decoding many pictures in a row asks the system for fresh memory (and faults it in, page by page, under a lock
// every thread of the process shares) only when a picture is larger than any before it. Rows above KEPT_ROWS get
// a buffer of their own, given back with their picture, so no thread keeps much.
constexpr size_t KEPT_ROWS = size_t(1) << 20;
struct Scratch {
    std::unique_ptr<libdeflate_decompressor, FreeInflater> inflater;
    std::unique_ptr<uint8_t[]> rows;
    size_t capacity = 0;
    bool inUse = false;  // by a decoder of this thread
};
thread_local Scratch scratch;

}  // namespace

struct PngDecoder::Rows {
    uint32_t width = 0, height = 0;
    int colourType = 0;
    size_t rowBytes = 0;
    // Every row with its filter byte first: in this thread's scratch, or in a buffer of their own.
    uint8_t* data = nullptr;
    std::unique_ptr<uint8_t[]> own;
    bool borrowed = false;
    ~Rows() {
        if (borrowed) scratch.inUse = false;
    }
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

    if (need <= KEPT_ROWS && !scratch.inUse) {
        if (scratch.capacity < need) {
            scratch.rows.reset();
            scratch.rows.reset(new uint8_t[need]);
            scratch.capacity = need;
        }
        scratch.inUse = rows->borrowed = true;
        rows->data = scratch.rows.get();
    } else {
        rows->own.reset(new uint8_t[need]);
        rows->data = rows->own.get();
    }
    if (!scratch.inflater) scratch.inflater.reset(libdeflate_alloc_decompressor());
    if (!scratch.inflater) return false;
    size_t consumed = 0, produced = 0;
    // Damaged data, a wrong checksum, data left over after the stream or rows beyond the picture's: all declined.
    if (libdeflate_zlib_decompress_ex(scratch.inflater.get(), input, imageBytes, rows->data, need, &consumed,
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
        uint8_t* row = r.data + size_t(y) * (1 + n);
        const uint8_t filter = row[0];
        uint8_t* s = row + 1;
        uint32_t* out = pixels + size_t(y) * size_t(strideWords);
        // A row that repeats the one above (Up, every difference zero, as enlarged pictures have three rows in
        // four) is that row's pixels again; the row above stays the one the next row is predicted from.
        if (filter == 2 && y > 0 && std::memcmp(s, zeros.data(), n) == 0) {
            std::memcpy(out, out - strideWords, size_t(r.width) * 4);
            continue;
        }
        switch (r.colourType) {
            case RGBA:
                unfilter<4>(s, up, n, filter);
                premultiplyRow(s, out, r.width);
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
