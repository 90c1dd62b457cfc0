#pragma once

#include <cstdint>

namespace platform {

// The process as the program sees it.
class System {
public:
    // Milliseconds since start on the active clock (Lib::getTimer).
    static std::int32_t getTimer();

    // Ends the process with the code. The local stores are flushed and the running application, if any, is shut
    // down first (App::shutdown: audio closed, SDL stopped), since std::exit runs no destructor of the stack.
    [[noreturn]] static void exit(int code);
};

}  // namespace platform
