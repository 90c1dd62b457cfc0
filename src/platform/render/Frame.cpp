#include "platform/render/Frame.h"

#include <cairo.h>

#include <algorithm>
#include <fstream>

namespace platform {

Frame::Frame() = default;

Frame::Frame(int width, int height) {
    resize(width, height);
}

Frame::~Frame() {
    release();
}

void Frame::release() {
    if (cr_) cairo_destroy(cr_);
    cr_ = nullptr;
    image_.reset();
}

void Frame::resize(int width, int height) {
    width = std::clamp(width, 0, 16384);
    height = std::clamp(height, 0, 16384);
    if (image_.get() && width == image_.width() && height == image_.height()) return;
    release();
    if (image_.create(width, height)) cr_ = cairo_create(image_.get());
}

cairo_t* Frame::context() {
    if (cr_ && cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cr_ = image_.get() ? cairo_create(image_.get()) : nullptr;
    }
    return cr_;
}

uint32_t Frame::pixel(int x, int y) const {
    if (!image_.pixels() || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return image_.pixels()[size_t(y) * image_.strideWords() + x];
}

std::vector<uint8_t> Frame::encodePNG() const {
    return ImageSurface::encodePNG(image_.get());
}

bool Frame::writePNG(const std::string& path) const {
    std::vector<uint8_t> bytes = encodePNG();
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

}  // namespace platform
