#pragma once

namespace tindral {

// Calls resetStatics of every class in tindral/ResetOrder.def, in that order: the static part of the full reload.
void resetAllStatics();

}  // namespace tindral
