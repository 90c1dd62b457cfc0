#include <cstdio>

// The engine cannot load a scene yet, so there is no game to start: say so plainly.
int main() {
    std::puts("Ember Vigil on the Tindral engine");
    std::puts("Not built yet: the platform layer (window, drawing, input, sound), the game-data reader,");
    std::puts("the engine core, scenes, actors, behaviours and the game's scripts. Nothing to play yet.");
    return 0;
}
