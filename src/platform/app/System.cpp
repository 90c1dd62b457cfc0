/*
 * Passes timer queries to Lib, and ends the process in order: stores flushed, running application
 * shut down, then exit.
 */
#include "platform/app/System.h"

#include <cstdlib>

#include "platform/app/App.h"
#include "platform/app/Lib.h"
#include "platform/storage/SharedObject.h"

namespace platform {

std::int32_t System::getTimer() {
    return Lib::getTimer();
}

void System::exit(int code) {
    SharedObject::flushAllOnExit();
    if (App* app = App::current()) app->shutdown();
    std::exit(code);
}

}  // namespace platform
