#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Clock.h"
#include "platform/app/Presenter.h"
#include "platform/app/WindowAttributes.h"
#include "platform/app/WindowBackend.h"
#include "platform/input/InputEvent.h"

namespace platform {

// What the application loop needs of a backend: a window, its events, a clock, a way to show a frame. It shows
// frames as a presenter does, passing them to its own once the window is open; before that, and without a window
// system, it has the presenter's defaults (no shaders, no GL).
class AppBackend : public WindowBackend, public Presenter {
public:
    // Where a backend puts the events it produces outside `pollEvents` (the confirmations of window
    // operations); the application delivers them with the next frame's input.
    using EventSink = std::function<void(const InputEvent&)>;

    virtual bool headless() const = 0;
    virtual std::shared_ptr<Clock> clock() = 0;
    void setEventSink(EventSink sink) { post_ = std::move(sink); }

    // Opens the window; the attributes' size 0 means the display's. Returns the window's real size.
    // Throws std::runtime_error when no window can be had.
    virtual void openWindow(const WindowAttributes& attributes, std::int32_t& width, std::int32_t& height) = 0;
    virtual bool hasWindow() const = 0;

    // Appends the events that arrived since the last call.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    // The name of the presenter frames go through (Presenter::name).
    std::string presenterName() const { return name(); }
    // Waits until the clock reads `ms` (the headless clock is simply set to it).
    virtual void waitUntil(std::int64_t ms) = 0;

protected:
    void emit(const InputEvent& event) {
        if (post_) post_(event);
    }

private:
    EventSink post_;
};

}  // namespace platform
