#pragma once

#include "tindral/models/Actor.h"

namespace tindral::models {

// An actor made of static solid shapes.
class Terrain : public Actor {};

}  // namespace tindral::models
