/*
 * Holds the fast PNG decoder to the results of Cairo's reader, which serves as the reference
 * throughout. Generated files are decoded by the fast decoder alone, by Cairo's reader alone and
 * by BitmapData::decodePNG, and the pixels are compared bit for bit. The fast path has a fixed
 * order: PngStream screens the file, PngDecoder inflates the stream, then writes the pixels, and a
 * failure at any step counts as declining. A second group of damaged or unusual files checks that
 * decodePNG accepts and refuses just what Cairo's reader does, with the same message.
 */
#include "platform/display/PngDecoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/PngFile.h"
#include "platform/display/PngStream.h"

using namespace platform;
using pngfile::Bytes;

namespace {

// Rows with filter byte 0 (pngfile::rows) filtered as the encoder would: row y with filters[y % size], each
// byte predicted from the unfiltered row above and the pixel to its left.
Bytes filterRowsWith(const Bytes& raw, size_t rowBytes, size_t pixelBytes, const std::vector<int>& filters) {
    // Predictions are read from `raw` and only the differences go to `out`: a decoder predicts
    // from bytes it has already restored, so predicting from filtered ones would not be
    // reversible.
    Bytes out = raw;
    const Bytes zeros(rowBytes, 0);
    for (size_t y = 0; y * (1 + rowBytes) < raw.size(); ++y) {
        const uint8_t* row = raw.data() + y * (1 + rowBytes) + 1;
        // The first row is predicted from a row of zeros. Otherwise `up` points past the filter
        // byte of the row above, just as `row` does in its own.
        const uint8_t* up = y == 0 ? zeros.data() : row - (1 + rowBytes);
        const int filter = filters[y % filters.size()];
        uint8_t* to = out.data() + y * (1 + rowBytes);
        to[0] = uint8_t(filter);
        for (size_t i = 0; i < rowBytes; ++i) {
            // The first pixel has nothing to its left, so a and c are 0 there; the distance back
            // is a whole pixel, so that like channels are compared.
            const int a = i >= pixelBytes ? row[i - pixelBytes] : 0, b = up[i];
            const int c = i >= pixelBytes ? up[i - pixelBytes] : 0;
            int predicted = 0;
            if (filter == 1) predicted = a;
            if (filter == 2) predicted = b;
            if (filter == 3) predicted = (a + b) / 2;
            if (filter == 4) {
                // Ties have to go to a, then b, then c, as in the decoder. With a = 10, b = 25, c
                // = 20, p is 15 and the distances are 5, 10 and 5, so a wins over c.
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            // Differences wrap modulo 256, and so does the decoder's sum: 3 - 10 is stored as 249,
            // and 249 + 10 gives 3 again.
            to[1 + i] = uint8_t(row[i] - predicted);
        }
    }
    return out;
}

// The pixels of a picture, row after row, without the rows' padding.
std::vector<uint32_t> pixelsOf(const BitmapData& picture) {
    std::vector<uint32_t> out;
    // The stride is counted in pixels. Copying only the width of each row lets pictures with
    // different strides compare equal.
    for (int y = 0; y < picture.height(); ++y)
        out.insert(out.end(), picture.data() + size_t(y) * picture.stride(),
                   picture.data() + size_t(y) * picture.stride() + picture.width());
    return out;
}

// Starts out as declined, so an early return from decodeFast needs no further setting.
struct Decoded {
    bool declined = true;  // by the fast decoder, to the general reader
    std::vector<uint32_t> pixels;
};

Decoded decodeFast(const Bytes& png) {
    Decoded d;
    PngStream stream;
    if (stream.screen(png.data(), png.size()) != PngStream::Fault::NONE) return d;
    PngDecoder decoder;
    if (!decoder.inflate(stream)) return d;
    // Filled with a marker so that a pixel the decoder fails to write shows up as a difference.
    // The width is passed as the stride, giving rows without padding as pixelsOf does.
    d.pixels.assign(size_t(stream.width()) * stream.height(), 0xDEADBEEF);
    d.declined = !decoder.decodeInto(d.pixels.data(), int(stream.width()));
    return d;
}

// Fewer alphas than colours, so indices 150 to 199 have no tRNS entry and count as opaque.
constexpr int PALETTE_ENTRIES = 200, TRANSPARENT_ENTRIES = 150;

// A picture of the form with every filter in `filters`; `runs` gives its alpha runs of clear and of opaque pixels
// between the partly clear ones, `twice` has every row twice, as an enlarged picture has.
Bytes formFile(int colourType, bool transparency, bool runs, uint32_t width, uint32_t height,
               const std::vector<int>& filters, bool twice = false) {
    using namespace pngfile;
    static constexpr uint32_t ALPHAS[] = {0, 255, 1, 128, 254, 77, 200, 255, 3};
    const int alphaChannel = colourType == 4 ? 1 : colourType == 6 ? 3 : -1;
    auto sample = [&](uint32_t x, uint32_t y, int c) -> uint32_t {
        if (twice) y /= 2;
        // Runs are five pixels long. In row 0, x from 0 to 4 is clear, 5 to 9 opaque, and 10 to 14
        // falls through to the mixed alphas below.
        if (c == alphaChannel && runs && (x / 5 + y) % 3 < 2) return (x / 5 + y) % 3 == 0 ? 0u : 255u;
        if (c == alphaChannel) return ALPHAS[(x + 3 * y) % 9];
        // The products and the exclusive or keep neighbours from following a simple slope, so the
        // filters leave varied differences. The remainder keeps palette indices below 200.
        const uint32_t v = (x * 131 + y * 71 + uint32_t(c) * 29 + x * y * 7 + (x ^ y) * 13) & 0xFF;
        return colourType == 3 ? v % PALETTE_ENTRIES : v;
    };
    std::vector<Chunk> before;
    if (colourType == 3) {
        Bytes palette, alphas;
        for (uint32_t i = 0; i < PALETTE_ENTRIES; ++i)
            palette.insert(palette.end(), {uint8_t(i * 37), uint8_t(255 - i), uint8_t(i * i)});
        for (uint32_t i = 0; i < TRANSPARENT_ENTRIES; ++i) alphas.push_back(uint8_t(ALPHAS[i % 9] ^ (i & 0x10)));
        before.push_back({"PLTE", palette});
        if (transparency) before.push_back({"tRNS", alphas});
    }
    // Samples are 8 bits deep, so the number of channels is also the number of bytes per pixel.
    const size_t pixelBytes = size_t(channels(colourType));
    const Bytes raw = rows(width, height, 8, colourType, false, sample);
    return file(header(width, height, 8, colourType, false), before,
                deflate(filterRowsWith(raw, width * pixelBytes, pixelBytes, filters)));
}

}  // namespace

// Every form the fast decoder takes, with every filter (alone and mixed row by row) and odd widths: it takes the
// file, and its pixels are Cairo's reader's to the bit, premultiplied alike.
TEST(PngDecoder, TakesTheCommonFormsAndGivesCairosPixels) {
    struct Form {
        const char* name;
        int colourType;
        bool transparency, runs, twice = false;
    };
    const Form forms[] = {{"RGBA", 6, false, false},
                          {"RGBA with runs of clear and opaque pixels", 6, false, true},
                          {"RGB", 2, false, false},
                          {"grey", 0, false, false},
                          {"grey and alpha", 4, false, false},
                          {"palette", 3, false, false},
                          {"palette with tRNS", 3, true, false},
                          {"RGBA, each row twice", 6, false, true, true},
                          {"palette, each row twice", 3, true, false, true}};
    // The single sets put each filter on the first row as well, where nothing lies above. The
    // mixed set has one entry for each of the seven rows.
    const std::vector<std::vector<int>> filterSets = {{0}, {1}, {2}, {3}, {4}, {4, 3, 1, 2, 0, 4, 1}};
    for (const Form& form : forms)
        for (uint32_t width : {1u, 3u, 17u})
            for (const std::vector<int>& filters : filterSets) {
                const std::string name = std::string(form.name) + ", " + std::to_string(width) + " wide, filters " +
                                         testing::PrintToString(filters);
                const Bytes png =
                    formFile(form.colourType, form.transparency, form.runs, width, 7, filters, form.twice);
                std::string error;
                auto cairo = decodePNGThroughCairo(png.data(), png.size(), &error);
                ASSERT_TRUE(cairo) << name << ": " << error;
                const Decoded fast = decodeFast(png);
                // Must be checked on its own: had the fast decoder declined, decodePNG could still
                // give the right pixels through the general reader.
                ASSERT_FALSE(fast.declined) << name;
                EXPECT_EQ(fast.pixels, pixelsOf(*cairo)) << name;
                auto picture = BitmapData::decodePNG(png, &error);
                ASSERT_TRUE(picture) << name << ": " << error;
                EXPECT_EQ(pixelsOf(*picture), pixelsOf(*cairo)) << name;
            }
}

// Damaged files and the forms left to the general reader: decodePNG gives what Cairo's reader alone gives, the
// same picture or the same refusal.
TEST(PngDecoder, DamagedFilesHaveCairosOutcome) {
    using namespace pngfile;
    const uint32_t w = 9, h = 6;
    auto colours = [](uint32_t x, uint32_t y, int c) { return (x * 50 + y * 30 + uint32_t(c) * 90) & 0xFF; };
    const Bytes ihdr = header(w, h, 8, 6, false);
    const Bytes raw = rows(w, h, 8, 6, false, colours);
    const Bytes data = deflate(raw);
    // Includes the filter byte, so it is 37 here, unlike the parameter of the same name in
    // filterRowsWith.
    const size_t rowBytes = 1 + 4 * w;

    // The bytes of the first chunk of `type` in `png` from its length on, to damage.
    auto at = [](Bytes& png, const char* type) -> uint8_t* {
        // Starts after the 8-byte signature. A chunk is its big-endian length, type, data and
        // checksum, so the next one lies 12 + length bytes on.
        for (size_t pos = 8; pos + 8 <= png.size();) {
            const uint32_t length =
                uint32_t(png[pos]) << 24 | uint32_t(png[pos + 1]) << 16 | uint32_t(png[pos + 2]) << 8 | png[pos + 3];
            if (std::memcmp(&png[pos + 4], type, 4) == 0) return &png[pos];
            pos += 12 + length;
        }
        return nullptr;
    };
    // Works on its own copy of the file. The chunk must be present and shorter than 64 KB, since
    // only the two low bytes of its length are read. The byte changed is the last of the checksum;
    // for IEND, with length 0, that is byte 11.
    auto withBadChecksum = [&](Bytes png, const char* type) {
        uint8_t* chunk = at(png, type);
        const uint32_t length = uint32_t(chunk[2]) << 8 | chunk[3];
        chunk[8 + length + 3] ^= 0x01;
        return png;
    };
    // A zlib stream ends in its Adler-32, so this spoils the checksum and leaves the compressed
    // data whole.
    Bytes badAdler = data;
    badAdler.back() ^= 0x01;
    Bytes trailing = data;
    trailing.insert(trailing.end(), {1, 2, 3});
    Bytes oneRowMore = raw;
    oneRowMore.insert(oneRowMore.end(), raw.begin(), raw.begin() + long(rowBytes));
    Bytes badFilter = raw;
    // The third row's filter byte, where PNG defines only 0 to 4.
    badFilter[2 * rowBytes] = 5;
    Bytes split1(data.begin(), data.begin() + 5), split2(data.begin() + 5, data.end());

    auto paletteFile = [&](uint32_t entries, const std::vector<Chunk>& extra, uint32_t highestIndex) {
        Bytes palette;
        for (uint32_t i = 0; i < entries; ++i) palette.insert(palette.end(), {uint8_t(i * 9), uint8_t(i), 40});
        std::vector<Chunk> before = {{"PLTE", palette}};
        before.insert(before.end(), extra.begin(), extra.end());
        auto index = [&](uint32_t x, uint32_t y, int) {
            // Only the top left pixel takes highestIndex through the first branch. Elsewhere x + y
            // is at most 13, so with 16 entries and a highest index of 16 that one pixel alone is
            // out of range.
            return x + y == 0 ? highestIndex : (x + y) % (highestIndex + 1);
        };
        return file(header(w, h, 8, 3, false), before, deflate(rows(w, h, 8, 3, false, index)));
    };
    const Bytes alphas = {0, 90, 255, 7};

    // A stream declaring a 512-byte window whose data reaches back further: 700 bytes, then again.
    Bytes farRaw;
    // Scrambled bytes hold few repeats of their own, so the second copy is encoded as matches 700
    // bytes back, beyond the 512 declared.
    for (uint32_t i = 0; i < 700; ++i) farRaw.push_back(uint8_t((i * 2654435761u) >> 24));
    farRaw.insert(farRaw.end(), farRaw.begin(), farRaw.end());
    // Gives 349 pixels, or rows of 1397 bytes. The resize below pads the 1400 bytes with zeros to
    // four such rows, 5588 bytes.
    const uint32_t farWidth = 1400 / 4 - 1;  // rows of 1 + 4 * 349 bytes, four of them
    farRaw.resize(4 * (1 + 4 * farWidth));
    for (size_t y = 0; y < 4; ++y) farRaw[y * (1 + 4 * farWidth)] = 0;
    Bytes farData = deflate(farRaw);
    farData[0] = 0x18;  // window of 2^9 bytes, deflate
    // The two header bytes, read as one big-endian number, must be a multiple of 31, or the header
    // itself would be refused and the window never tested. The upper three flag bits are kept:
    // with 0x80, 6144 + 128 leaves 10, so 21 is added and 6293 = 31 * 203.
    farData[1] = uint8_t(31 - (farData[0] * 256u + (farData[1] & 0xE0)) % 31) | (farData[1] & 0xE0);

    struct Case {
        const char* name;
        Bytes png;
        bool decodes;  // what Cairo's reader does with it
    };
    // The expected results follow the reference reader, not a strict reading of the format:
    // surplus rows or bytes and a bad checksum on the optional tRNS chunk are tolerated, while
    // damage to IHDR, IDAT or IEND is not.
    const std::vector<Case> cases = {
        {"image data cut short", file(ihdr, {}, Bytes(data.begin(), data.end() - 9)), false},
        {"image data that is no zlib stream", file(ihdr, {}, Bytes(40, 0x5A)), false},
        {"a row short", file(ihdr, {}, deflate(Bytes(raw.begin(), raw.end() - long(rowBytes)))), false},
        {"a row more", file(ihdr, {}, deflate(oneRowMore)), true},
        {"bytes after the zlib stream", file(ihdr, {}, trailing), true},
        {"a wrong Adler-32", file(ihdr, {}, badAdler), false},
        {"an unknown filter", file(ihdr, {}, deflate(badFilter)), false},
        {"a wrong header checksum", withBadChecksum(file(ihdr, {}, data), "IHDR"), false},
        {"a wrong image data checksum", withBadChecksum(file(ihdr, {}, data), "IDAT"), false},
        {"a wrong end checksum", withBadChecksum(file(ihdr, {}, data), "IEND"), false},
        {"image data in two chunks", file(ihdr, {}, split1, {{"IDAT", split2}}), true},
        {"a window smaller than the data reaches back", file(header(farWidth, 4, 8, 6, false), {}, farData), false},
        {"a palette", paletteFile(16, {}, 15), true},
        {"a palette index out of range", paletteFile(16, {}, 16), true},
        {"no palette", file(header(w, h, 8, 3, false), {}, deflate(rows(w, h, 8, 3, false, colours))), false},
        {"a palette of no entries", paletteFile(0, {}, 0), false},
        {"transparency", paletteFile(16, {{"tRNS", alphas}}, 15), true},
        {"a wrong transparency checksum", withBadChecksum(paletteFile(16, {{"tRNS", alphas}}, 15), "tRNS"), true},
        {"transparency beyond the palette", paletteFile(3, {{"tRNS", alphas}}, 2), true},
        {"transparency before the palette",
         file(header(w, h, 8, 3, false), {{"tRNS", alphas}, {"PLTE", Bytes(48, 9)}},
              deflate(rows(w, h, 8, 3, false, [](uint32_t, uint32_t, int) { return 1u; }))),
         true},
        {"transparency by colour",
         file(header(w, h, 8, 2, false), {{"tRNS", {0, 50, 0, 100, 0, 150}}},
              deflate(rows(w, h, 8, 2, false, colours))),
         true},
        {"a palette in an RGBA picture", file(ihdr, {{"PLTE", Bytes(12, 3)}}, data), true},
    };
    for (const Case& c : cases) {
        // Both start with the same word, so a reader that leaves its string alone on success still
        // compares equal.
        std::string cairoError = "none", error = "none";
        auto cairo = decodePNGThroughCairo(c.png.data(), c.png.size(), &cairoError);
        auto picture = BitmapData::decodePNG(c.png, &error);
        EXPECT_EQ(bool(cairo), c.decodes) << c.name << ": " << cairoError;
        // Stops here on a mismatch, since the pixel comparison below dereferences both pictures
        // after testing only one.
        ASSERT_EQ(bool(picture), bool(cairo)) << c.name;
        EXPECT_EQ(error, cairoError) << c.name;
        if (cairo) {
            EXPECT_EQ(pixelsOf(*picture), pixelsOf(*cairo)) << c.name;
        }
    }
}
