#include "support/EngineFixture.h"

#include "tindral/ResetStatics.h"

namespace tindral::test {

void resetEngineState() {
    kit::GameKit::uninstall();
    resetAllStatics();
}

}  // namespace tindral::test
