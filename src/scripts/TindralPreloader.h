#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/system/Signal.h"
#include "runtime/Class.h"

namespace scripts {

// The preloader sprite: it follows the framework preloader's progress, draws nothing, and fires onComplete once
// preloading is done and it has taken itself off the screen.
class TindralPreloader : public platform::Sprite {
public:
    RT_CLASS()

    TindralPreloader();
    // A preloader on the root display container, as the program entry makes it.
    static std::shared_ptr<TindralPreloader> create();
    // The framework's root display container: the running application's stage, or null without one.
    static std::shared_ptr<platform::DisplayObjectContainer> root();

    void onUpdate(rt::Int loaded, rt::Int total);
    void onLoaded();
    void adFinished();
    void unload();

    platform::Signal<> onComplete;
    bool ready = false;
    bool adPlaying = false;
    // The progress last reported, and whether loading is complete.
    rt::Int bytesLoaded = 0;
    rt::Int bytesTotal = 0;
    bool loaded = false;
};

}  // namespace scripts
