/*
 * Keeps premultiplied pixels in a Cairo image surface and converts them to and from plain ARGB as
 * colours are read and written. Operations that change pixels check that there are pixels and that
 * they are readable, call own() to stop sharing memory, clip to the picture, write, and finish
 * with changed() or cairoDrawn(). Those two raise the version, while the dirty flag delays telling
 * Cairo about direct writes until surface() is next asked for. Regions share one ImageSurface
 * through its reference count, so pointers, surfaces and patterns fetched before a change may no
 * longer belong to the picture. PNG input is screened first, then goes to the direct decoder, with
 * Cairo's reader as the fallback.
 */
#include "platform/display/BitmapData.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display/PngDecoder.h"
#include "platform/display/PngStream.h"
#include "platform/filters/BitmapFilter.h"
#include "platform/render/PixelOps.h"
#include "platform/render/Renderer.h"
#include "platform/system/Files.h"
#include "runtime/Error.h"

namespace platform {

namespace {

// Integer part of a coordinate, clamped so that later arithmetic cannot overflow.
inline int coord(double v) {
    // NaN fails comparison with itself; it becomes 0 because converting it to int is undefined.
    if (!(v == v)) return 0;
    // Floor rounds towards minus infinity, so -0.5 gives -1 and falls outside the picture, where
    // truncation would give pixel 0.
    return static_cast<int>(std::clamp(std::floor(v), -1e9, 1e9));
}

// Callback for Cairo's PNG reader: closure is the PngStream passed beside it, and a failed read
// becomes a Cairo error that ends up in the surface's status.
cairo_status_t readPngStream(void* closure, unsigned char* out, unsigned int length) {
    return static_cast<PngStream*>(closure)->read(out, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_READ_ERROR;
}

// One axis of a copy of n pixels from s in a source of srcSize to d in a target of dstSize, cut to both.
bool clipAxis(double& s, double& d, double& n, int srcSize, int dstSize) {
    // Each cut at the start moves both corners by the same amount, so the remaining pixels still
    // line up. With s = -3, d = 5, n = 10, srcSize = 8 and dstSize = 12, this gives n = 7, d = 8,
    // s = 0; the last cut leaves n = 4, which copies source pixels 0 to 3 to 8 to 11.
    if (s < 0) {
        n += s;
        d -= s;
        s = 0;
    }
    n = std::min(n, srcSize - s);
    // Raising s here cannot run past the source, since n shrinks by the same amount and s + n
    // stays as it was.
    if (d < 0) {
        n += d;
        s -= d;
        d = 0;
    }
    n = std::min(n, dstSize - d);
    return n > 0;
}

// Callers may pass null when they don't want the reason. Success writes nothing, so an old text in
// *error stays.
void setError(std::string* error, const char* text) {
    if (error) *error = text;
}

}  // namespace

// Scales each colour channel by alpha / 255: 0x80FF0000 becomes 0x80800000. Alpha 0 gives 0
// whatever the colour, so the colour of a fully transparent pixel is lost.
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
    // Adding a / 2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. The
    // cap at 255 matters for a channel larger than its alpha, which would otherwise spill into the
    // neighbouring channel.
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

// An empty size leaves pixels_ null and the version at 0. For an opaque picture the alpha is
// forced before premultiplying, so a fill of 0x00336699 is stored as 0xFF336699 and not as black.
BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor) : transparent_(transparent) {
    allocate(width, height);
    if (!pixels_) return;
    uint32_t v = premultiply(transparent ? fillColor : (fillColor | 0xFF000000u));
    // The surface is made cleared.
    if (v != 0)
        for (int y = 0; y < h_; ++y) std::fill_n(pixels_ + size_t(y) * rowWords_, w_, v);
    changed();
}

BitmapData::~BitmapData() {
    dispose();
}

void BitmapData::allocate(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The sides are checked as well as the area, which is multiplied in 64 bits. 16384 by 2048 is
    // exactly MAX_PIXELS and passes; 16384 by 2049 throws.
    if (width > MAX_SIZE || height > MAX_SIZE || int64_t(width) * height > MAX_PIXELS)
        throw rt::TextError("Invalid BitmapData.");
    auto image = std::make_shared<ImageSurface>();
    if (!image->create(width, height)) throw rt::TextError("Invalid BitmapData.");
    // Members are set only once the surface exists, so a throw leaves the picture empty.
    image_ = std::move(image);
    w_ = width;
    h_ = height;
    pixels_ = image_->pixels();
    rowWords_ = image_->strideWords();
}

// Copy-on-write step: every method that changes pixels calls it before it takes a pointer to write
// through. A sole owner keeps its memory; otherwise the rows are copied and the other pictures
// keep the old ones. The version doesn't change, because the pixels look the same.
void BitmapData::own() {
    if (!pixels_ || image_.use_count() <= 1) return;
    // The new surface is made before anything is released, so a failure throws with the picture
    // still intact.
    auto mine = std::make_shared<ImageSurface>();
    if (!mine->create(w_, h_)) throw rt::TextError("Invalid BitmapData.");
    for (int y = 0; y < h_; ++y)
        std::copy(pixels_ + size_t(y) * rowWords_, pixels_ + size_t(y) * rowWords_ + w_,
                  mine->pixels() + size_t(y) * mine->strideWords());
    cairo_surface_mark_dirty(mine->get());
    // The pattern refers to the old surface and would go on drawing the shared pixels, so it is
    // dropped and pattern() makes a new one on demand.
    if (pattern_) cairo_pattern_destroy(pattern_);
    pattern_ = nullptr;
    // A region's surface only borrows memory that image_ keeps alive, so it goes before image_ is
    // replaced.
    if (regionSurface_) cairo_surface_destroy(regionSurface_);
    regionSurface_ = nullptr;
    image_ = std::move(mine);
    pixels_ = image_->pixels();
    rowWords_ = image_->strideWords();
    // The new surface was marked dirty above, so nothing is pending.
    dirty_ = false;
}

std::shared_ptr<BitmapData> BitmapData::region(const BitmapData& source, int x, int y, int width, int height) {
    // Comparing x with w_ - width, rather than x + width with w_, avoids integer overflow for
    // large arguments.
    if (!source.pixels_ || width <= 0 || height <= 0 || x < 0 || y < 0 || x > source.w_ - width ||
        y > source.h_ - height)
        return nullptr;
    // A size of 0 by 0 allocates nothing; the fields are filled in below.
    auto part = std::make_shared<BitmapData>(0, 0, source.transparent_);
    // Source's pixels_ may already point inside a larger sheet, so a region of a region adds up.
    // With 64 words to a row, x = 16 and y = 2 start 2 * 64 + 16 = 144 words in.
    uint32_t* pixels = source.pixels_ + size_t(y) * source.rowWords_ + x;
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                             CAIRO_FORMAT_ARGB32, width, height, source.rowWords_ * 4);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    // Pending direct writes of the source are announced before its pixels are shared.
    source.surface();
    // This reference keeps the pixels alive even if source is disposed, and raises the use count
    // that makes own() copy in whichever picture changes first.
    part->image_ = source.image_;
    part->regionSurface_ = s;
    part->pixels_ = pixels;
    part->rowWords_ = source.rowWords_;
    part->w_ = width;
    part->h_ = height;
    part->changed();
    // Cairo has just wrapped the pixels as they stand, so the version moves on but no write is
    // pending.
    part->dirty_ = false;
    return part;
}

// Releases the pattern first, then the region surface, then this picture's hold on the memory,
// which lives on while another region uses it. Calling it again is harmless, and the version rises
// so that caches notice.
void BitmapData::dispose() {
    if (pattern_) cairo_pattern_destroy(pattern_);
    pattern_ = nullptr;
    if (regionSurface_) cairo_surface_destroy(regionSurface_);
    regionSurface_ = nullptr;
    image_.reset();
    pixels_ = nullptr;
    w_ = h_ = rowWords_ = 0;
    ++changeCount_;
}

// Direct writes only set dirty_, so many pixel writes cost one announcement here. Cairo may keep
// cached copies of a surface, and skipping this call could make it draw old pixels.
cairo_surface_t* BitmapData::surface() const {
    cairo_surface_t* s = regionSurface_ ? regionSurface_ : image_ ? image_->get() : nullptr;
    if (s && dirty_) {
        cairo_surface_mark_dirty(s);
        dirty_ = false;
    }
    return s;
}

// The picture keeps ownership: callers don't destroy the result, and it lasts until own() or
// dispose() drops it. Going through surface() first also announces pending writes when the pattern
// is an old one.
cairo_pattern_t* BitmapData::pattern() const {
    cairo_surface_t* s = surface();
    if (!s) return nullptr;
    // A pattern that went into an error state (a bad matrix set by a caller) is replaced, never drawn with.
    if (pattern_ && cairo_pattern_status(pattern_) != CAIRO_STATUS_SUCCESS) {
        cairo_pattern_destroy(pattern_);
        pattern_ = nullptr;
    }
    if (!pattern_) pattern_ = cairo_pattern_create_for_surface(s);
    return pattern_;
}

void BitmapData::cairoDrawn() const {
    cairo_surface_t* s = surface();
    if (!s) return;
    // Flushing finishes Cairo's pending drawing, so the loop below works on the final pixels.
    cairo_surface_flush(s);
    if (!transparent_) {
        for (int y = 0; y < h_; ++y) {
            uint32_t* row = pixels_ + size_t(y) * rowWords_;
            // Drawing can lower alpha in an opaque picture; setting the top byte restores its 0xFF
            // rule without touching the premultiplied colours.
            for (int x = 0; x < w_; ++x) row[x] |= 0xFF000000u;
        }
    }
    ++changeCount_;
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!pixels_ || !readable_ || x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return unpremultiply(pixels_[size_t(y) * rowWords_ + x]);
}

// The bounds are tested before own(), so a write outside the picture never causes a copy of shared
// pixels.
void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (!pixels_ || !readable_ || x < 0 || y < 0 || x >= w_ || y >= h_) return;
    own();
    if (!transparent_) argb |= 0xFF000000u;
    pixels_[size_t(y) * rowWords_ + x] = premultiply(argb);
    changed();
}

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
    if (!pixels_ || !readable_ || x < 0 || y < 0 || x >= w_ || y >= h_) return;
    // A fully transparent pixel stays 0 whatever rgb is given, since the kept alpha of 0 removes
    // the colour again.
    uint32_t old = unpremultiply(pixels_[size_t(y) * rowWords_ + x]);
    setPixel32(x, y, (old & 0xFF000000u) | (rgb & 0xFFFFFF));
}

std::vector<uint8_t> BitmapData::getPixels(const Rectangle& r) const {
    std::vector<uint8_t> out;
    if (!pixels_ || !readable_) return out;
    // The edges are floored separately after clipping: x = 1.7 with width 2.9 ends at 4.6 and
    // covers columns 1 to 3. clip() floors the width instead and would take columns 1 and 2.
    Rectangle c = r.intersection(rect());
    int x0 = coord(c.x), y0 = coord(c.y), x1 = coord(c.right()), y1 = coord(c.bottom());
    if (x1 <= x0 || y1 <= y0) return out;
    out.reserve(size_t(x1 - x0) * (y1 - y0) * 4);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            uint32_t v = unpremultiply(pixels_[size_t(y) * rowWords_ + x]);
            // Shifting the bytes out gives A, R, G, B on any byte order, which copying the words
            // would not.
            out.push_back(uint8_t(v >> 24));
            out.push_back(uint8_t(v >> 16));
            out.push_back(uint8_t(v >> 8));
            out.push_back(uint8_t(v));
        }
    }
    return out;
}

void BitmapData::setPixels(const Rectangle& r, const std::vector<uint8_t>& bytes) {
    if (!pixels_ || !readable_) return;
    own();
    // Bytes are matched to the clipped rectangle, so none are skipped for pixels outside the
    // picture; getPixels returns them the same way.
    Rectangle c = r.intersection(rect());
    int x0 = coord(c.x), y0 = coord(c.y), x1 = coord(c.right()), y1 = coord(c.bottom());
    size_t i = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // One to three bytes left at the end don't make a pixel and are ignored. The jump
            // leaves both loops but still reaches changed() for the pixels already written.
            if (i + 4 > bytes.size()) goto done;
            uint32_t v = (uint32_t(bytes[i]) << 24) | (uint32_t(bytes[i + 1]) << 16) | (uint32_t(bytes[i + 2]) << 8) |
                         bytes[i + 3];
            i += 4;
            if (!transparent_) v |= 0xFF000000u;
            pixels_[size_t(y) * rowWords_ + x] = premultiply(v);
        }
    }
done:
    changed();
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    if (!pixels_ || !readable_) return;
    own();
    Rectangle c = r.intersection(rect());
    int x0 = coord(c.x), y0 = coord(c.y), x1 = coord(c.right()), y1 = coord(c.bottom());
    if (!transparent_) argb |= 0xFF000000u;
    // Converted once for the whole fill. The value replaces the pixels without blending, so a
    // transparent colour erases.
    uint32_t v = premultiply(argb);
    for (int y = y0; y < y1; ++y)
        std::fill(pixels_ + size_t(y) * rowWords_ + x0, pixels_ + size_t(y) * rowWords_ + x1, v);
    changed();
}

// Clips a copy of src (in a picture of srcW × srcH) to dst in this picture; false when nothing is left.
bool BitmapData::clip(Rectangle& src, Point& dst, int srcW, int srcH) const {
    double sx = std::floor(src.x), sy = std::floor(src.y);
    double sw = std::floor(src.width), sh = std::floor(src.height);
    double dx = std::floor(dst.x), dy = std::floor(dst.y);
    // One infinite or NaN term makes the sum non-finite, so a single test covers all six numbers.
    if (!std::isfinite(sx + sy + sw + sh + dx + dy)) return false;
    if (!(sw > 0) || !(sh > 0)) return false;

    // src and dst are assigned only after both axes succeed, so a false result leaves them
    // unchanged. On success every value lies inside the two pictures and fits an int.
    if (!clipAxis(sx, dx, sw, srcW, w_) || !clipAxis(sy, dy, sh, srcH, h_)) return false;
    src = {sx, sy, sw, sh};
    dst = {dx, dy};
    return true;
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            const BitmapData* alphaBitmap, const Point* alphaPoint, bool mergeAlpha) {
    if (!pixels_ || !source.pixels_ || !readable_) return;
    Rectangle s = sourceRect;
    Point d = destPoint;
    double shiftX = 0, shiftY = 0;  // how far clipping moved the source corner
    double origX = std::floor(sourceRect.x), origY = std::floor(sourceRect.y);
    if (!clip(s, d, source.w_, source.h_)) return;
    // The mask has to follow the clipping: a source rectangle at x = -2 is cut to 0, shiftX is 2,
    // and the mask is then read from alphaPoint.x + 2.
    shiftX = s.x - origX;
    shiftY = s.y - origY;
    int sx = int(s.x), sy = int(s.y), cw = int(s.width), ch = int(s.height), dx = int(d.x), dy = int(d.y);
    own();
    // Rows are staged so that copying a picture onto itself behaves like copying from a snapshot.
    std::vector<uint32_t> row(cw);
    bool masked = alphaBitmap && alphaBitmap->pixels_;
    int ax0 = 0, ay0 = 0;
    if (masked) {
        ax0 = coord((alphaPoint ? alphaPoint->x : 0) + shiftX);
        ay0 = coord((alphaPoint ? alphaPoint->y : 0) + shiftY);
    }
    // When a picture is copied downwards onto itself, going from the last row up reads each row
    // before it is overwritten. The row buffer covers overlap within a row.
    bool backwards = &source == this && dy > sy;
    for (int k = 0; k < ch; ++k) {
        int j = backwards ? ch - 1 - k : k;
        const uint32_t* from = source.pixels_ + size_t(sy + j) * source.rowWords_ + sx;
        std::copy(from, from + cw, row.begin());
        if (masked) {
            int ay = ay0 + j;
            for (int i = 0; i < cw; ++i) {
                int ax = ax0 + i;
                // Mask pixels outside alphaBitmap count as alpha 0.
                uint32_t ma = 0;
                if (ax >= 0 && ay >= 0 && ax < alphaBitmap->w_ && ay < alphaBitmap->h_)
                    ma = alphaBitmap->pixels_[size_t(ay) * alphaBitmap->rowWords_ + ax] >> 24;
                row[i] = scalePixel(row[i], ma);
            }
        }
        uint32_t* to = pixels_ + size_t(dy + j) * rowWords_ + dx;
        if (mergeAlpha) {
            for (int i = 0; i < cw; ++i) {
                uint32_t p = row[i], q = to[i];
                // Source-over on premultiplied values: the source plus the destination times what
                // the source alpha leaves free. Half red 0x80800000 over opaque blue 0xFF0000FF
                // has inv = 127 and gives 0xFF80007F. The caps stop a sum above 255 from carrying
                // into the next channel.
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
        // Without merging, a translucent source pixel in an opaque picture looks as if laid over
        // black: 0x80800000 becomes 0xFF800000.
        if (!transparent_)
            for (int i = 0; i < cw; ++i) to[i] |= 0xFF000000u;
    }
    changed();
}

void BitmapData::copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             BitmapDataChannel sourceChannel, BitmapDataChannel destChannel) {
    if (!pixels_ || !source.pixels_ || !readable_) return;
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
        // Reached by a value that is not a single named channel, such as two flags combined; the
        // copy is then dropped.
        return -1;
    };
    int ss = shiftOf(sourceChannel), ds = shiftOf(destChannel);
    if (ss < 0 || ds < 0) return;
    own();
    // An opaque picture's alpha has to stay 0xFF, so there is nothing to write.
    if (destChannel == BitmapDataChannel::ALPHA && !transparent_) return;
    Rectangle s = sourceRect;
    Point d = destPoint;
    if (!clip(s, d, source.w_, source.h_)) return;
    int sx = int(s.x), sy = int(s.y), cw = int(s.width), ch = int(s.height), dx = int(d.x), dy = int(d.y);
    // The whole source area is saved first, so overlapping areas of one picture don't read
    // channels already changed.
    std::vector<uint32_t> snapshot(size_t(cw) * ch);
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i)
            snapshot[size_t(j) * cw + i] = unpremultiply(source.pixels_[size_t(sy + j) * source.rowWords_ + sx + i]);
    for (int j = 0; j < ch; ++j) {
        for (int i = 0; i < cw; ++i) {
            uint32_t& px = pixels_[size_t(dy + j) * rowWords_ + dx + i];
            // The channel is replaced in unpremultiplied form, because a new alpha means scaling
            // the colours again. Raising the alpha of a pixel stored as 0 gives black, as its
            // colour is gone.
            uint32_t v = unpremultiply(px);
            uint32_t c = (snapshot[size_t(j) * cw + i] >> ss) & 0xFF;
            v = (v & ~(0xFFu << ds)) | (c << ds);
            px = premultiply(v);
        }
    }
    changed();
}

void BitmapData::colorTransform(const Rectangle& r, const ColorTransform& ct) {
    if (!pixels_ || !readable_) return;
    own();
    Rectangle c = r.intersection(rect());
    int x0 = coord(c.x), y0 = coord(c.y), x1 = coord(c.right()), y1 = coord(c.bottom());
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = pixels_ + size_t(y) * rowWords_;
        for (int x = x0; x < x1; ++x) {
            // The transform works on plain colours, so each pixel is unpremultiplied for it and
            // premultiplied again afterwards.
            uint32_t v = ct.transform(unpremultiply(row[x]));
            if (!transparent_) v |= 0xFF000000u;
            row[x] = premultiply(v);
        }
    }
    changed();
}

void BitmapData::applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             const BitmapFilter& filter) {
    if (!pixels_ || !source.pixels_ || !readable_) return;
    Rectangle s = sourceRect;
    Point d = destPoint;
    if (!clip(s, d, source.w_, source.h_)) return;
    int sx = int(s.x), sy = int(s.y), cw = int(s.width), ch = int(s.height), dx = int(d.x), dy = int(d.y);
    std::vector<uint32_t> buf(size_t(cw) * ch);
    for (int j = 0; j < ch; ++j) {
        const uint32_t* from = source.pixels_ + size_t(sy + j) * source.rowWords_ + sx;
        std::copy(from, from + cw, buf.begin() + size_t(j) * cw);
    }
    // The filter gets a tightly packed premultiplied copy, cw words to a row, and sees nothing
    // outside the clipped rectangle. An effect that spreads, such as a blur, is therefore cut at
    // its edges. Source and target may be one picture because writing starts only after this call.
    filter.apply(buf.data(), cw, ch, cw);
    own();
    for (int j = 0; j < ch; ++j) {
        uint32_t* to = pixels_ + size_t(dy + j) * rowWords_ + dx;
        std::copy(buf.begin() + size_t(j) * cw, buf.begin() + size_t(j + 1) * cw, to);
        if (!transparent_)
            for (int i = 0; i < cw; ++i) to[i] |= 0xFF000000u;
    }
    changed();
}

void BitmapData::scroll(int dx, int dy) {
    if (!pixels_ || !readable_) return;
    // A shift of a full width or height or more would leave no source pixel inside, so the picture
    // stays as it is.
    if (dx >= w_ || dx <= -w_ || dy >= h_ || dy <= -h_) return;
    own();
    std::vector<uint32_t> copy(size_t(w_) * h_);
    for (int y = 0; y < h_; ++y)
        std::copy(pixels_ + size_t(y) * rowWords_, pixels_ + size_t(y) * rowWords_ + w_, copy.begin() + size_t(y) * w_);
    for (int y = 0; y < h_; ++y) {
        // Each target pixel looks back to where it came from: with dx = 2, column 5 takes column
        // 3, while columns 0 and 1 have no source and are skipped.
        int sy = y - dy;
        if (sy < 0 || sy >= h_) continue;
        for (int x = 0; x < w_; ++x) {
            int sx = x - dx;
            if (sx < 0 || sx >= w_) continue;
            pixels_[size_t(y) * rowWords_ + x] = copy[size_t(sy) * w_ + sx];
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

// Exactly one of object and bitmap is set by the two draw() overloads. Options left null keep the
// DrawOptions defaults, except the blend mode, which becomes NORMAL.
void BitmapData::drawInternal(const DisplayObject* object, const BitmapData* bitmap, const Matrix* matrix,
                              const ColorTransform* ct, std::optional<BlendMode> blend, const Rectangle* clipRect,
                              bool smoothing) {
    if (!image_ || !readable_) return;
    // Has to come before surface(), or the renderer would draw into pixels that other pictures
    // share.
    own();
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

// A full copy with memory of its own, unlike region(). The version is counted afresh, so it can't
// be compared with the original's.
std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto c = std::make_shared<BitmapData>(w_, h_, transparent_, 0);
    if (pixels_)
        for (int y = 0; y < h_; ++y)
            std::copy(pixels_ + size_t(y) * rowWords_, pixels_ + size_t(y) * rowWords_ + w_,
                      c->pixels_ + size_t(y) * c->rowWords_);
    c->readable_ = readable_;
    c->changed();
    return c;
}

std::vector<uint8_t> BitmapData::encodePNG(const Rectangle* r) const {
    std::vector<uint8_t> out;
    if (!pixels_) return out;
    Rectangle c = (r ? *r : rect()).intersection(rect());
    int x0 = coord(c.x), y0 = coord(c.y), x1 = coord(c.right()), y1 = coord(c.bottom());
    if (x1 <= x0 || y1 <= y0) return out;
    // The whole picture is encoded from its own surface; a smaller rectangle is first copied to a
    // temporary one. Stored premultiplied pixels are copied as they are, since the encoder takes a
    // Cairo surface in both cases.
    if (x0 == 0 && y0 == 0 && x1 == w_ && y1 == h_) return ImageSurface::encodePNG(surface());
    ImageSurface part;
    if (!part.create(x1 - x0, y1 - y0)) return out;
    for (int y = y0; y < y1; ++y)
        std::copy(pixels_ + size_t(y) * rowWords_ + x0, pixels_ + size_t(y) * rowWords_ + x1,
                  part.pixels() + size_t(y - y0) * part.strideWords());
    cairo_surface_mark_dirty(part.get());
    return ImageSurface::encodePNG(part.get());
}

namespace {

// What the file declares checked against what it holds before a decoder allocates for it; false with the reason
// in *error.
bool screenPNG(PngStream& stream, const uint8_t* bytes, size_t size, std::string* error) {
    switch (stream.screen(bytes, size)) {
        case PngStream::Fault::NONE:
            return true;
        case PngStream::Fault::NOT_PNG:
            setError(error, "Not a PNG image");
            return false;
        case PngStream::Fault::SIZE_OUT_OF_RANGE:
            setError(error, "PNG image size out of range");
            return false;
        case PngStream::Fault::CORRUPT:
            break;
    }
    setError(error, "Corrupt or truncated PNG image");
    return false;
}

// The screened stream's picture through Cairo's reader, whatever its form.
std::shared_ptr<BitmapData> decodeThroughCairo(PngStream& stream, std::string* error) {
    const uint32_t iw = stream.width(), ih = stream.height();
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPngStream, &stream);
    // The decoded size must match the screened one, because the loops below use iw and ih to walk
    // Cairo's buffer.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(s) != int(iw) ||
        cairo_image_surface_get_height(s) != int(ih)) {
        cairo_surface_destroy(s);
        setError(error, "Corrupt or truncated PNG image");
        return nullptr;
    }
    cairo_surface_flush(s);
    cairo_format_t fmt = cairo_image_surface_get_format(s);
    auto result = std::make_shared<BitmapData>(int(iw), int(ih), true, 0);
    uint32_t* pixels = result->data();
    // This stride is in 32-bit words, while Cairo's stride below is in bytes.
    const size_t rowWords = size_t(result->stride());
    const uint8_t* src = cairo_image_surface_get_data(s);
    int ss = cairo_image_surface_get_stride(s);
    for (int y = 0; y < int(ih); ++y) {
        uint32_t* to = pixels + size_t(y) * rowWords;
        const uint8_t* row = src + size_t(y) * ss;
        if (fmt == CAIRO_FORMAT_ARGB32) {
            // Cairo's ARGB32 is premultiplied native words, the same form as the picture's, so
            // rows are copied unchanged.
            std::memcpy(to, row, size_t(iw) * 4);
        } else if (fmt == CAIRO_FORMAT_RGB24) {
            const auto* from = reinterpret_cast<const uint32_t*>(row);
            // The top byte of RGB24 is undefined in Cairo, so opaque alpha is set here.
            for (uint32_t x = 0; x < iw; ++x) to[x] = from[x] | 0xFF000000u;
        } else {
            // A8 and the like: only the alpha is known.
            for (uint32_t x = 0; x < iw; ++x) to[x] = uint32_t(row[x]) << 24;
        }
    }
    cairo_surface_destroy(s);
    return result;
}

}  // namespace

std::shared_ptr<BitmapData> BitmapData::decodePNG(const uint8_t* bytes, size_t size, std::string* error) {
    PngStream stream;
    if (!screenPNG(stream, bytes, size, error)) return nullptr;
    {
        // The common forms straight into the picture; the decoder's rows and a declined picture are gone
        // before Cairo's reader allocates its own.
        PngDecoder decoder;
        // If the decoder declines at either step, control falls through to Cairo's reader, which
        // also supplies the error text.
        if (decoder.inflate(stream)) {
            auto result = std::make_shared<BitmapData>(int(stream.width()), int(stream.height()), true, 0);
            if (decoder.decodeInto(result->pixels_, result->rowWords_)) {
                // The constructor counted its change before the pixels were decoded, so they are
                // announced again here.
                result->changed();
                return result;
            }
        }
    }
    auto result = decodeThroughCairo(stream, error);
    if (result) result->changed();
    return result;
}

// Takes the same screening as decodePNG but goes straight to Cairo's reader, without trying
// PngDecoder.
std::shared_ptr<BitmapData> decodePNGThroughCairo(const uint8_t* bytes, size_t size, std::string* error) {
    PngStream stream;
    if (!screenPNG(stream, bytes, size, error)) return nullptr;
    return decodeThroughCairo(stream, error);
}

std::shared_ptr<BitmapData> BitmapData::fromFile(const std::string& path, std::string* error) {
    // Not a stream: one reading a folder throws instead of failing.
    auto bytes = Files::readBytes(path);
    if (!bytes) {
        setError(error, "Cannot open image file");
        return nullptr;
    }
    return decodePNG(*bytes, error);
}

}  // namespace platform
