#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// Starts and stops SDL for the application. SDL_Quit forgets every hint, so the hints the application relies
// on are set again before each start.
class SdlSession {
public:
    // Returns false and fills `error` when SDL cannot start the subsystems.
    static bool start(Uint32 subsystems, std::string& error);
    static void stop(Uint32 subsystems);
    static void setHints();
};

}  // namespace platform
