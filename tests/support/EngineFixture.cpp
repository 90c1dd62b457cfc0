#include "support/EngineFixture.h"

#include "platform/system/Random.h"
#include "tindral/ResetStatics.h"

namespace tindral::test {

void resetEngineState() {
    kit::GameKit::uninstall();
    resetEngineStatics();
}

void resetEngineStatics() {
    resetAllStatics();
    // Every case draws the same numbers whatever ran before it: a case that needs particular draws scripts them.
    platform::Random::setSource({});
    platform::Random::seed(RANDOM_SEED);
}

}  // namespace tindral::test
