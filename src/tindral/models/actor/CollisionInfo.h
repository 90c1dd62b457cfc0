#pragma once

#include <memory>
#include <vector>

#include "runtime/Object.h"

namespace tindral::models::actor {

// What one side of a contact touched.
class CollisionInfo : public rt::Object {
public:
    static std::vector<std::shared_ptr<CollisionInfo>> infoArray;
    static void resetStatics() { infoArray.clear(); }
};

}  // namespace tindral::models::actor
