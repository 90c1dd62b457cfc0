/*
 * Holds the pixels of the stage picture and of an optional overlay, each an ImageSurface with a
 * Cairo context kept for reuse. resize sets up the main surface and context() hands out its
 * context, replacing a failed one. beginOverlay prepares the overlay for a drawing, and
 * overlayUsed_ alone decides whether it counts, so hiding it keeps its memory.
 */
#include "platform/render/Frame.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace platform {

Frame::Frame() = default;

Frame::Frame(int width, int height) {
    resize(width, height);
}

Frame::~Frame() {
    release();
    if (overlayCr_) cairo_destroy(overlayCr_);
}

// The context holds a reference to the surface, so it goes first and the reset can then free the
// pixels.
void Frame::release() {
    if (cr_) cairo_destroy(cr_);
    cr_ = nullptr;
    image_.reset();
}

void Frame::resize(int width, int height) {
    // A size of 0 or less ends as 0, for which create fails: the frame is then empty and context()
    // returns null.
    width = std::clamp(width, 0, 16384);
    height = std::clamp(height, 0, 16384);
    if (image_.get() && width == image_.width() && height == image_.height()) return;
    release();
    if (image_.create(width, height)) cr_ = cairo_create(image_.get());
}

cairo_t* Frame::context() {
    if (cr_ && cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        // The new context starts with Cairo's defaults; the matrix and clip of the failed one are
        // gone.
        cr_ = image_.get() ? cairo_create(image_.get()) : nullptr;
    }
    return cr_;
}

uint32_t Frame::pixel(int x, int y) const {
    if (!image_.pixels() || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return image_.pixels()[size_t(y) * image_.strideWords() + x];
}

uint32_t Frame::overlayPixel(int windowX, int windowY) const {
    // With the overlay at (100, 50), window pixel (103, 52) is its pixel (3, 2).
    int x = windowX - overlayX_, y = windowY - overlayY_;
    if (!overlayUsed_ || x < 0 || y < 0 || x >= overlay_.width() || y >= overlay_.height()) return 0;
    return overlay_.pixels()[size_t(y) * overlay_.strideWords() + x];
}

cairo_t* Frame::beginOverlay(int x, int y, int width, int height) {
    // Set back to true only at the end, so every early return leaves no overlay.
    overlayUsed_ = false;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    if (!overlay_.get() || overlay_.width() != width || overlay_.height() != height) {
        if (overlayCr_) cairo_destroy(overlayCr_);
        overlayCr_ = nullptr;
        if (!overlay_.create(width, height)) return nullptr;
    } else {
        // Cairo requires a flush before its pixels are written directly and a mark_dirty after. A
        // newly created surface is already clear and skips this.
        cairo_surface_flush(overlay_.get());
        std::memset(overlay_.pixels(), 0, size_t(overlay_.strideWords()) * 4 * size_t(height));
        cairo_surface_mark_dirty(overlay_.get());
    }
    // A drawing that failed leaves the context unusable; the next overlay starts on a fresh one.
    if (overlayCr_ && cairo_status(overlayCr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(overlayCr_);
        overlayCr_ = nullptr;
    }
    if (!overlayCr_) overlayCr_ = cairo_create(overlay_.get());
    // A reused context keeps its state from the last drawing. Only matrix, clip and operator are
    // reset here; source colour and line width carry over.
    cairo_identity_matrix(overlayCr_);
    cairo_reset_clip(overlayCr_);
    cairo_set_operator(overlayCr_, CAIRO_OPERATOR_OVER);
    overlayX_ = x;
    overlayY_ = y;
    overlayUsed_ = true;
    return overlayCr_;
}

std::vector<uint8_t> Frame::encodePNG() const {
    return ImageSurface::encodePNG(image_.get());
}

bool Frame::writePNG(const std::string& path) const {
    std::vector<uint8_t> bytes = encodePNG();
    // Leaves before the file is opened, as opening would empty an existing one.
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

}  // namespace platform
