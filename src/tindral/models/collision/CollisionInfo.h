#pragma once

#include <memory>
#include <vector>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::models::collision {

class Mask;

// A pooled record of one simple-collision contact between two masks, for scripts (the engine does not use it).
class CollisionInfo : public rt::Object {
public:
    RT_CLASS()

    static std::vector<std::shared_ptr<CollisionInfo>> infoArray;

    // The last recycled record as it was recycled, or a new one.
    static std::shared_ptr<CollisionInfo> getCollisionInfo();
    static void recycle(const std::shared_ptr<CollisionInfo>& info);
    static void resetStatics() { infoArray.clear(); }

    void reset();

    rt::Float max = 0;
    rt::Float min = 0;
    std::shared_ptr<Mask> maskA;
    std::shared_ptr<Mask> maskB;
    bool solidCollision = true;
};

}  // namespace tindral::models::collision
