/*
 * Fills in the record of a placed actor and resolves its actor type from the numeric actorID once,
 * at construction, so the game data has to be loaded beforehand.
 */
#include "tindral/models/scene/ActorInstance.h"

#include "tindral/Data.h"
#include "tindral/utils/LazyIntMap.h"

namespace tindral::models::scene {

ActorInstance::ActorInstance(rt::Int elementID, rt::Int x, rt::Int y, rt::Float scaleX, rt::Float scaleY,
                             rt::Int layerID, rt::Int orderInLayer, rt::Int angle, rt::Int groupID, rt::Int actorID,
                             std::shared_ptr<BehaviorValues> behaviorValues, bool isCustomized)
    : elementID(elementID),
      x(x),
      y(y),
      scaleX(scaleX),
      scaleY(scaleY),
      layerID(layerID),
      orderInLayer(orderInLayer),
      angle(angle),
      groupID(groupID),
      actorID(actorID),
      isCustomized(isCustomized),
      behaviorValues(std::move(behaviorValues)) {
    // Without game data or its resource table the lookup is skipped and actorType stays null.
    auto data = Data::get();
    if (data && data->resources) actorType = data->resources->get(actorID).as<actor::ActorType>();
}

}  // namespace tindral::models::scene
