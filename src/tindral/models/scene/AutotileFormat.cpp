/*
 * Reduces a table of 256 corner layouts to its distinct variants, giving one map from flags to
 * variant number and one from variant number to corners.
 */
#include "tindral/models/scene/AutotileFormat.h"

#include "runtime/ClassBuilder.h"

#include <unordered_map>

namespace tindral::models::scene {

AutotileFormat::AutotileFormat(std::string name, rt::Int id, rt::Int tilesAcross, rt::Int tilesDown,
                               const std::shared_ptr<CornersArray>& corners)
    : name(std::move(name)), id(id), tilesAcross(tilesAcross), tilesDown(tilesDown) {
    // Variants are numbered in the order their corner object first appears; a missing entry is a variant too.
    std::unordered_map<const Corners*, rt::Int> numbers;
    for (rt::Int i = 0; i < 256; ++i) {
        auto c = corners ? corners->get(i) : nullptr;
        // The size is read before the insertion, so it is the next free number: objects A, B, A
        // get 0, 1, 0.
        auto [it, added] = numbers.try_emplace(c.get(), static_cast<rt::Int>(numbers.size()));
        animIndex->set(i, it->second);
        if (added) animCorners->set(it->second, c);
    }
    // 255 has all eight neighbour flags set, the case of a tile with no like neighbours.
    defaultAnimationIndex = animIndex->get(255);
    autotileArrayLength = static_cast<rt::Int>(numbers.size());
}

}  // namespace tindral::models::scene

RT_CLASS_BEGIN(tindral::models::scene::AutotileFormat)
    RT_FIELD(autotileArrayLength);
    RT_FIELD(defaultAnimationIndex);
    RT_FIELD(name);
    RT_FIELD(id);
    RT_FIELD(tilesAcross);
    RT_FIELD(tilesDown);
    RT_FIELD(animIndex);
    RT_FIELD(animCorners);
RT_CLASS_END()
