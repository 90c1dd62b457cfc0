#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class BitmapData;
class PngStream;

// The forms nearly every PNG comes in (8 bits a sample, not interlaced; grey, grey and alpha, RGB, RGBA, or a
// palette with its transparency) decoded straight into a picture's pixels: the image data inflated in one go into
// one buffer of exactly the rows, each row unfiltered in place and written out in the same pass, premultiplied as
// Cairo's reader gives it, bit for bit. Any other form, and a file with anything amiss (a checksum, too little or
// too much data, chunks out of their order, a filter or palette index out of range), is declined whole to Cairo's
// reader, which then gives the outcome it always gave. Holds nothing shared: any number of threads may decode at
// once, each with its own decoder.
class PngDecoder {
public:
    PngDecoder();
    ~PngDecoder();
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    // Reads the screened stream's chunks and inflates its image data; false declines the file.
    bool inflate(const PngStream& stream);
    // Writes the inflated rows into `pixels` (the stream's width by height, strideWords apart) as premultiplied
    // 0xAARRGGBB words; false declines the file, and what was written is not to be used.
    bool decodeInto(uint32_t* pixels, int strideWords);

private:
    struct Rows;
    std::unique_ptr<Rows> rows_;
};

// For tests: decodePNG with every file read by Cairo's reader, whatever its form.
std::shared_ptr<BitmapData> decodePNGThroughCairo(const uint8_t* bytes, size_t size, std::string* error = nullptr);

}  // namespace platform
