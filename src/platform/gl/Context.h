#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace platform::gl {

// A GL ES context, current on the thread that made it. Every other class of this folder works on the current
// context. Where no context can be had the factories return null with the reason, and callers report shaders as
// unavailable.
class Context {
public:
    // EGL's surfaceless platform: no window and no display server; draw into framebuffer objects.
    static std::shared_ptr<Context> createHeadless(std::string* error = nullptr);
    // The GL context of an SDL window created with SDL_WINDOW_OPENGL after prepareWindow().
    static std::shared_ptr<Context> createForWindow(SDL_Window* window, std::string* error = nullptr);
    // Asks SDL for an ES context; call before SDL_CreateWindow.
    static void prepareWindow();
    // The context made current last on this thread, or null.
    static Context* current();

    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    bool makeCurrent();
    // Shows the window's back buffer; nothing headless.
    void swapBuffers();
    bool headless() const;
    // The size of the window's drawable in pixels (0 by 0 headless).
    void drawableSize(int& width, int& height) const;

    int maxTextureSize() const;
    std::string version() const;
    std::string renderer() const;
    bool hasExtension(const std::string& name) const;

    struct Impl;

private:
    explicit Context(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::gl
