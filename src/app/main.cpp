#include <cstdio>

#include "RegisterAll.h"

// The engine cannot load a scene yet, so there is no game to start: say so plainly.
int main() {
    registerAll();
    std::puts("Ember Vigil on the Tindral engine");
    std::puts("Built so far: the runtime, the platform layer (window, display list and renderer, input, sound,");
    std::puts("storage, assets, web, GL), the game-data reader and writer, and the first engine services.");
    std::puts("Not built yet: the engine core (frame loop, scenes, actors), behaviours, the game's scripts");
    std::puts("and its data. Nothing to play yet.");
    return 0;
}
