/*
 * Paints display objects into Cairo image surfaces: a whole stage into a Frame, or one object or
 * bitmap into a surface the caller gives. Either way Impl::node settles an object's matrix, alpha
 * and blend mode, then sends it straight to the target through drawPlain, or through drawIsolated,
 * which fills a pooled scratch surface, changes its pixels and composites it. drawPlain calls node
 * again for children, so several scratch surfaces can be held at once. When a stage render is
 * split around one framed object, the followers are collected before the tree is walked and drawn
 * after it. The pool and the framing state belong to one Impl and are shared by all these nested
 * calls.
 */
#include "platform/render/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilemap.h"
#include "platform/filters/BitmapFilter.h"
#include "platform/render/PixelOps.h"
#include "platform/text/TextField.h"

namespace platform {

namespace {

// Replaces the context's matrix instead of multiplying into it, so callers pass the complete
// matrix from content to target pixels. A clip already set stays where it was.
inline void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

// Cairo puts a context into a lasting error state when it gets a matrix it cannot invert, and
// later drawing on it does nothing. An object scaled to 0 has determinant 0 and is left out for
// that reason; the isfinite tests catch NaN, which passes the comparison with 0.
bool usable(const Matrix& m) {
    double det = m.determinant();
    return det != 0 && std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// The operator of a blend mode that Cairo has; OVER for the ones drawn another way.
cairo_operator_t cairoOperator(BlendMode b) {
    switch (b) {
        case BlendMode::ADD:
            return CAIRO_OPERATOR_ADD;
        case BlendMode::DARKEN:
            return CAIRO_OPERATOR_DARKEN;
        case BlendMode::DIFFERENCE:
            return CAIRO_OPERATOR_DIFFERENCE;
        case BlendMode::HARDLIGHT:
            return CAIRO_OPERATOR_HARD_LIGHT;
        case BlendMode::LIGHTEN:
            return CAIRO_OPERATOR_LIGHTEN;
        case BlendMode::MULTIPLY:
            return CAIRO_OPERATOR_MULTIPLY;
        case BlendMode::OVERLAY:
            return CAIRO_OPERATOR_OVERLAY;
        case BlendMode::SCREEN:
            return CAIRO_OPERATOR_SCREEN;
        // DEST_IN multiplies what is already drawn by the source's alpha, and so clears it where
        // the source is empty; composite clips it for that reason.
        case BlendMode::ALPHA:
            return CAIRO_OPERATOR_DEST_IN;
        case BlendMode::ERASE:
            return CAIRO_OPERATOR_DEST_OUT;
        // SUBTRACT and INVERT would end here too, but composite handles both before it asks for an
        // operator.
        default:
            return CAIRO_OPERATOR_OVER;
    }
}

// LAYER counts as plain because its finished group goes down with OVER; drawNode tests for it
// separately to force the group.
bool isPlain(BlendMode b) {
    return b == BlendMode::NORMAL || b == BlendMode::LAYER || b == BlendMode::SHADER;
}
// Modes that are exact when one picture is drawn with the operator straight onto the target.
bool isDirectOperator(BlendMode b) {
    // ALPHA, ERASE, SUBTRACT and INVERT are not listed, so even a single bitmap with one of them
    // goes through a scratch surface and composite.
    return b == BlendMode::ADD || b == BlendMode::DARKEN || b == BlendMode::DIFFERENCE || b == BlendMode::HARDLIGHT ||
           b == BlendMode::LIGHTEN || b == BlendMode::MULTIPLY || b == BlendMode::OVERLAY || b == BlendMode::SCREEN;
}

// The transform works on straight colour, so each pixel is unpremultiplied, transformed and
// premultiplied again. The stride counts pixels, not bytes.
void applyColorTransform(uint32_t* px, int w, int h, int stride, const ColorTransform& ct) {
    for (int y = 0; y < h; ++y) {
        uint32_t* row = px + size_t(y) * stride;
        for (int x = 0; x < w; ++x) {
            // An empty pixel stays empty whatever the colour offsets do, since premultiplying by
            // alpha 0 removes them; a positive alpha offset can make it show, so then it is worked
            // out.
            if (row[x] == 0 && ct.alphaOffset <= 0) continue;
            row[x] = BitmapData::premultiply(ct.transform(BitmapData::unpremultiply(row[x])));
        }
    }
}

// Separable blends on premultiplied colour: co = cs(1 - ad) + cd(1 - as) + f, ao = as + ad - as ad.
template <class F>
void blendPixels(uint32_t* dst, int dstStride, const uint32_t* src, int srcStride, int w, int h, uint32_t alpha, F f) {
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst + size_t(y) * dstStride;
        const uint32_t* s = src + size_t(y) * srcStride;
        for (int x = 0; x < w; ++x) {
            uint32_t sp = s[x];
            // Skipping gives the same result as the formula: with as and cs at 0 it leaves cd and
            // ad unchanged, and both functions composite passes return 0.
            if (sp == 0) continue;
            // The group's alpha goes into the source first, so as and cs below already carry it.
            if (alpha < 255) sp = scalePixel(sp, alpha);
            uint32_t dp = d[x];
            int as = int(sp >> 24), ad = int(dp >> 24);
            // Two half-covered pixels, as = ad = 128, give 128 + 128 - 64 = 192.
            uint32_t out = uint32_t(std::min(255, as + ad - int(mulDiv255(uint32_t(as), uint32_t(ad))))) << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                int cs = int((sp >> shift) & 0xFF), cd = int((dp >> shift) & 0xFF);
                int co = int(mulDiv255(uint32_t(cs), uint32_t(255 - ad))) +
                         int(mulDiv255(uint32_t(cd), uint32_t(255 - as))) + f(cs, cd, as, ad);
                // Clamped because a sum past 255 or below 0 would spill bits into the neighbouring
                // channels.
                out |= uint32_t(std::clamp(co, 0, 255)) << shift;
            }
            d[x] = out;
        }
    }
}

// A plain set of handles without a destructor: copying it copies the pointers. The pool entry owns
// both, and they are destroyed in acquire's trimming and in Impl's destructor.
struct Scratch {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int w = 0, h = 0;
    bool inUse = false;
};

}  // namespace

struct Renderer::Impl {
    std::vector<Scratch> pool;
    std::vector<const DisplayObject*> skippedObjects;

    // A render that frames one object: everything drawn after it goes to the frame's overlay instead.
    const DisplayObject* framed = nullptr;
    // Set by node once the framed object has had its turn; from then on node returns at once,
    // which ends the rest of the walk.
    bool framedDone = false;
    // What follows the framed object in drawing order, with the matrix (stage to window pixels) and alpha of
    // its parent; kept between frames.
    struct Follower {
        // A raw pointer, good for the current render; render empties the list at its end.
        const DisplayObject* object;
        Matrix parent;
        double alpha;
    };
    std::vector<Follower> followers;
    // One step on the way from the stage down to the framed object. The matrix and alpha are
    // filled in by collectFollowers after the whole way is known.
    struct Link {
        const DisplayObjectContainer* container;
        const DisplayObject* child;  // the next one down towards the framed object
        Matrix parentMatrix;         // the container's content to window pixels
        double parentAlpha;
    };
    std::vector<Link> path;

    // Where drawing currently goes: the frame, a scratch surface, the overlay or a caller's
    // surface. It owns neither pointer; w and h are the surface's size, to which drawIsolated cuts
    // its groups.
    struct Target {
        cairo_t* cr;
        cairo_surface_t* surface;
        int w, h;
        bool forceSmooth;
    };
    // What replaces the top object's own matrix, colour transform and blend mode in
    // Renderer::draw. Children are drawn with a null Root and keep their own.
    struct Root {
        Matrix matrix;
        ColorTransform ct;
        BlendMode blend;
    };

    ~Impl() {
        for (Scratch& s : pool) {
            cairo_destroy(s.cr);
            cairo_surface_destroy(s.surface);
        }
    }

    // Hands out a cleared surface of exactly this size with an identity matrix and no clip, or
    // null when Cairo cannot make one. The returned pointer holds only until the next acquire,
    // which may move the pool's entries.
    Scratch* acquire(int w, int h) {
        for (Scratch& s : pool) {
            if (!s.inUse && s.w == w && s.h == h) {
                s.inUse = true;
                // A drawing that failed leaves the context unusable; start this one on a fresh context.
                if (cairo_status(s.cr) != CAIRO_STATUS_SUCCESS) {
                    cairo_destroy(s.cr);
                    s.cr = cairo_create(s.surface);
                }
                // Cairo needs a flush before its pixels are touched directly and a mark_dirty
                // afterwards, or it may work with stale contents.
                cairo_surface_flush(s.surface);
                std::memset(cairo_image_surface_get_data(s.surface), 0,
                            size_t(cairo_image_surface_get_stride(s.surface)) * h);
                cairo_surface_mark_dirty(s.surface);
                cairo_identity_matrix(s.cr);
                cairo_reset_clip(s.cr);
                return &s;
            }
        }
        // Keep a few idle surfaces of other sizes; drop the rest.
        size_t idle = 0;
        // Runs only when no surface fitted. Going backwards keeps the indices still to be visited
        // valid after an erase, and spares the eight idle surfaces added last; surfaces in use are
        // not counted.
        for (size_t i = pool.size(); i-- > 0;) {
            if (pool[i].inUse) continue;
            if (++idle > 8) {
                cairo_destroy(pool[i].cr);
                cairo_surface_destroy(pool[i].surface);
                pool.erase(pool.begin() + long(i));
            }
        }
        Scratch s;
        s.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        // On failure Cairo returns an error surface, not null, and that still has to be destroyed.
        if (cairo_surface_status(s.surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s.surface);
            return nullptr;
        }
        s.cr = cairo_create(s.surface);
        s.w = w;
        s.h = h;
        s.inUse = true;
        pool.push_back(s);
        return &pool.back();
    }

    // The pool may move while a scratch is held, so scratches are released by surface.
    void release(cairo_surface_t* surface) {
        // Only the flag changes; the old pixels stay until acquire clears them for the next user.
        for (Scratch& s : pool)
            if (s.surface == surface) s.inUse = false;
    }

    // The matrix is taken by value because snapping changes its translation.
    void paintBitmap(cairo_t* cr, const BitmapData& bd, Matrix m, double alpha, cairo_operator_t op, bool smooth,
                     PixelSnapping snap) {
        cairo_pattern_t* p = bd.pattern();
        if (!p) return;
        bool axisAligned = m.b == 0 && m.c == 0;
        // AUTO snaps only a picture that is neither scaled nor turned: a translation of (10.4,
        // 3.6) becomes (10, 4). A mirrored picture, with a = -1, is not snapped by AUTO.
        if (snap == PixelSnapping::ALWAYS ||
            (snap == PixelSnapping::AUTO && axisAligned && std::abs(m.a - 1) < 1e-3 && std::abs(m.d - 1) < 1e-3)) {
            m.tx = std::round(m.tx);
            m.ty = std::round(m.ty);
        }
        setMatrix(cr, m);
        static const cairo_matrix_t identity = {1, 0, 0, 1, 0, 0};
        // Matrix, filter and extend belong to the pattern, not to the context, so cairo_save does
        // not cover them and values from an earlier use would carry over. All three are set each
        // time.
        cairo_pattern_set_matrix(p, &identity);
        cairo_pattern_set_filter(p, smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        // Outside the picture the source is transparent, so a paint without a rectangle changes
        // nothing beyond the picture's edges.
        cairo_pattern_set_extend(p, CAIRO_EXTEND_NONE);
        cairo_set_source(cr, p);
        if (op != CAIRO_OPERATOR_OVER) cairo_set_operator(cr, op);
        if (alpha >= 1)
            cairo_paint(cr);
        else
            cairo_paint_with_alpha(cr, alpha);
        // acquire does not reset the operator of a reused context, and the next drawing on this
        // one expects OVER, so it is put back here.
        if (op != CAIRO_OPERATOR_OVER) cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }

    void paintTilemap(Target& t, const Tilemap& map, const Matrix& m, double alpha) {
        if (map.numTiles() == 0 || map.mapWidth() == 0 || map.mapHeight() == 0) return;
        cairo_t* cr = t.cr;
        cairo_save(cr);
        setMatrix(cr, m);
        // Set in the map's own coordinates, so the clip turns and scales with the map and cuts off
        // tiles that reach past its edge.
        cairo_rectangle(cr, 0, 0, map.mapWidth(), map.mapHeight());
        cairo_clip(cr);
        cairo_filter_t filter = map.smoothing() || t.forceSmooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST;
        static const cairo_matrix_t identity = {1, 0, 0, 1, 0, 0};
        const Tileset* mapSet = map.tileset().get();
        for (const auto& tile : map.getTiles()) {
            const Tile& tl = *tile;
            if (!tl.visible) continue;
            double a = map.tileAlphaEnabled() ? alpha * tl.alpha : alpha;
            // Written this way round so that a NaN alpha is skipped as well.
            if (!(a > 0)) continue;
            // A tile's own tileset goes before the map's; with neither, the tile is skipped.
            const Tileset* ts = tl.tileset ? tl.tileset.get() : mapSet;
            if (!ts) continue;
            cairo_pattern_t* p = ts->tilePattern(tl.id);
            if (!p) continue;
            Matrix tm = tl.matrix();
            // Tile to map first, then map to target pixels. A tile scaled to 0 is passed over
            // below, so that it cannot spoil the context for the tiles after it.
            tm.concat(m);
            if (!usable(tm)) continue;
            setMatrix(cr, tm);
            cairo_pattern_set_matrix(p, &identity);
            cairo_pattern_set_filter(p, filter);
            cairo_pattern_set_extend(p, CAIRO_EXTEND_NONE);
            cairo_set_source(cr, p);
            if (a >= 1)
                cairo_paint(cr);
            else
                cairo_paint_with_alpha(cr, a);
        }
        cairo_restore(cr);
    }

    // Own content and children, no isolation.
    void drawPlain(Target& t, const DisplayObject& o, const Matrix& m, double alpha, BlendMode blend) {
        cairo_t* cr = t.cr;
        bool clipped = false;
        // The rectangle is in content coordinates, which m already places. The clip stays in force
        // for the children too, until the restore at the end.
        if (const auto& sr = o.scrollRect()) {
            cairo_save(cr);
            setMatrix(cr, m);
            cairo_rectangle(cr, sr->x, sr->y, sr->width, sr->height);
            cairo_clip(cr);
            clipped = true;
        }
        // The blend mode is used for bitmaps alone: drawNode sends a mode that is not plain here
        // only for a bitmap with a direct operator, and drawIsolated passes NORMAL.
        switch (o.kind()) {
            case DisplayObject::Kind::Bitmap: {
                const auto& b = static_cast<const Bitmap&>(o);
                if (b.bitmapData())
                    paintBitmap(cr, *b.bitmapData(), m, alpha,
                                isPlain(blend) ? CAIRO_OPERATOR_OVER : cairoOperator(blend),
                                b.smoothing() || t.forceSmooth, b.pixelSnapping());
                break;
            }
            case DisplayObject::Kind::Shape:
                setMatrix(cr, m);
                static_cast<const Shape&>(o).graphics()->render(cr, alpha, t.forceSmooth);
                break;
            case DisplayObject::Kind::Sprite:
                setMatrix(cr, m);
                static_cast<const Sprite&>(o).graphics()->render(cr, alpha, t.forceSmooth);
                break;
            case DisplayObject::Kind::Tilemap:
                paintTilemap(t, static_cast<const Tilemap&>(o), m, alpha);
                break;
            case DisplayObject::Kind::TextField:
                setMatrix(cr, m);
                static_cast<const TextField&>(o).render(cr, alpha);
                break;
            default:
                break;
        }
        // Children come after the object's own content and so lie on top of it. They receive this
        // object's alpha and multiply their own into it.
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
            // By index: a child list does not change while it is drawn, but stay safe if it did.
            for (int i = 0; i < c->numChildren(); ++i) node(t, *c->getChildren()[size_t(i)], m, alpha, nullptr);
        }
        if (clipped) cairo_restore(cr);
    }

    // With a framed object set, containers on the way to it draw their own content and earlier
    // children as usual, and each node reached after it is dropped.
    void node(Target& t, const DisplayObject& o, const Matrix& parent, double parentAlpha, const Root* root) {
        if (framed) {
            if (framedDone) return;
            drawNode(t, o, parent, parentAlpha, root);
            // Marked even if drawNode drew nothing, for instance because the object is hidden, so
            // what follows is still kept out of the frame.
            if (&o == framed) framedDone = true;
            return;
        }
        drawNode(t, o, parent, parentAlpha, root);
    }

    void drawNode(Target& t, const DisplayObject& o, const Matrix& parent, double parentAlpha, const Root* root) {
        // Tested before visibility, so a hidden object is listed as well. Its children are not
        // walked.
        if (!o.renderedByCairo()) {
            skippedObjects.push_back(&o);
            return;
        }
        // The top object of a draw is drawn even when it is not visible.
        if (!root && !o.visible()) return;
        const ColorTransform& ct = root ? root->ct : o.transform().colorTransform();
        BlendMode blend = root ? root->blend : o.blendMode();
        double alpha = root ? 1.0 : parentAlpha * o.alpha();
        Matrix m;
        if (root) {
            m = root->matrix;
            // Puts the scroll rectangle's corner at the origin: with a rectangle at (10, 20),
            // content point (10, 20) lands where the given matrix sends (0, 0).
            if (o.scrollRect()) m = Matrix::multiply(Matrix(1, 0, 0, 1, -o.scrollRect()->x, -o.scrollRect()->y), m);
        } else {
            m = Matrix::multiply(o.contentMatrix(), parent);
        }
        // Leaves out the children as well, since their matrices would be built on this one.
        if (!usable(m)) return;
        bool alphaOnly = ct.isAlphaOnly();
        // An alpha multiplier is folded into the alpha, which spares a scratch surface: 0.5 on an
        // object of alpha 0.5 gives 0.25.
        if (alphaOnly) alpha *= std::clamp(ct.alphaMultiplier, 0.0, 1.0);
        if (alphaOnly && !(alpha > 0)) return;
        // A bitmap is a single paint, so its operator can go straight onto the target. Overlapping
        // fills or children would blend with each other first, and so need a group.
        bool leafBitmap = o.kind() == DisplayObject::Kind::Bitmap;
        // LAYER asks for a group of its own: children blend with each other inside it, and "alpha"/"erase"
        // children cut into it rather than into what lies below.
        bool isolate = !o.filters().empty() || !alphaOnly || blend == BlendMode::LAYER ||
                       (!isPlain(blend) && !(leafBitmap && isDirectOperator(blend)));

        if (!isolate) {
            drawPlain(t, o, m, alpha, blend);
            return;
        }
        // The transform is passed only if it does more than alpha; otherwise its multiplier is
        // already in alpha and would count twice.
        drawIsolated(t, o, m, alphaOnly ? alpha : std::clamp(alpha, 0.0, 1.0), blend, alphaOnly ? nullptr : &ct);
    }

    void drawIsolated(Target& t, const DisplayObject& o, const Matrix& m, double alpha, BlendMode blend,
                      const ColorTransform* ct) {
        Rectangle b;
        bool any = false;
        // Content is clipped to the scroll rectangle, so that rectangle bounds it and the children
        // need not be measured.
        if (const auto& sr = o.scrollRect()) {
            b = m.transformRect(*sr);
            any = true;
        } else {
            o.collectBounds(m, b, any);
        }
        if (!any) return;
        // Each filter gets the rectangle the one before it produced, in the same order as they are
        // applied below.
        for (const auto& f : o.filters())
            if (f) b = f->outputRect(b);
        // Rounded outwards to whole pixels and cut to the target: a span from -3.5 to 6.5 becomes
        // 0 to 7. composite relies on this area lying inside the target.
        double x0 = std::max(0.0, std::floor(b.x)), y0 = std::max(0.0, std::floor(b.y));
        double x1 = std::min(double(t.w), std::ceil(b.right())), y1 = std::min(double(t.h), std::ceil(b.bottom()));
        if (!(x1 > x0) || !(y1 > y0)) return;
        int gx = int(x0), gy = int(y0), gw = int(x1 - x0), gh = int(y1 - y0);
        Scratch* s = acquire(gw, gh);
        if (!s) return;
        // The surface and context are copied out now, because a nested group inside drawPlain may
        // call acquire and move the pool, leaving s dangling.
        cairo_surface_t* gs = s->surface;
        Target g{s->cr, gs, gw, gh, t.forceSmooth};
        Matrix gm = m;
        // Moves target pixel (gx, gy) to the scratch surface's (0, 0).
        gm.translate(-gx, -gy);
        // Drawn at full alpha and NORMAL, since the group's alpha and blend mode are applied once
        // to the finished whole in composite.
        drawPlain(g, o, gm, 1.0, BlendMode::NORMAL);
        cairo_surface_flush(gs);
        auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(gs));
        int stride = cairo_image_surface_get_stride(gs) / 4;
        for (const auto& f : o.filters())
            if (f) f->apply(px, gw, gh, stride);
        // Comes after the filters, so it recolours what they added too.
        if (ct) applyColorTransform(px, gw, gh, stride, *ct);
        cairo_surface_mark_dirty(gs);
        composite(t, gs, gx, gy, gw, gh, alpha, blend);
        release(gs);
    }

    void composite(Target& t, cairo_surface_t* g, int gx, int gy, int gw, int gh, double alpha, BlendMode blend) {
        if (blend == BlendMode::SUBTRACT || blend == BlendMode::INVERT) {
            // Blended on a copy of the area below, which then replaces that area through Cairo, so the clip in
            // force (scroll rectangles, a draw's clip rectangle) holds as it does for every other mode.
            Scratch* r = acquire(gw, gh);
            if (!r) return;
            cairo_surface_flush(t.surface);
            const auto* below = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(t.surface));
            int bs = cairo_image_surface_get_stride(t.surface) / 4;
            auto* d = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(r->surface));
            int ds = cairo_image_surface_get_stride(r->surface) / 4;
            // Copies rows without a bounds check: the area must lie within the target, as
            // drawIsolated's cutting ensures.
            for (int y = 0; y < gh; ++y)
                std::memcpy(d + size_t(y) * ds, below + size_t(gy + y) * bs + gx, size_t(gw) * 4);
            auto* src = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(g));
            int ss = cairo_image_surface_get_stride(g) / 4;
            // An alpha of 0.5 becomes 128, from 127.5 rounded.
            uint32_t a = uint32_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
            if (blend == BlendMode::SUBTRACT) {
                // With both pixels opaque this is below minus source, not less than 0: 200 and 50
                // give 150.
                blendPixels(d, ds, src, ss, gw, gh, a, [](int cs, int cd, int as, int ad) {
                    return std::max(
                        0, int(mulDiv255(uint32_t(as), uint32_t(cd))) - int(mulDiv255(uint32_t(ad), uint32_t(cs))));
                });
            } else {
                // The source's colour plays no part in this term, only its alpha: under an opaque
                // source, an opaque 200 becomes 55. Premultiplied colour is at most its alpha, so
                // ad - cd does not go negative.
                blendPixels(d, ds, src, ss, gw, gh, a, [](int, int cd, int as, int ad) {
                    return int(mulDiv255(uint32_t(as), uint32_t(ad - cd)));
                });
            }
            cairo_surface_mark_dirty(r->surface);
            cairo_t* cr = t.cr;
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_rectangle(cr, gx, gy, gw, gh);
            // Narrows the clip already in force. Without it the SOURCE paint would also clear the
            // target around the group.
            cairo_clip(cr);
            cairo_set_source_surface(cr, r->surface, gx, gy);
            // The copy already contains what lies below, so it must replace the area; OVER would
            // count the pixels below a second time where they are translucent.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_restore(cr);
            release(r->surface);
            return;
        }
        cairo_t* cr = t.cr;
        cairo_save(cr);
        // The group is already in target pixels, so no matrix may be applied again.
        cairo_identity_matrix(cr);
        cairo_operator_t op = isPlain(blend) ? CAIRO_OPERATOR_OVER : cairoOperator(blend);
        if (op == CAIRO_OPERATOR_DEST_IN || op == CAIRO_OPERATOR_DEST_OUT) {
            // Unbounded operators: keep them to the object's own area.
            cairo_rectangle(cr, gx, gy, gw, gh);
            cairo_clip(cr);
        }
        cairo_set_source_surface(cr, g, gx, gy);
        cairo_set_operator(cr, op);
        if (alpha >= 1)
            cairo_paint(cr);
        else
            cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }

    // Finds what follows `content` on the stage in drawing order: the later children of each container on the
    // way down to it, deepest first, then the stage's. False when the split cannot be exact: the object is not
    // on this stage, or a container on the way groups its children (a scroll rectangle, filters, a colour
    // transform, a blend mode of its own) or hides them.
    bool collectFollowers(const Stage& stage, const DisplayObject& content, const Matrix& window) {
        followers.clear();
        path.clear();
        // Makes sure the climb below ends at this stage.
        if (content.stage() != &stage) return false;
        for (const DisplayObject* o = &content; o != &stage;) {
            const DisplayObjectContainer* p = o->parent();
            if (!p) return false;
            path.push_back({p, o, Matrix(), 1.0});
            o = p;
        }
        // path runs from the framed object's parent up to the stage; walk it down to work out the matrices.
        Matrix m = window;
        double alpha = 1;
        // From the stage downwards, as each container's matrix and alpha build on its parent's:
        // two containers at 0.5 leave 0.25 for the children of the inner one.
        for (size_t i = path.size(); i-- > 0;) {
            const DisplayObjectContainer& c = *path[i].container;
            if (&c != &stage) {
                const ColorTransform& ct = c.transform().colorTransform();
                if (!c.visible() || !c.renderedByCairo() || c.scrollRect() || !c.filters().empty() ||
                    !ct.isAlphaOnly() || !(c.blendMode() == BlendMode::NORMAL || c.blendMode() == BlendMode::SHADER))
                    return false;
                m = Matrix::multiply(c.contentMatrix(), m);
                if (!usable(m)) return false;
                alpha *= c.alpha() * std::clamp(ct.alphaMultiplier, 0.0, 1.0);
            }
            path[i].parentMatrix = m;
            path[i].parentAlpha = alpha;
        }
        // Starts at the framed object's own parent, whose later children are drawn before those of
        // the containers further up.
        for (const Link& link : path) {
            const auto& children = link.container->getChildren();
            bool after = false;
            for (const auto& child : children) {
                // The flag turns on at the child that leads to the framed object, so that child
                // itself is not collected.
                if (after)
                    followers.push_back({child.get(), link.parentMatrix, link.parentAlpha});
                else
                    after = child.get() == link.child;
            }
        }
        return true;
    }

    // Draws the followers at window pixels into the frame's overlay, cut to the window.
    void drawFollowers(Frame& frame, int windowWidth, int windowHeight) {
        double left = 0, top = 0, right = 0, bottom = 0;
        bool any = false;
        // A first pass that only measures: the union of the followers' bounds decides how large an
        // overlay is asked for. Nothing is drawn yet.
        for (const Follower& f : followers) {
            const DisplayObject& o = *f.object;
            if (!o.visible() || !o.renderedByCairo()) continue;
            Matrix m = Matrix::multiply(o.contentMatrix(), f.parent);
            if (!usable(m)) continue;
            Rectangle r;
            bool some = false;
            if (const auto& sr = o.scrollRect()) {
                r = m.transformRect(*sr);
                some = true;
            } else {
                o.collectBounds(m, r, some);
            }
            if (!some) continue;
            for (const auto& filter : o.filters())
                if (filter) r = filter->outputRect(r);
            // The first follower sets the box instead of joining it, so the starting zeros do not
            // stretch it to the window's corner.
            left = any ? std::min(left, r.x) : r.x;
            top = any ? std::min(top, r.y) : r.y;
            right = any ? std::max(right, r.right()) : r.right();
            bottom = any ? std::max(bottom, r.bottom()) : r.bottom();
            any = true;
        }
        double x0 = std::max(0.0, std::floor(left)), y0 = std::max(0.0, std::floor(top));
        double x1 = std::min(double(windowWidth), std::ceil(right));
        double y1 = std::min(double(windowHeight), std::ceil(bottom));
        if (!any || !(x1 > x0) || !(y1 > y0)) {
            // Nothing shows; the skipped list still names what another path draws.
            for (const Follower& f : followers)
                if (!f.object->renderedByCairo()) skippedObjects.push_back(f.object);
            return;
        }
        int gx = int(x0), gy = int(y0), gw = int(x1 - x0), gh = int(y1 - y0);
        cairo_t* cr = frame.beginOverlay(gx, gy, gw, gh);
        if (!cr) return;
        cairo_surface_t* surface = cairo_get_target(cr);
        Target t{cr, surface, gw, gh, false};
        // From window pixels to overlay pixels: with gx = 100, window x = 120 becomes 20.
        const Matrix shift(1, 0, 0, 1, -gx, -gy);
        for (const Follower& f : followers) node(t, *f.object, Matrix::multiply(f.parent, shift), f.alpha, nullptr);
        cairo_surface_flush(surface);
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares it.
Renderer::~Renderer() = default;

Renderer& Renderer::shared() {
    static Renderer r;
    return r;
}

// Refers to the live list, which the next render clears; a caller that needs it longer has to copy
// it.
const std::vector<const DisplayObject*>& Renderer::skipped() const {
    return impl_->skippedObjects;
}

void Renderer::render(Stage& stage, Frame& frame) {
    impl_->skippedObjects.clear();
    // Done on each render, so an overlay from an earlier split does not stay when this one has
    // none.
    frame.clearOverlay();
    const auto& layout = stage.frameLayout();
    if (layout)
        frame.resize(layout->width, layout->height);
    else
        frame.resize(stage.windowWidth(), stage.windowHeight());
    cairo_t* cr = frame.context();
    if (!cr) return;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    UnitRgb c = unitRgb(stage.color().value_or(0));
    // SOURCE overwrites the previous frame's pixels instead of blending with them; the drawing
    // after it expects OVER again.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Matrix root;
    // Scales stage units to window pixels: a stage 800 wide in a window 1600 wide gets a factor of
    // 2. A stage size of 0 keeps the identity, which avoids dividing by it.
    if (stage.stageWidth() != stage.windowWidth() || stage.stageHeight() != stage.windowHeight()) {
        if (stage.stageWidth() > 0 && stage.stageHeight() > 0)
            root = Matrix(double(stage.windowWidth()) / stage.stageWidth(), 0, 0,
                          double(stage.windowHeight()) / stage.stageHeight(), 0, 0);
    }
    // Kept before the layout is added to root, because the followers are drawn at window pixels
    // and not at the frame's.
    const Matrix window = root;
    // A frame that is the window pixel for pixel holds everything, as without a layout; otherwise the framed
    // object alone goes into the frame and what follows it into the overlay at window pixels.
    std::shared_ptr<const DisplayObject> content = layout ? layout->content.lock() : nullptr;
    bool split = false;
    if (content) {
        bool whole = layout->scaleX == 1 && layout->scaleY == 1 && layout->x == 0 && layout->y == 0 &&
                     window == Matrix() && layout->width >= stage.windowWidth() &&
                     layout->height >= stage.windowHeight();
        // When the followers cannot be collected, split stays false and the whole stage is drawn
        // into the frame.
        split = !whole && impl_->collectFollowers(stage, *content, window);
    }
    // From window pixels to frame pixels, (x - layout x) / scale: with x = 10 and a scale of 2,
    // window pixel 110 falls on frame pixel 50.
    if (layout)
        root.concat(Matrix(1 / layout->scaleX, 0, 0, 1 / layout->scaleY, -layout->x / layout->scaleX,
                           -layout->y / layout->scaleY));
    Impl::Target t{cr, frame.surface(), frame.width(), frame.height(), false};
    if (split) {
        // The shared pointer locked above keeps the object alive for the whole render.
        impl_->framed = content.get();
        impl_->framedDone = false;
    }
    for (int i = 0; i < stage.numChildren(); ++i) impl_->node(t, *stage.getChildren()[size_t(i)], root, 1.0, nullptr);
    // Has to be cleared before drawFollowers, which also goes through node: with framed still set
    // and framedDone true, each follower would be dropped.
    impl_->framed = nullptr;
    cairo_restore(cr);
    cairo_surface_flush(frame.surface());
    if (split) impl_->drawFollowers(frame, stage.windowWidth(), stage.windowHeight());
    impl_->followers.clear();
}

void Renderer::draw(cairo_surface_t* target, const DisplayObject& object, const DrawOptions& o) {
    if (!target) return;
    cairo_t* cr = cairo_create(target);
    // Set while the new context still has its identity matrix, so the rectangle is taken in target
    // pixels.
    if (o.clip) {
        cairo_rectangle(cr, o.clip->x, o.clip->y, o.clip->width, o.clip->height);
        cairo_clip(cr);
    }
    Impl::Target t{cr, target, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target),
                   o.smoothing};
    Impl::Root root{o.matrix, o.colorTransform.value_or(ColorTransform()), o.blendMode};
    impl_->node(t, object, Matrix(), 1.0, &root);
    cairo_destroy(cr);
    // Lets the caller read the surface's pixels directly afterwards.
    cairo_surface_flush(target);
}

void Renderer::draw(cairo_surface_t* target, const BitmapData& bitmap, const DrawOptions& o) {
    // A non-owning handle: the bitmap outlives this call.
    std::shared_ptr<BitmapData> handle(std::shared_ptr<BitmapData>(), const_cast<BitmapData*>(&bitmap));
    // Wrapping the pixels in a temporary Bitmap lets them take the same path as any object, blend
    // modes and colour transform included. NEVER keeps a fractional translation as the caller gave
    // it.
    Bitmap view(handle, PixelSnapping::NEVER, o.smoothing);
    draw(target, view, o);
}

}  // namespace platform
