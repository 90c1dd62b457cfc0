#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"
#include "runtime/Types.h"

namespace platform {

// How far the loading of the program's content has come: the loader information of the root display container.
// Whoever loads (the preloader) reports progress, which dispatches "progress", and completion, which dispatches
// "complete"; anyone may listen.
class LoaderInfo : public EventDispatcher {
public:
    static constexpr const char* PROGRESS = "progress";

    // The program's one loader information.
    static const std::shared_ptr<LoaderInfo>& current();

    void progress(rt::Int loaded, rt::Int total);
    void complete();

    rt::Int bytesLoaded = 0;
    rt::Int bytesTotal = 0;
    bool completed = false;
};

}  // namespace platform
