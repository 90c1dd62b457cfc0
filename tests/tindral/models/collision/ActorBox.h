#pragma once

#include "tindral/models/ActorBase.h"

namespace tindral::test {

// An actor as the masks see it: only its box, at (x, y) and w by h.
inline models::ActorBase boxAt(double x, double y, double w, double h) {
    models::ActorBase a;
    a.colX = x;
    a.colY = y;
    a.cacheWidth = w;
    a.cacheHeight = h;
    return a;
}

}  // namespace tindral::test
