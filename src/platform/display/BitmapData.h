#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/render/ImageSurface.h"
#include "runtime/Object.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace platform {

class BitmapFilter;
class DisplayObject;

enum class BitmapDataChannel : uint32_t { RED = 1, GREEN = 2, BLUE = 4, ALPHA = 8 };

// A CPU picture of 32-bit pixels. At the interface every colour is unpremultiplied 0xAARRGGBB; inside, the
// pixels live premultiplied in a Cairo image surface (the form the renderer draws from), so a colour whose
// alpha is low comes back from getPixel32 with the precision that alpha leaves (exact when opaque).
// An opaque (non-transparent) picture keeps alpha 0xFF in every pixel.
//
// Sizes: a width or height of 0 or less gives an empty picture (0 by 0; every operation does nothing, reads
// give 0). A side above MAX_SIZE or more than MAX_PIXELS pixels throws rt::TextError("Invalid BitmapData.").
// After dispose() the picture is empty. Coordinates outside the picture are ignored by writes and read as 0.
class BitmapData : public rt::Object {
public:
    static constexpr int MAX_SIZE = 16384;
    static constexpr int64_t MAX_PIXELS = 1LL << 25;

    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    ~BitmapData() override;
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(w_), double(h_)}; }
    // False after makeUnreadable: pixel reads give 0 and pixel writes do nothing, drawing still works.
    bool readable() const { return readable_; }
    void makeUnreadable() { readable_ = false; }

    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    uint32_t getPixel32(int x, int y) const;
    // Keeps the pixel's alpha.
    void setPixel(int x, int y, uint32_t rgb);
    void setPixel32(int x, int y, uint32_t argb);
    // The rectangle's pixels as bytes A, R, G, B per pixel, rows from the top (clipped to the picture).
    std::vector<uint8_t> getPixels(const Rectangle& r) const;
    // Writes bytes in getPixels' order into the rectangle; stops when the bytes run out.
    void setPixels(const Rectangle& r, const std::vector<uint8_t>& argbBytes);

    void fillRect(const Rectangle& r, uint32_t argb);
    // Copies the source rectangle to destPoint. With mergeAlpha the source is blended over the destination,
    // otherwise its pixels replace the destination's. With alphaBitmap, the source's alpha is multiplied by the
    // alpha of alphaBitmap's pixel at alphaPoint + (offset inside the rectangle).
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    const BitmapData* alphaBitmap = nullptr, const Point* alphaPoint = nullptr,
                    bool mergeAlpha = false);
    // Copies one channel of the source into one channel of this picture.
    void copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                     BitmapDataChannel sourceChannel, BitmapDataChannel destChannel);
    void colorTransform(const Rectangle& r, const ColorTransform& ct);
    // Runs the filter over the source rectangle and writes the result at destPoint. Source and destination may
    // be the same picture.
    void applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                     const BitmapFilter& filter);
    // Moves the picture by (dx, dy); the uncovered pixels keep their values.
    void scroll(int dx, int dy);
    // Draws a display object (its subtree, without its own transform: `matrix` places it) or a picture over
    // this one with the renderer. smoothing asks for bilinear sampling of every picture drawn.
    void draw(const DisplayObject& source, const Matrix* matrix = nullptr,
              const ColorTransform* colorTransform = nullptr, std::optional<BlendMode> blendMode = std::nullopt,
              const Rectangle* clipRect = nullptr, bool smoothing = false);
    void draw(const BitmapData& source, const Matrix* matrix = nullptr, const ColorTransform* colorTransform = nullptr,
              std::optional<BlendMode> blendMode = std::nullopt, const Rectangle* clipRect = nullptr,
              bool smoothing = false);
    std::shared_ptr<BitmapData> clone() const;
    // The picture of the rectangle (x, y, width, height) of source, sharing source's pixels until either of them
    // changes (then the one that changes takes pixels of its own first): frames cut out of a sheet without a copy.
    // Null when the rectangle does not lie whole inside source.
    static std::shared_ptr<BitmapData> region(const BitmapData& source, int x, int y, int width, int height);
    void dispose();
    void lock() {}
    void unlock() {}

    // PNG of the rectangle (whole picture by default); an empty picture gives no bytes.
    std::vector<uint8_t> encodePNG(const Rectangle* r = nullptr) const;
    // Null with a reason in *error for bytes that are not a whole, valid PNG or whose size is out of range.
    static std::shared_ptr<BitmapData> decodePNG(const uint8_t* bytes, size_t size, std::string* error = nullptr);
    static std::shared_ptr<BitmapData> decodePNG(const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
        return decodePNG(bytes.data(), bytes.size(), error);
    }
    static std::shared_ptr<BitmapData> fromFile(const std::string& path, std::string* error = nullptr);

    // --- For the renderer and fast paths. The surface is null for an empty picture. --------------------
    // Premultiplied pixels, native-endian 0xAARRGGBB words; call markDirty() after writing them directly.
    uint32_t* data() {
        own();
        return pixels_;
    }
    const uint32_t* data() const { return pixels_; }
    int stride() const { return rowWords_; }  // in 32-bit words
    void markDirty() { dirty_ = true; }
    // Ready for Cairo to read or draw on (pending direct writes announced).
    cairo_surface_t* surface() const;
    // One pattern per picture, reused by every drawing of it; its matrix, filter and extend are set by the user.
    cairo_pattern_t* pattern() const;
    // Call after Cairo drew into surface().
    void cairoDrawn() const;
    // Grows with every change, so caches of derived pictures know when to rebuild.
    uint64_t version() const { return changeCount_; }

    static uint32_t premultiply(uint32_t argb);
    static uint32_t unpremultiply(uint32_t premultipliedArgb);

private:
    void allocate(int width, int height);
    // Gives this picture pixels of its own, before it changes them, while it shares them with another picture.
    void own();
    void changed() {
        dirty_ = true;
        ++changeCount_;
    }
    bool clip(Rectangle& src, Point& dst, int srcW, int srcH) const;
    void drawInternal(const DisplayObject* object, const BitmapData* bitmap, const Matrix* matrix,
                      const ColorTransform* ct, std::optional<BlendMode> blend, const Rectangle* clipRect,
                      bool smoothing);

    int w_ = 0, h_ = 0;
    bool transparent_ = true;
    bool readable_ = true;
    // The pixel memory, shared by pictures cut out of one another (region) until one of them changes.
    std::shared_ptr<ImageSurface> image_;
    // This picture's own surface over its part of image_ when it is a region; null when it is image_ whole.
    cairo_surface_t* regionSurface_ = nullptr;
    mutable cairo_pattern_t* pattern_ = nullptr;
    uint32_t* pixels_ = nullptr;  // image_'s, rowWords_ apart
    int rowWords_ = 0;
    mutable bool dirty_ = false;
    mutable uint64_t changeCount_ = 0;
};

}  // namespace platform
