/*
 * Keeps one shared stack of contact records: recycle pushes a record, and getCollisionInfo pops
 * the latest or makes a new one when the stack is empty. Neither clears a record, so a reused one
 * holds its old values until reset is called.
 */
#include "tindral/models/collision/CollisionInfo.h"

#include "runtime/ClassBuilder.h"
#include "tindral/models/collision/Mask.h"

namespace tindral::models::collision {

std::vector<std::shared_ptr<CollisionInfo>> CollisionInfo::infoArray;

std::shared_ptr<CollisionInfo> CollisionInfo::getCollisionInfo() {
    if (infoArray.empty()) return std::make_shared<CollisionInfo>();
    auto info = std::move(infoArray.back());
    infoArray.pop_back();
    return info;
}

void CollisionInfo::recycle(const std::shared_ptr<CollisionInfo>& info) {
    // A record has to be recycled once per use: pushed twice, it would go to two callers.
    if (info) infoArray.push_back(info);
}

void CollisionInfo::reset() {
    max = min = 0;
    maskA = maskB = nullptr;
    solidCollision = true;
}

}  // namespace tindral::models::collision

RT_CLASS_BEGIN(tindral::models::collision::CollisionInfo)
    RT_FIELD(max);
    RT_FIELD(min);
    RT_FIELD(maskA);
    RT_FIELD(maskB);
    RT_FIELD(solidCollision);
    RT_METHOD(reset);
    RT_STATIC_METHOD(getCollisionInfo);
    RT_STATIC_METHOD(recycle);
    RT_STATIC_METHOD(resetStatics);
RT_CLASS_END()
