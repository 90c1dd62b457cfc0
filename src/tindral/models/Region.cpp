#include "tindral/models/Region.h"

namespace tindral::models {

void Region::innerUpdate(rt::Float, bool) {}

}  // namespace tindral::models
