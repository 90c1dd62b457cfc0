/*
 * Creates GL ES contexts in two ways, through EGL without a surface or through SDL for a window,
 * and tracks which one is current on each thread. Both factories try ES 3 and then ES 2, wrap the
 * result in a Context and make it current before returning it, so a caller can issue GL calls at
 * once. On failure they return null and fill in the optional error text. All headless contexts
 * share one process-wide display, guarded by a mutex.
 */
#include "platform/gl/Context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace platform::gl {

namespace {

// Not an owner. makeCurrent sets it once the driver has accepted the switch, and the destructor
// clears it; other GL wrappers test it through current() before deleting their objects.
thread_local Context* currentContext = nullptr;

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// eglGetError reports and resets the calling thread's last error, so call this straight after the
// failing call, before another EGL call replaces the code.
std::string eglErrorText(const char* what) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s failed (EGL error 0x%04X)", what, static_cast<unsigned>(eglGetError()));
    return buffer;
}

// Matches whole names in a space-separated list. Searching for GL_OES_texture_float skips
// GL_OES_texture_float_linear, because the character after the match is an underscore. A null
// list, as from a failed query, has no names.
bool listHas(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[n] == ' ' || p[n] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

// One surfaceless display for the process, never terminated: eglTerminate would pull it from under every other
// context on it, and it unloads the driver with memory it still holds.
std::mutex displayMutex;
EGLDisplay sharedDisplay = EGL_NO_DISPLAY;

EGLDisplay acquireDisplay(std::string* error) {
    // Held through the whole set-up, so two threads asking at once cannot both initialise the
    // display.
    std::lock_guard<std::mutex> lock(displayMutex);
    if (sharedDisplay != EGL_NO_DISPLAY) return sharedDisplay;
    // Asking without a display yields the client extensions, which must be checked before a
    // platform display can be requested.
    if (!listHas(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
        setError(error, "EGL has no surfaceless platform");
        return EGL_NO_DISPLAY;
    }
    // An extension entry point, so it is looked up at run time.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        setError(error, "EGL lacks eglGetPlatformDisplayEXT");
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        setError(error, eglErrorText("eglGetPlatformDisplayEXT"));
        return EGL_NO_DISPLAY;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        setError(error, eglErrorText("eglInitialize"));
        return EGL_NO_DISPLAY;
    }
    // Stored only after eglInitialize succeeds, so a failed attempt is tried again on the next
    // call.
    sharedDisplay = display;
    return display;
}

}  // namespace

// Owns one native context of either kind. sdlContext decides which API makeCurrent uses, and
// window decides whether there is anything to swap or measure. The SDL window itself is borrowed:
// it is not destroyed here.
struct Context::Impl {
    // Headless (EGL).
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext eglContext = EGL_NO_CONTEXT;
    // Window (SDL).
    SDL_Window* window = nullptr;
    SDL_GLContext sdlContext = nullptr;
    // Read once, when the context is first current: uploads check against it without asking the driver.
    int maxTextureSize = -1;

    ~Impl() {
        if (eglContext != EGL_NO_CONTEXT) {
            // EGL puts off destroying a context that is still current, so it is released from this
            // thread first.
            if (eglGetCurrentContext() == eglContext)
                eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, eglContext);
        }
        if (sdlContext) SDL_GL_DeleteContext(sdlContext);
    }
};

Context::Context(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Context::~Context() {
    // Runs before impl_ is destroyed, so current() no longer returns this object while its native
    // context is torn down.
    if (currentContext == this) currentContext = nullptr;
}

std::shared_ptr<Context> Context::createHeadless(std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->display = acquireDisplay(error);
    if (impl->display == EGL_NO_DISPLAY) return nullptr;
    // The bound API is per-thread state and decides what kind of context eglCreateContext makes.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        setError(error, eglErrorText("eglBindAPI"));
        return nullptr;
    }
    // makeCurrent passes EGL_NO_SURFACE for both surfaces, which EGL accepts only with this
    // extension.
    if (!listHas(eglQueryString(impl->display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        setError(error, "EGL display cannot make a context current without a surface");
        return nullptr;
    }
    // ES 3 when the driver has it, else ES 2; the shaders are written for ES 2 and run on both.
    for (int major : {3, 2}) {
        const EGLint renderable = major == 3 ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_ES2_BIT;
        // The surface type is set to 0 because EGL's default asks for window support, which a
        // surfaceless display need not offer.
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RED_SIZE,   8, EGL_GREEN_SIZE,      8,
                                           EGL_BLUE_SIZE,    8, EGL_ALPHA_SIZE, 8, EGL_RENDERABLE_TYPE, renderable,
                                           EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // No matching config for ES 3 is not an error yet; the loop goes on to ES 2.
        if (!eglChooseConfig(impl->display, configAttributes, &config, 1, &count) || count < 1) continue;
        const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, major, EGL_NONE};
        impl->eglContext = eglCreateContext(impl->display, config, EGL_NO_CONTEXT, contextAttributes);
        if (impl->eglContext != EGL_NO_CONTEXT) break;
    }
    if (impl->eglContext == EGL_NO_CONTEXT) {
        setError(error, eglErrorText("eglCreateContext (GL ES 3 or 2)"));
        return nullptr;
    }
    // The constructor is private, so make_shared cannot be used. From here the Context owns the
    // native context, and a failed makeCurrent below frees it on return.
    std::shared_ptr<Context> context(new Context(std::move(impl)));
    if (!context->makeCurrent()) {
        setError(error, eglErrorText("eglMakeCurrent"));
        return nullptr;
    }
    return context;
}

// SDL picks the window's pixel format from these attributes when the window is created, so setting
// them later has no effect on it. They are global to SDL, not tied to one window.
void Context::prepareWindow() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::shared_ptr<Context> Context::createForWindow(SDL_Window* window, std::string* error) {
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
        setError(error, "the window was not made for GL");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    // Set again here because the attributes are global and may have changed since prepareWindow;
    // the version is then lowered from 3 to 2 if the first attempt fails.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    for (int major : {3, 2}) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        impl->sdlContext = SDL_GL_CreateContext(window);
        if (impl->sdlContext) break;
    }
    if (!impl->sdlContext) {
        setError(error, std::string("SDL_GL_CreateContext failed: ") + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<Context> context(new Context(std::move(impl)));
    if (!context->makeCurrent()) {
        setError(error, std::string("SDL_GL_MakeCurrent failed: ") + SDL_GetError());
        return nullptr;
    }
    return context;
}

Context* Context::current() {
    return currentContext;
}

// On failure currentContext keeps its former value.
bool Context::makeCurrent() {
    const bool ok = impl_->sdlContext
                        ? SDL_GL_MakeCurrent(impl_->window, impl_->sdlContext) == 0
                        : eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl_->eglContext);
    if (ok) {
        currentContext = this;
        // The limit can only be queried with a context current, so it is read at the first
        // successful switch. A failed query leaves 0, which is stored and not asked again.
        if (impl_->maxTextureSize < 0) {
            GLint size = 0;
            glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
            impl_->maxTextureSize = size;
        }
    }
    return ok;
}

void Context::swapBuffers() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

bool Context::headless() const {
    return impl_->window == nullptr;
}

void Context::drawableSize(int& width, int& height) const {
    // Zeroed first so that a headless context reports 0 by 0.
    width = height = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &width, &height);
}

int Context::maxTextureSize() const {
    // Turns the "not read yet" value of -1 into 0.
    return std::max(0, impl_->maxTextureSize);
}

std::string Context::version() const {
    // glGetString answers for the context current on the calling thread, so make this one current
    // first; the same holds for renderer and hasExtension.
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return text ? text : "";
}

std::string Context::renderer() const {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return text ? text : "";
}

bool Context::hasExtension(const std::string& name) const {
    return listHas(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name.c_str());
}

}  // namespace platform::gl
