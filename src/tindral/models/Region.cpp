#include "tindral/models/Region.h"

namespace tindral::models {

void Region::innerUpdate(rt::Float, bool) {}

void Region::addActor(const std::shared_ptr<Actor>&) {}

void Region::removeActor(const std::shared_ptr<Actor>&) {}

}  // namespace tindral::models
