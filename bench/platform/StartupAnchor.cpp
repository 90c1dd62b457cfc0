// The least a program on this platform does before its first frame: the headless application with a window of the
// game's size, and one frame drawn into it. startup_bench sets the game's start-up against it.
#include <memory>

#include "platform/app/App.h"
#include "platform/app/WindowAttributes.h"

int main() {
    auto app = platform::App::createHeadless();
    platform::WindowAttributes attributes;
    attributes.width = 320;
    attributes.height = 520;
    attributes.frameRate = 65;
    attributes.title = "anchor";
    app->createWindow(attributes);
    app->frame();
    return 0;
}
