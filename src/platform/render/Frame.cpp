#include "platform/render/Frame.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace platform {

namespace {
cairo_status_t writeBytes(void* closure, const unsigned char* bytes, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), bytes, bytes + length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

Frame::Frame() = default;

Frame::Frame(int width, int height) {
    resize(width, height);
}

Frame::~Frame() {
    release();
}

void Frame::release() {
    if (cr) cairo_destroy(cr);
    if (surf) cairo_surface_destroy(surf);
    cr = nullptr;
    surf = nullptr;
    data = nullptr;
    w = h = strideBytes = 0;
}

void Frame::resize(int width, int height) {
    width = std::clamp(width, 0, 16384);
    height = std::clamp(height, 0, 16384);
    if (surf && width == w && height == h) return;
    release();
    if (width == 0 || height == 0) return;
    surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surf);
        surf = nullptr;
        return;
    }
    cr = cairo_create(surf);
    w = width;
    h = height;
    strideBytes = cairo_image_surface_get_stride(surf);
    data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surf));
    std::memset(data, 0, size_t(strideBytes) * h);
    cairo_surface_mark_dirty(surf);
}

uint32_t Frame::pixel(int x, int y) const {
    if (!data || x < 0 || y < 0 || x >= w || y >= h) return 0;
    return data[size_t(y) * (strideBytes / 4) + x];
}

std::vector<uint8_t> Frame::encodePNG() const {
    std::vector<uint8_t> out;
    if (surf && cairo_surface_write_to_png_stream(surf, writeBytes, &out) != CAIRO_STATUS_SUCCESS) out.clear();
    return out;
}

bool Frame::writePNG(const std::string& path) const {
    std::vector<uint8_t> bytes = encodePNG();
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

}  // namespace platform
