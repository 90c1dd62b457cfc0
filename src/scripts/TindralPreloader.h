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

    // Progress and completion go to the root's loader information (platform::LoaderInfo::current()).
    void onUpdate(rt::Int loaded, rt::Int total);
    void onLoaded();
    void adFinished();
    void unload();

    platform::Signal<> onComplete;
    bool ready = false;
    bool adPlaying = false;
};

}  // namespace scripts
