/*
 * Defines the shared static list that CollisionInfo::resetStatics empties.
 */
#include "tindral/models/actor/CollisionInfo.h"

namespace tindral::models::actor {

std::vector<std::shared_ptr<CollisionInfo>> CollisionInfo::infoArray;

}  // namespace tindral::models::actor
