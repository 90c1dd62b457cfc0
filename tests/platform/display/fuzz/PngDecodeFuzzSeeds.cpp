// Writes the seed corpus of the PNG decoder harness into the folder given as the only argument: pictures of every
// colour type, bit depth and interlacing, with and without transparency and text, the engine's own encoding, and
// the files that once made the decoder believe their chunks (fixtures/hostile-png).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/PngFile.h"

namespace {

int written = 0;

bool save(const std::string& folder, const std::vector<uint8_t>& bytes) {
    std::ofstream out(folder + "/seed-" + std::to_string(written++), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    using namespace pngfile;
    auto pattern = [](uint32_t x, uint32_t y, int c) { return x * 37 + y * 11 + uint32_t(c) * 101; };
    const int kinds[][2] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                            {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
    bool ok = true;
    for (const auto& [colourType, depth] : kinds) {
        for (bool interlaced : {false, true}) {
            const uint32_t w = interlaced ? 9 : 5, h = interlaced ? 9 : 3;
            std::vector<Chunk> before;
            if (colourType == 3) {
                Bytes palette;
                for (int i = 0; i < (1 << depth); ++i) palette.insert(palette.end(), {uint8_t(i), uint8_t(3 * i), 9});
                before.push_back({"PLTE", palette});
                before.push_back({"tRNS", {0, 128, 255}});
            } else if (colourType == 0) {
                before.push_back({"tRNS", {0, 1}});
            } else if (colourType == 2) {
                before.push_back({"tRNS", {0, 1, 0, 2, 0, 3}});
            }
            const Bytes rowData = rows(w, h, depth, colourType, interlaced, pattern);
            ok &= save(folder, file(header(w, h, depth, colourType, interlaced), before, deflate(rowData)));
        }
    }
    // Ancillary chunks around the pixels: text, compressed text and a profile, before and after the image data.
    const Bytes ihdr = header(4, 4, 8, 6, false);
    const Bytes rowData = rows(4, 4, 8, 6, false, pattern);
    Bytes compressed = {'k', 0, 0};
    const Bytes inflated = deflate(Bytes(4096, 'a'));
    compressed.insert(compressed.end(), inflated.begin(), inflated.end());
    ok &= save(folder, file(ihdr, {{"tEXt", {'k', 0, 'v'}}, {"zTXt", compressed}, {"iCCP", compressed}},
                            deflate(rowData), {{"iTXt", {'k', 0, 0, 0, 0, 0, 'v'}}}));
    // The image data split over two chunks.
    const Bytes packed = deflate(rowData);
    Bytes split = signature();
    chunk(split, "IHDR", ihdr);
    chunk(split, "IDAT", Bytes(packed.begin(), packed.begin() + long(packed.size() / 2)));
    chunk(split, "IDAT", Bytes(packed.begin() + long(packed.size() / 2), packed.end()));
    chunk(split, "IEND", {});
    ok &= save(folder, split);
    // The engine's own encoding.
    platform::BitmapData picture(6, 5, true, 0x80336699);
    picture.setPixel32(1, 1, 0xFFFF0000);
    ok &= save(folder, picture.encodePNG());
    for (const auto& entry : std::filesystem::directory_iterator(TINDRAL_HOSTILE_PNG_DIR)) {
        std::ifstream in(entry.path(), std::ios::binary);
        ok &= save(folder, Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    return ok ? 0 : 1;
}
