/*
 * Makes and frees Cairo image surfaces and encodes them as PNG. Inside a PixelStore scope create
 * first tries a block from the store, and otherwise, or when the store has none to give, lets
 * Cairo allocate the pixels. Either way the memory is released when the last reference to the
 * surface goes, which may be one held by a context.
 */
#include "platform/render/ImageSurface.h"

#include <cairo.h>

#include "platform/render/PixelStore.h"

namespace platform {

namespace {
// Cairo tells user data apart by the key's address; its contents do not matter.
const cairo_user_data_key_t STORED_PIXELS{};

void giveBack(void* block) {
    PixelStore::give(block);
}

// A cleared surface whose pixels come from the pixel store, or null.
cairo_surface_t* storedSurface(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (stride <= 0) return nullptr;
    // Cairo does not clear memory it is handed. The block is already zero because the store cuts
    // it from newly mapped pages and never cuts the same bytes twice.
    void* block = PixelStore::take(std::size_t(stride) * std::size_t(height));
    if (!block) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(block), CAIRO_FORMAT_ARGB32,
                                                             width, height, stride);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(s, &STORED_PIXELS, block, &giveBack) != CAIRO_STATUS_SUCCESS) {
        // giveBack is not attached at this point, so the block is returned by hand, after the
        // surface that points into it.
        cairo_surface_destroy(s);
        PixelStore::give(block);
        return nullptr;
    }
    return s;
}

// Cairo delivers the PNG in several pieces, so each is added at the end.
cairo_status_t appendBytes(void* closure, const unsigned char* bytes, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), bytes, bytes + length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

ImageSurface::~ImageSurface() {
    reset();
}

void ImageSurface::reset() {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = nullptr;
    pixels_ = nullptr;
    width_ = height_ = strideWords_ = 0;
}

bool ImageSurface::create(int width, int height) {
    // The old surface goes even if the new one then fails, so no stale size or pixels remain.
    reset();
    if (width <= 0 || height <= 0) return false;
    cairo_surface_t* s = PixelStore::inScope() ? storedSurface(width, height) : nullptr;
    if (!s) s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface, not a null pointer.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    surface_ = s;
    width_ = width;
    height_ = height;
    // The stride is in bytes and a pixel has 4: 1200 bytes are 300 words.
    strideWords_ = cairo_image_surface_get_stride(s) / 4;
    pixels_ = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    return true;
}

std::vector<uint8_t> ImageSurface::encodePNG(cairo_surface_t* surface) {
    std::vector<uint8_t> out;
    // A failure midway may leave part of a PNG in out, which is thrown away.
    if (surface && cairo_surface_write_to_png_stream(surface, appendBytes, &out) != CAIRO_STATUS_SUCCESS) out.clear();
    return out;
}

// Made on first use and never destroyed. All callers share the one context, so a font or matrix
// set by one is still there for the next.
cairo_t* measuringContext() {
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    return cr;
}

}  // namespace platform
