#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A PNG file checked against the picture it declares before the decoder allocates anything for it: every chunk
// lies whole inside the file, the picture fits the decode budget, and a picture that would cost more than its file
// accounts for has image data that inflates to every row the header asks for (its codes counted, or inflated no
// further than that). The decoder then reads only the file's critical chunks and its transparency, in their order:
// the other ancillary chunks (text, compressed profiles) add nothing to the pixels, so they are never handed over
// nor inflated. Keeps no state between files: any number of threads may screen at once.
class PngStream {
public:
    // The most the pixels of one decode may hold, whatever the file declares: the decoder's picture and the one
    // it is copied into, 4 bytes a pixel each (the decoder's rows add at most half a megabyte). 128 MB is a 4096
    // by 4096 picture, far above the game's largest sheet (1296 by 28), and keeps several pictures decoding side
    // by side at start-up within a small machine's memory.
    static constexpr int64_t DECODE_BUDGET = int64_t(128) << 20;

    enum class Fault { NONE, NOT_PNG, SIZE_OUT_OF_RANGE, CORRUPT };

    // Fills this stream from the file's bytes, which must outlive it.
    Fault screen(const uint8_t* bytes, size_t size);

    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }

    // Copies the next bytes of the screened stream; false when fewer than `length` are left.
    bool read(uint8_t* out, size_t length);

    // One piece of the screened stream: the signature, or a chunk whole (length, type, data and checksum).
    struct Span {
        const uint8_t* bytes;
        size_t size;
    };
    // The chunks the decoder is handed, in the file's order: IHDR first, IEND last. Reading does not move them.
    std::span<const Span> chunks() const { return std::span<const Span>(spans_).subspan(spans_.empty() ? 0 : 1); }

private:
    uint32_t width_ = 0, height_ = 0;
    std::vector<Span> spans_;
    size_t span_ = 0, offset_ = 0;
};

}  // namespace platform
