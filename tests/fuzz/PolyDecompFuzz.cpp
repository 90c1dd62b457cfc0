// Decomposes any outline: the bytes are read as up to MAX_POINTS points of small whole coordinates (so repeats,
// collinear runs and self-touching outlines are common) or, with the first byte odd, of raw doubles (NaN, infinities,
// huge values). Decomposition must end, every piece must fit Box2D's vertex limit, and making shapes of the pieces
// must not reach Box2D with a polygon it rejects (it aborts on those).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/Trace.h"
#include "tindral/utils/PolyDecompBayazit.h"

using tindral::utils::PolyDecompBayazit;

// The cutter's work grows with the points times the cuts it may make (four a point), so every extra point costs
// more than the last; 32 points reach every way of cutting and keep an input near a millisecond.
constexpr std::size_t MAX_POINTS = 32;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    rt::setTraceEnabled(false);
    const bool raw = (data[0] & 1) != 0;
    ++data;
    --size;
    std::vector<PolyDecompBayazit::Point> points;
    const std::size_t stride = raw ? 2 * sizeof(double) : 2;
    for (std::size_t k = 0; k + stride <= size && points.size() < MAX_POINTS; k += stride) {
        if (raw) {
            double x, y;
            std::memcpy(&x, data + k, sizeof x);
            std::memcpy(&y, data + k + sizeof x, sizeof y);
            points.emplace_back(x, y);
        } else {
            points.emplace_back(static_cast<std::int8_t>(data[k]) % 16, static_cast<std::int8_t>(data[k + 1]) % 16);
        }
    }
    const auto pieces = PolyDecompBayazit::convexPieces(points);
    for (const auto& piece : pieces) {
        if (piece.size() > PolyDecompBayazit::MAX_POLYGON_VERTICES) std::abort();
    }
    // Box2D's asserts are on: a polygon it cannot take would abort here.
    PolyDecompBayazit::polygonShapes(pieces, 0.1);
    return 0;
}
