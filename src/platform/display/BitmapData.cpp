#include "platform/display/BitmapData.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/filters/BitmapFilter.h"
#include "platform/render/Renderer.h"
#include "runtime/Error.h"

namespace platform {

namespace {

inline uint32_t mulDiv255(uint32_t c, uint32_t a) {
    uint32_t t = c * a + 0x80;
    return ((t >> 8) + t) >> 8;
}

// Integer part of a coordinate, clamped so that later arithmetic cannot overflow.
inline int coord(double v) {
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(std::floor(v), -1e9, 1e9));
}

struct ReadState {
    const uint8_t* bytes;
    size_t size;
    size_t pos;
};

cairo_status_t readBytes(void* closure, unsigned char* out, unsigned int length) {
    auto* s = static_cast<ReadState*>(closure);
    if (s->size - s->pos < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, s->bytes + s->pos, length);
    s->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writeBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void setError(std::string* error, const char* text) {
    if (error) *error = text;
}

}  // namespace

uint32_t BitmapData::premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    return (a << 24) | (mulDiv255((argb >> 16) & 0xFF, a) << 16) | (mulDiv255((argb >> 8) & 0xFF, a) << 8) |
           mulDiv255(argb & 0xFF, a);
}

uint32_t BitmapData::unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor) : isTransparent(transparent) {
    allocate(width, height);
    if (!pixels) return;
    uint32_t v = premultiply(transparent ? fillColor : (fillColor | 0xFF000000u));
    for (int y = 0; y < h; ++y) std::fill_n(pixels + size_t(y) * rowWords, w, v);
    changed();
}

BitmapData::~BitmapData() {
    dispose();
}

void BitmapData::allocate(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (width > MAX_SIZE || height > MAX_SIZE || int64_t(width) * height > MAX_PIXELS)
        throw rt::TextError("Invalid BitmapData.");
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw rt::TextError("Invalid BitmapData.");
    }
    surf = s;
    w = width;
    h = height;
    pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    rowWords = cairo_image_surface_get_stride(s) / 4;
}

void BitmapData::dispose() {
    if (pat) cairo_pattern_destroy(pat);
    if (surf) cairo_surface_destroy(surf);
    pat = nullptr;
    surf = nullptr;
    pixels = nullptr;
    w = h = rowWords = 0;
    ++changeCount;
}

cairo_surface_t* BitmapData::surface() const {
    if (surf && dirty) {
        cairo_surface_mark_dirty(surf);
        dirty = false;
    }
    return surf;
}

cairo_pattern_t* BitmapData::pattern() const {
    if (!surf) return nullptr;
    surface();
    if (!pat) pat = cairo_pattern_create_for_surface(surf);
    return pat;
}

void BitmapData::cairoDrawn() const {
    if (!surf) return;
    cairo_surface_flush(surf);
    if (!isTransparent) {
        for (int y = 0; y < h; ++y) {
            uint32_t* row = pixels + size_t(y) * rowWords;
            for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
        }
    }
    ++changeCount;
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!pixels || !isReadable || x < 0 || y < 0 || x >= w || y >= h) return 0;
    return unpremultiply(pixels[size_t(y) * rowWords + x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (!pixels || !isReadable || x < 0 || y < 0 || x >= w || y >= h) return;
    if (!isTransparent) argb |= 0xFF000000u;
    pixels[size_t(y) * rowWords + x] = premultiply(argb);
    changed();
}

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
    if (!pixels || !isReadable || x < 0 || y < 0 || x >= w || y >= h) return;
    uint32_t old = unpremultiply(pixels[size_t(y) * rowWords + x]);
    setPixel32(x, y, (old & 0xFF000000u) | (rgb & 0xFFFFFF));
}

std::vector<uint8_t> BitmapData::getPixels(const Rectangle& r) const {
    std::vector<uint8_t> out;
    if (!pixels || !isReadable) return out;
    Rectangle c = r.intersection(rect());
    int x0 = coord(c.x), y0 = coord(c.y), x1 = coord(c.right()), y1 = coord(c.bottom());
    if (x1 <= x0 || y1 <= y0) return out;
    out.reserve(size_t(x1 - x0) * (y1 - y0) * 4);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            uint32_t v = unpremultiply(pixels[size_t(y) * rowWords + x]);
            out.push_back(uint8_t(v >> 24));
            out.push_back(uint8_t(v >> 16));
            out.push_back(uint8_t(v >> 8));
            out.push_back(uint8_t(v));
        }
    }
    return out;
}

void BitmapData::setPixels(const Rectangle& r, const std::vector<uint8_t>& bytes) {
    if (!pixels || !isReadable) return;
    Rectangle c = r.intersection(rect());
    int x0 = coord(c.x), y0 = coord(c.y), x1 = coord(c.right()), y1 = coord(c.bottom());
    size_t i = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (i + 4 > bytes.size()) goto done;
            uint32_t v = (uint32_t(bytes[i]) << 24) | (uint32_t(bytes[i + 1]) << 16) | (uint32_t(bytes[i + 2]) << 8) |
                         bytes[i + 3];
            i += 4;
            if (!isTransparent) v |= 0xFF000000u;
            pixels[size_t(y) * rowWords + x] = premultiply(v);
        }
    }
done:
    changed();
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    if (!pixels || !isReadable) return;
    Rectangle c = r.intersection(rect());
    int x0 = coord(c.x), y0 = coord(c.y), x1 = coord(c.right()), y1 = coord(c.bottom());
    if (!isTransparent) argb |= 0xFF000000u;
    uint32_t v = premultiply(argb);
    for (int y = y0; y < y1; ++y) std::fill(pixels + size_t(y) * rowWords + x0, pixels + size_t(y) * rowWords + x1, v);
    changed();
}

// Clips a copy of src (in a picture of srcW × srcH) to dst in this picture; false when nothing is left.
bool BitmapData::clip(Rectangle& src, Point& dst, int srcW, int srcH) const {
    double sx = std::floor(src.x), sy = std::floor(src.y);
    double sw = std::floor(src.width), sh = std::floor(src.height);
    double dx = std::floor(dst.x), dy = std::floor(dst.y);
    if (!std::isfinite(sx + sy + sw + sh + dx + dy)) return false;
    if (!(sw > 0) || !(sh > 0)) return false;

    // Clip against the source.
    if (sx < 0) {
        sw += sx;
        dx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        sh += sy;
        dy -= sy;
        sy = 0;
    }
    sw = std::min(sw, srcW - sx);
    sh = std::min(sh, srcH - sy);
    // Clip against the destination.
    if (dx < 0) {
        sw += dx;
        sx -= dx;
        dx = 0;
    }
    if (dy < 0) {
        sh += dy;
        sy -= dy;
        dy = 0;
    }
    sw = std::min(sw, w - dx);
    sh = std::min(sh, h - dy);
    if (!(sw > 0) || !(sh > 0)) return false;
    src = {sx, sy, sw, sh};
    dst = {dx, dy};
    return true;
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            const BitmapData* alphaBitmap, const Point* alphaPoint, bool mergeAlpha) {
    if (!pixels || !source.pixels || !isReadable) return;
    Rectangle s = sourceRect;
    Point d = destPoint;
    double shiftX = 0, shiftY = 0;  // how far clipping moved the source corner
    double origX = std::floor(sourceRect.x), origY = std::floor(sourceRect.y);
    if (!clip(s, d, source.w, source.h)) return;
    shiftX = s.x - origX;
    shiftY = s.y - origY;
    int sx = int(s.x), sy = int(s.y), cw = int(s.width), ch = int(s.height), dx = int(d.x), dy = int(d.y);
    // Rows are staged so that copying a picture onto itself behaves like copying from a snapshot.
    std::vector<uint32_t> row(cw);
    bool masked = alphaBitmap && alphaBitmap->pixels;
    int ax0 = 0, ay0 = 0;
    if (masked) {
        ax0 = coord((alphaPoint ? alphaPoint->x : 0) + shiftX);
        ay0 = coord((alphaPoint ? alphaPoint->y : 0) + shiftY);
    }
    bool backwards = &source == this && dy > sy;
    for (int k = 0; k < ch; ++k) {
        int j = backwards ? ch - 1 - k : k;
        const uint32_t* from = source.pixels + size_t(sy + j) * source.rowWords + sx;
        std::copy(from, from + cw, row.begin());
        if (masked) {
            int ay = ay0 + j;
            for (int i = 0; i < cw; ++i) {
                int ax = ax0 + i;
                uint32_t ma = 0;
                if (ax >= 0 && ay >= 0 && ax < alphaBitmap->w && ay < alphaBitmap->h)
                    ma = alphaBitmap->pixels[size_t(ay) * alphaBitmap->rowWords + ax] >> 24;
                uint32_t p = row[i];
                row[i] = (mulDiv255(p >> 24, ma) << 24) | (mulDiv255((p >> 16) & 0xFF, ma) << 16) |
                         (mulDiv255((p >> 8) & 0xFF, ma) << 8) | mulDiv255(p & 0xFF, ma);
            }
        }
        uint32_t* to = pixels + size_t(dy + j) * rowWords + dx;
        if (mergeAlpha) {
            for (int i = 0; i < cw; ++i) {
                uint32_t p = row[i], q = to[i];
                uint32_t inv = 255 - (p >> 24);
                uint32_t a = (p >> 24) + mulDiv255(q >> 24, inv);
                uint32_t r = ((p >> 16) & 0xFF) + mulDiv255((q >> 16) & 0xFF, inv);
                uint32_t g = ((p >> 8) & 0xFF) + mulDiv255((q >> 8) & 0xFF, inv);
                uint32_t b = (p & 0xFF) + mulDiv255(q & 0xFF, inv);
                to[i] = (std::min(a, 255u) << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) |
                        std::min(b, 255u);
            }
        } else {
            std::copy(row.begin(), row.end(), to);
        }
        if (!isTransparent)
            for (int i = 0; i < cw; ++i) to[i] |= 0xFF000000u;
    }
    changed();
}

void BitmapData::copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             BitmapDataChannel sourceChannel, BitmapDataChannel destChannel) {
    if (!pixels || !source.pixels || !isReadable) return;
    auto shiftOf = [](BitmapDataChannel c) -> int {
        switch (c) {
            case BitmapDataChannel::RED:
                return 16;
            case BitmapDataChannel::GREEN:
                return 8;
            case BitmapDataChannel::BLUE:
                return 0;
            case BitmapDataChannel::ALPHA:
                return 24;
        }
        return -1;
    };
    int ss = shiftOf(sourceChannel), ds = shiftOf(destChannel);
    if (ss < 0 || ds < 0) return;
    if (destChannel == BitmapDataChannel::ALPHA && !isTransparent) return;
    Rectangle s = sourceRect;
    Point d = destPoint;
    if (!clip(s, d, source.w, source.h)) return;
    int sx = int(s.x), sy = int(s.y), cw = int(s.width), ch = int(s.height), dx = int(d.x), dy = int(d.y);
    std::vector<uint32_t> snapshot(size_t(cw) * ch);
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i)
            snapshot[size_t(j) * cw + i] = unpremultiply(source.pixels[size_t(sy + j) * source.rowWords + sx + i]);
    for (int j = 0; j < ch; ++j) {
        for (int i = 0; i < cw; ++i) {
            uint32_t& px = pixels[size_t(dy + j) * rowWords + dx + i];
            uint32_t v = unpremultiply(px);
            uint32_t c = (snapshot[size_t(j) * cw + i] >> ss) & 0xFF;
            v = (v & ~(0xFFu << ds)) | (c << ds);
            px = premultiply(v);
        }
    }
    changed();
}

void BitmapData::colorTransform(const Rectangle& r, const ColorTransform& ct) {
    if (!pixels || !isReadable) return;
    Rectangle c = r.intersection(rect());
    int x0 = coord(c.x), y0 = coord(c.y), x1 = coord(c.right()), y1 = coord(c.bottom());
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = pixels + size_t(y) * rowWords;
        for (int x = x0; x < x1; ++x) {
            uint32_t v = ct.transform(unpremultiply(row[x]));
            if (!isTransparent) v |= 0xFF000000u;
            row[x] = premultiply(v);
        }
    }
    changed();
}

void BitmapData::applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             const BitmapFilter& filter) {
    if (!pixels || !source.pixels || !isReadable) return;
    Rectangle s = sourceRect;
    Point d = destPoint;
    if (!clip(s, d, source.w, source.h)) return;
    int sx = int(s.x), sy = int(s.y), cw = int(s.width), ch = int(s.height), dx = int(d.x), dy = int(d.y);
    std::vector<uint32_t> buf(size_t(cw) * ch);
    for (int j = 0; j < ch; ++j) {
        const uint32_t* from = source.pixels + size_t(sy + j) * source.rowWords + sx;
        std::copy(from, from + cw, buf.begin() + size_t(j) * cw);
    }
    filter.apply(buf.data(), cw, ch, cw);
    for (int j = 0; j < ch; ++j) {
        uint32_t* to = pixels + size_t(dy + j) * rowWords + dx;
        std::copy(buf.begin() + size_t(j) * cw, buf.begin() + size_t(j + 1) * cw, to);
        if (!isTransparent)
            for (int i = 0; i < cw; ++i) to[i] |= 0xFF000000u;
    }
    changed();
}

void BitmapData::scroll(int dx, int dy) {
    if (!pixels || !isReadable) return;
    if (dx >= w || dx <= -w || dy >= h || dy <= -h) return;
    std::vector<uint32_t> copy(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        std::copy(pixels + size_t(y) * rowWords, pixels + size_t(y) * rowWords + w, copy.begin() + size_t(y) * w);
    for (int y = 0; y < h; ++y) {
        int sy = y - dy;
        if (sy < 0 || sy >= h) continue;
        for (int x = 0; x < w; ++x) {
            int sx = x - dx;
            if (sx < 0 || sx >= w) continue;
            pixels[size_t(y) * rowWords + x] = copy[size_t(sy) * w + sx];
        }
    }
    changed();
}

void BitmapData::draw(const DisplayObject& source, const Matrix* matrix, const ColorTransform* ct,
                      std::optional<BlendMode> blendMode, const Rectangle* clipRect, bool smoothing) {
    drawInternal(&source, nullptr, matrix, ct, blendMode, clipRect, smoothing);
}

void BitmapData::draw(const BitmapData& source, const Matrix* matrix, const ColorTransform* ct,
                      std::optional<BlendMode> blendMode, const Rectangle* clipRect, bool smoothing) {
    drawInternal(nullptr, &source, matrix, ct, blendMode, clipRect, smoothing);
}

void BitmapData::drawInternal(const DisplayObject* object, const BitmapData* bitmap, const Matrix* matrix,
                              const ColorTransform* ct, std::optional<BlendMode> blend, const Rectangle* clipRect,
                              bool smoothing) {
    if (!surf || !isReadable) return;
    Renderer::DrawOptions o;
    if (matrix) o.matrix = *matrix;
    if (ct) o.colorTransform = *ct;
    o.blendMode = blend.value_or(BlendMode::NORMAL);
    if (clipRect) o.clip = *clipRect;
    o.smoothing = smoothing;
    if (object)
        Renderer::shared().draw(surface(), *object, o);
    else
        Renderer::shared().draw(surface(), *bitmap, o);
    cairoDrawn();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto c = std::make_shared<BitmapData>(w, h, isTransparent, 0);
    if (pixels)
        for (int y = 0; y < h; ++y)
            std::copy(pixels + size_t(y) * rowWords, pixels + size_t(y) * rowWords + w,
                      c->pixels + size_t(y) * c->rowWords);
    c->isReadable = isReadable;
    c->changed();
    return c;
}

std::vector<uint8_t> BitmapData::encodePNG(const Rectangle* r) const {
    std::vector<uint8_t> out;
    if (!pixels) return out;
    Rectangle c = (r ? *r : rect()).intersection(rect());
    int x0 = coord(c.x), y0 = coord(c.y), x1 = coord(c.right()), y1 = coord(c.bottom());
    if (x1 <= x0 || y1 <= y0) return out;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        auto* d = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
        int ds = cairo_image_surface_get_stride(s) / 4;
        for (int y = y0; y < y1; ++y)
            std::copy(pixels + size_t(y) * rowWords + x0, pixels + size_t(y) * rowWords + x1, d + size_t(y - y0) * ds);
        cairo_surface_mark_dirty(s);
        if (cairo_surface_write_to_png_stream(s, writeBytes, &out) != CAIRO_STATUS_SUCCESS) out.clear();
    }
    cairo_surface_destroy(s);
    return out;
}

std::shared_ptr<BitmapData> BitmapData::decodePNG(const uint8_t* bytes, size_t size, std::string* error) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!bytes || size < 33 || std::memcmp(bytes, signature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        setError(error, "Not a PNG image");
        return nullptr;
    }
    // The size is checked before the decoder allocates for it.
    uint32_t iw = be32(bytes + 16), ih = be32(bytes + 20);
    if (iw == 0 || ih == 0 || iw > uint32_t(MAX_SIZE) || ih > uint32_t(MAX_SIZE) || int64_t(iw) * ih > MAX_PIXELS) {
        setError(error, "PNG image size out of range");
        return nullptr;
    }
    ReadState st{bytes, size, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &st);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(s) != int(iw) ||
        cairo_image_surface_get_height(s) != int(ih)) {
        cairo_surface_destroy(s);
        setError(error, "Corrupt or truncated PNG image");
        return nullptr;
    }
    cairo_surface_flush(s);
    cairo_format_t fmt = cairo_image_surface_get_format(s);
    auto result = std::make_shared<BitmapData>(int(iw), int(ih), true, 0);
    const uint8_t* src = cairo_image_surface_get_data(s);
    int ss = cairo_image_surface_get_stride(s);
    for (int y = 0; y < int(ih); ++y) {
        uint32_t* to = result->pixels + size_t(y) * result->rowWords;
        const uint8_t* row = src + size_t(y) * ss;
        if (fmt == CAIRO_FORMAT_ARGB32) {
            std::memcpy(to, row, size_t(iw) * 4);
        } else if (fmt == CAIRO_FORMAT_RGB24) {
            const auto* from = reinterpret_cast<const uint32_t*>(row);
            for (uint32_t x = 0; x < iw; ++x) to[x] = from[x] | 0xFF000000u;
        } else {
            // A8 and the like: only the alpha is known.
            for (uint32_t x = 0; x < iw; ++x) to[x] = uint32_t(row[x]) << 24;
        }
    }
    cairo_surface_destroy(s);
    result->changed();
    return result;
}

std::shared_ptr<BitmapData> BitmapData::fromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, "Cannot open image file");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodePNG(bytes, error);
}

}  // namespace platform
