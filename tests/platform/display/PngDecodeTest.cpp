/*
 * Decodes PNG data, both read from a directory and built in memory, and checks the outcome
 * together with what it cost. Decodes under a cost limit go through measureDecode, which zeroes
 * per-thread counters, switches counting on around the call and returns success, error text, peak
 * heap and time. The counters are fed by allocation hooks that exist only in builds with the
 * address sanitizer. Refused data has to be turned down before a full picture is allocated, while
 * valid data has to give exact pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/PngFile.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro under the address sanitizer, while Clang answers through __has_feature.
// That query sits in a nested #if because a preprocessor without __has_feature could not parse it
// within the same condition.
#define PNG_COST_COUNTS_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PNG_COST_COUNTS_HEAP 1
#endif
#endif

#ifdef PNG_COST_COUNTS_HEAP
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's runtime has the allocator's hooks but ships no header for them.
extern "C" {
// C linkage carries no parameter types, so neither compiler nor linker would notice if these
// declarations drifted from the runtime's own.
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif
#endif

using namespace platform;

namespace {

// The heap one decode holds at its peak, counted on the decoding thread alone (the sanitizer's allocation
// hooks; without a sanitizer only the time is measured).
thread_local bool pngCounting = false;
// Both are per thread and are zeroed at the start of each measurement; pngPeak follows the highest
// value that pngLive reaches.
thread_local size_t pngLive = 0, pngPeak = 0;

#ifdef PNG_COST_COUNTS_HEAP
// Runs for allocations on any thread, and the per-thread flag drops those outside a measurement.
// It must not allocate, or it would call itself again.
void onPngMalloc(const volatile void*, size_t size) {
    if (!pngCounting) return;
    pngLive += size;
    pngPeak = std::max(pngPeak, pngLive);
}

// The hook is given no size, so it asks the allocator. A block allocated before counting began may
// be freed during it, and the clamp stops the unsigned count from wrapping: with 100 bytes live,
// freeing an older block of 300 leaves 0.
void onPngFree(const volatile void* p) {
    if (!pngCounting || !p) return;
    pngLive -= std::min(pngLive, __sanitizer_get_allocated_size(p));
}

// Initialised at namespace scope so that the hooks are in place before a test runs. They stay
// installed, and pngCounting decides what is counted.
const bool pngHooked = __sanitizer_install_malloc_and_free_hooks(onPngMalloc, onPngFree) != 0;
#endif

// Without the sanitizer peakBytes stays 0, so the limits on it hold trivially and only time and
// outcome are tested.
struct DecodeCost {
    bool decoded = false;
    std::string error;
    size_t peakBytes = 0;
    double seconds = 0;
};

// The callable takes a std::string* for the error and returns the picture. Whatever it allocates
// on this thread is counted, including the picture and the error text, so inputs should be built
// before the call.
template <class Decode>
DecodeCost measureDecode(Decode&& decode) {
    DecodeCost cost;
    // Clears what the previous measurement left; pictures freed after counting stopped were never
    // subtracted from pngLive.
    pngLive = pngPeak = 0;
    pngCounting = true;
    const auto start = std::chrono::steady_clock::now();
    std::shared_ptr<BitmapData> picture = decode(&cost.error);
    cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    pngCounting = false;
    cost.peakBytes = pngPeak;
    cost.decoded = picture != nullptr;
    return cost;
}

constexpr size_t MB = size_t(1) << 20;

}  // namespace

// Files whose chunks claim far more than they hold, found by fuzzing: each once cost gigabytes and seconds.
TEST(PngDecode, HostileFilesAreRefusedCheaply) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TINDRAL_HOSTILE_PNG_DIR)) {
        const std::string path = entry.path().string();
        DecodeCost cost = measureDecode([&](std::string* error) { return BitmapData::fromFile(path, error); });
        EXPECT_FALSE(cost.decoded) << path;
        EXPECT_EQ(cost.error, "Corrupt or truncated PNG image") << path;
        EXPECT_LT(cost.peakBytes, 100 * MB) << path;
        EXPECT_LT(cost.seconds, 1.0) << path;
        ++files;
    }
    // Without this count an empty directory would pass without testing anything.
    EXPECT_GE(files, 5);
}

TEST(PngDecode, ClaimsBeyondTheDataCostOnlyWhatTheFileHolds) {
    using namespace pngfile;
    auto grey = [](uint32_t x, uint32_t y, int) { return x * 40 + y * 80; };
    const Bytes small = header(3, 3, 8, 0, false);
    const Bytes smallRows = rows(3, 3, 8, 0, false, grey);
    // Twelve bytes of valid rows (three of 1 + 3 bytes) followed by zeros up to 16 MB, which
    // deflate to very little.
    Bytes flood = smallRows;
    flood.resize(16 * MB);
    const Bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'};
    // Keyword, its terminating zero and compression method 0; the zlib stream is appended below.
    // Despite its name, `zeros` holds deflated 'z' characters.
    Bytes compressedText = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    const Bytes zeros = deflate(Bytes(16 * MB, 'z'));
    compressedText.insert(compressedText.end(), zeros.begin(), zeros.end());

    struct Case {
        const char* name;
        Bytes png;
        int decodes;  // 1 yes, 0 no, -1 either: only the cost counts
        size_t peakLimit;
    };
    // A chunk's third value is the length it claims in place of its real one. PNG allows lengths
    // up to 2^31 - 1, so 0x7FFFFFF0 is legal but untrue and 0x80000001 is illegal. A 4096 by 4096
    // picture needs 64 MB at four bytes a pixel, so a 4 MB limit shows that it was never
    // allocated. The interlaced case holds the first pass only: 512 rows of 1 + 8 * 512 bytes,
    // about 2 MB.
    const std::vector<Case> cases = {
        {"text before the image data claiming 2 GB", file(small, {{"tEXt", text, 0x7FFFFFF0}}, deflate(smallRows)), 0,
         MB},
        {"text after the image data claiming 2 GB", file(small, {}, deflate(smallRows), {{"tEXt", text, 0x7FFFFFF0}}),
         0, MB},
        {"a chunk length beyond the format's", file(small, {{"tEXt", text, 0x80000001}}, deflate(smallRows)), 0, MB},
        {"compressed text inflating to 16 MB", file(small, {{"zTXt", compressedText}}, deflate(smallRows)), 1, MB},
        {"image data inflating to 16 MB", file(small, {}, deflate(flood)), -1, 2 * MB},
        {"4096 by 4096 declared, one row held",
         file(header(4096, 4096, 8, 6, false), {}, deflate(Bytes(1 + 4 * 4096, 0x7F))), 0, 4 * MB},
        {"4096 by 4096 interlaced declared, one pass held",
         file(header(4096, 4096, 16, 6, true), {}, deflate(Bytes(512 * (1 + 8 * 512), 0x7F))), 0, 4 * MB},
    };
    for (const Case& c : cases) {
        DecodeCost cost = measureDecode([&](std::string* error) { return BitmapData::decodePNG(c.png, error); });
        if (c.decodes >= 0) {
            EXPECT_EQ(cost.decoded, c.decodes == 1) << c.name << ": " << cost.error;
        }
        // The message is checked only on refusal, which also covers the case that may go either
        // way.
        if (!cost.decoded) {
            EXPECT_EQ(cost.error, "Corrupt or truncated PNG image") << c.name;
        }
        EXPECT_LT(cost.peakBytes, c.peakLimit) << c.name;
        EXPECT_LT(cost.seconds, 1.0) << c.name;
    }
}

// Each colour type and bit depth, plain and interlaced, decodes whole and to the right pixels: small pictures, and
// for each pixel size one large enough that the decoder first checks its data holds every row (one row short,
// it is refused before anything is allocated for the picture).
TEST(PngDecode, EveryColourTypeDepthAndInterlacingDecodes) {
    using namespace pngfile;
    struct Kind {
        int colourType, depth;
    };
    // The fifteen pairs of colour type and depth that PNG permits.
    const Kind kinds[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                          {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
    std::vector<int> largeDone;
    for (const Kind& k : kinds) {
        const uint32_t top = k.depth == 16 ? 0xFFFF : (1u << k.depth) - 1;
        const int alphaChannel = k.colourType == 4 ? 1 : k.colourType == 6 ? 3 : -1;
        // Blocks (of whole rows in a large picture), so that the data stays small beside the picture; alpha
        // opaque, so pixels compare exactly.
        uint32_t blockWidth = 8;
        // Captures blockWidth by reference, so the encoding and the later comparison must run
        // under the same value. The remainder keeps samples within the depth, or within the
        // palette for type 3.
        auto sample = [&](uint32_t x, uint32_t y, int c) -> uint32_t {
            if (c == alphaChannel) return top;
            return (x / blockWidth * 5 + y / 8 * 3 + uint32_t(c) * 7) % (top + 1);
        };
        // Brings a sample to 8 bits: 16-bit ones lose their low byte, smaller ones are scaled, so
        // 2 at depth 2 becomes 2 * 255 / 3 = 170.
        auto to8 = [&](uint32_t v) { return k.depth == 16 ? v >> 8 : v * 255 / top; };
        std::vector<Chunk> before;
        if (k.colourType == 3) {
            Bytes palette;
            for (uint32_t i = 0; i <= top; ++i) palette.insert(palette.end(), {uint8_t(i), uint8_t(255 - i), 77});
            before.push_back({"PLTE", palette});
        }
        const int bits = k.depth * channels(k.colourType);
        // Only the first kind of each pixel size gets the large picture. Grey at depth 16 takes 16
        // bits, for example, so grey with alpha at depth 8 is tested small only. Decided outside
        // the loop below so that plain and interlaced both get it.
        const bool large = std::find(largeDone.begin(), largeDone.end(), bits) == largeDone.end();
        if (large) largeDone.push_back(bits);
        for (bool interlaced : {false, true}) {
            // A width of 137 is no multiple of 8, so at depth 1 a row ends in a byte with a single
            // used bit, and the interlacing passes have uneven widths.
            for (auto [w, h] : {std::pair<uint32_t, uint32_t>{137, 70}, {1024, 160}}) {
                if (w > 137 && !large) continue;
                blockWidth = w > 137 ? w : 8;
                const std::string name = "colour type " + std::to_string(k.colourType) + ", depth " +
                                         std::to_string(k.depth) + (interlaced ? ", interlaced, " : ", ") +
                                         std::to_string(w) + " by " + std::to_string(h);
                const Bytes raw = rows(w, h, k.depth, k.colourType, interlaced, sample);
                const Bytes ihdr = header(w, h, k.depth, k.colourType, interlaced);
                std::string error;
                auto picture = BitmapData::decodePNG(file(ihdr, before, deflate(raw)), &error);
                ASSERT_TRUE(picture) << name << ": " << error;
                ASSERT_EQ(picture->width(), int(w));
                ASSERT_EQ(picture->height(), int(h));
                // Steps of 3 and 5 share no factor with 8, so the samples reach each position of
                // the 8 by 8 interlacing pattern.
                for (uint32_t y = 0; y < h; y += 3)
                    for (uint32_t x = 0; x < w; x += 5) {
                        uint32_t r, g, b;
                        if (k.colourType == 3) {
                            const uint32_t i = sample(x, y, 0);
                            r = i, g = 255 - i, b = 77;
                        } else if (k.colourType == 2 || k.colourType == 6) {
                            r = to8(sample(x, y, 0)), g = to8(sample(x, y, 1)), b = to8(sample(x, y, 2));
                        } else {
                            r = g = b = to8(sample(x, y, 0));
                        }
                        ASSERT_EQ(picture->getPixel32(int(x), int(y)), 0xFF000000u | r << 16 | g << 8 | b)
                            << name << " at " << x << "," << y;
                    }
                if (w < 1024) continue;
                // The filter byte plus the pixels rounded up to whole bytes: 1 + 128 at one bit.
                // It fits interlaced data as well, because the last pass has full-width rows.
                const size_t lastRow = 1 + (size_t(w) * bits + 7) / 8;
                const Bytes shortFile = file(ihdr, before, deflate(Bytes(raw.begin(), raw.end() - long(lastRow))));
                DecodeCost cost =
                    measureDecode([&](std::string* reason) { return BitmapData::decodePNG(shortFile, reason); });
                EXPECT_FALSE(cost.decoded) << name;
                // The picture alone would take 1024 * 160 * 4 = 640 KB, so it cannot have been
                // allocated under this limit.
                EXPECT_LT(cost.peakBytes, 256 * 1024u) << name;
            }
        }
    }
}

// A picture that costs far more than its file is measured before anything is allocated for it, whatever kind of
// blocks its data is in: whole it decodes, one row short it is refused at the cost of the file alone.
TEST(PngDecode, DataOfEveryBlockKindIsMeasuredBeforeThePicture) {
    using namespace pngfile;
    const uint32_t w = 1024, h = 160;
    // The highest value is 19 * 13 = 247, which still fits a byte.
    auto bands = [](uint32_t, uint32_t y, int) { return y / 8 * 13; };
    const Bytes ihdr = header(w, h, 8, 2, false);
    const Bytes raw = rows(w, h, 8, 2, false, bands);
    const Bytes shortRaw(raw.begin(), raw.end() - long(1 + 3 * w));
    auto deflateWith = [](const Bytes& data, int level, int strategy) {
        z_stream z{};
        deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy);
        // deflateBound gives room for the whole output, so a single Z_FINISH call completes the
        // stream and total_out then trims the buffer.
        Bytes out(deflateBound(&z, uLong(data.size())));
        z.next_in = const_cast<Bytef*>(data.data());
        z.avail_in = uInt(data.size());
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        // Given a z_stream pointer, this is zlib's own function and not the pngfile helper of the
        // same name.
        deflate(&z, Z_FINISH);
        out.resize(z.total_out);
        deflateEnd(&z);
        return out;
    };
    struct Kind {
        const char* name;
        int level, strategy;
    };
    // Z_FIXED rules out dynamic Huffman codes, and Z_RLE limits matches to distance one.
    const Kind kinds[] = {{"fixed codes", 6, Z_FIXED}, {"runs", 6, Z_RLE}, {"dynamic codes", 9, Z_DEFAULT_STRATEGY}};
    for (const Kind& k : kinds) {
        std::string error;
        EXPECT_TRUE(BitmapData::decodePNG(file(ihdr, {}, deflateWith(raw, k.level, k.strategy)), &error))
            << k.name << ": " << error;
        const Bytes shortFile = file(ihdr, {}, deflateWith(shortRaw, k.level, k.strategy));
        DecodeCost cost = measureDecode([&](std::string* reason) { return BitmapData::decodePNG(shortFile, reason); });
        EXPECT_FALSE(cost.decoded) << k.name;
        EXPECT_EQ(cost.error, "Corrupt or truncated PNG image") << k.name;
        EXPECT_LT(cost.peakBytes, 256 * 1024u) << k.name;
    }
}
