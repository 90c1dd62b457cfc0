/*
 * Carries the program from its settings to its exit code. entry registers the classes and calls
 * main, which loads settings and controls and then calls create; create builds the application,
 * window, root sprite and preloader in that order and stays in the run loop. The state is static,
 * so reloadGame and shutdown act on the same root sprite that create put on the stage, and both
 * return the class statics to their start through resetForReload. What is thrown out of the run
 * reaches entry, which reports it, then shuts down.
 */
#include "ApplicationMain.h"

#include <stdexcept>

#include "ManifestResources.h"
#include "Universal.h"
#include "platform/app/App.h"
#include "platform/app/Lib.h"
#include "platform/app/WindowAttributes.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Preloader.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/ErrorEvent.h"
#include "platform/events/UncaughtErrorEvent.h"
#include "platform/storage/SharedObject.h"
#include "platform/system/MessageDialog.h"
#include "runtime/ClassBuilder.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "runtime/ValueError.h"
#include "scripts/TindralPreloader.h"
#include "tindral/Config.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/ResetStatics.h"
#include "tindral/utils/Utils.h"

ApplicationMain::Host ApplicationMain::host;
std::unique_ptr<platform::App> ApplicationMain::app;
std::shared_ptr<Universal> ApplicationMain::universal;
// Made during static initialization, so the list exists before main runs and reloadGame can use it
// without a null check.
std::shared_ptr<rt::Array<rt::Function>> ApplicationMain::reloadListeners = std::make_shared<rt::Array<rt::Function>>();
std::shared_ptr<platform::Preloader> ApplicationMain::preloader;
int ApplicationMain::exitCode = 0;

namespace {

// A full reload returns every class's statics to their start, in the one reload order.
void resetForReload() {
    tindral::resetAllStatics();
}

}  // namespace

void ApplicationMain::main() {
    Universal::am = rt::ClassRegistry::findShared("ApplicationMain");
    // Tracing is set up with true while the settings and controls load, then again with no value
    // once Config has been read.
    Universal::setupTracing(true);
    tindral::Config::load();
    tindral::Input::loadInputConfig();
    Universal::setupTracing(std::nullopt);
    platform::Lib::current();
    exitCode = create(nullptr);
}

int ApplicationMain::create(const std::shared_ptr<rt::Record>& config) {
    // Comes first because the window, stage and loop calls below all go through app.
    app = host.makeApp ? host.makeApp() : platform::App::createSdl();
    ManifestResources::init(config);

    auto& meta = platform::App::meta();
    meta.set("build", "1");
    meta.set("company", "Tindral");
    meta.set("file", "Ember Vigil");
    meta.set("name", "Ember Vigil");
    meta.set("packageName", "com.tindral.embervigil");
    meta.set("version", "1.0.0");

    platform::WindowAttributes attributes;
    attributes.allowHighDPI = false;
    attributes.alwaysOnTop = false;
    attributes.borderless = false;
    attributes.frameRate = 65;
    attributes.fullscreen = false;
    attributes.height = 520;
    attributes.hidden = false;
    attributes.maximized = false;
    attributes.minimized = false;
    attributes.resizable = false;
    attributes.title = "Ember Vigil";
    attributes.width = 320;
    // Depends on main having run Config::load before create: the value is 2 with antialias on and
    // 0 with it off.
    attributes.context.antialiasing = tindral::Config::antialias ? 2 : 0;
    attributes.context.background = 0;
    attributes.context.colorDepth = 32;
    attributes.context.depth = true;
    attributes.context.hardware = true;
    attributes.context.stencil = true;
    attributes.context.vsync = true;
    // Applied after the built-in values, so a field in config wins over the one set above. main
    // passes null, which leaves the built-in attributes as they are.
    if (!app->window() && config) {
        for (const auto& field : config->fields()) attributes.set(field.first, field.second);
    }
    app->createWindow(attributes);

    // The tracing handler is attached outside release mode alone, and needs the stage, so this has
    // to follow createWindow.
    if (!tindral::Config::releaseMode && app->stage()) {
        app->stage()->uncaughtErrorEvents()->addEventListener(
            platform::UncaughtErrorEvent::UNCAUGHT_ERROR,
            rt::Function::fromLambda(&ApplicationMain::uncaughtErrorHandler));
    }
    Universal::initWindow(app->window());

    universal = Universal::create();
    platform::Lib::current()->addChild(universal);

    // The preload list goes into the libraries registered now; "default" is one of them once its manifest
    // has been read, so the list takes effect.
    const std::string imgBase = tindral::Engine::IMG_BASE;
    // When getConfigText yields nothing the list is empty, and markPreloads then marks no path.
    const std::string list = tindral::utils::Utils::getConfigText("config/preloadPaths.txt").value_or("");
    for (const auto& library : *ManifestResources::preloadLibraries) markPreloads(list, imgBase, *library);

    auto tindralPreloader = scripts::TindralPreloader::create();
    // Held weakly so that the callback does not keep the root sprite alive: if that sprite is gone
    // when preloading completes, the callback does nothing.
    std::weak_ptr<Universal> root = universal;
    tindralPreloader->onComplete.add([root] {
        if (auto u = root.lock()) u->preloaderComplete();
    });
    preloader = std::make_shared<platform::Preloader>();
    // The two listeners below do not own the script preloader either; once it is destroyed,
    // progress and completion calls have no effect.
    std::weak_ptr<scripts::TindralPreloader> weakPreloader = tindralPreloader;
    preloader->addProgressListener([weakPreloader](std::int32_t loaded, std::int32_t total) {
        if (auto p = weakPreloader.lock()) p->onUpdate(loaded, total);
    });
    preloader->addCompleteListener([weakPreloader] {
        if (auto p = weakPreloader.lock()) p->onLoaded();
    });
    // A library loaded by name takes the list too, once it exists.
    preloader->addLibraryListener(
        [list, imgBase](platform::AssetLibrary& library) { markPreloads(list, imgBase, library); });
    for (const auto& library : *ManifestResources::preloadLibraries) preloader->addLibrary(library);
    for (const auto& name : *ManifestResources::preloadLibraryNames) preloader->addLibraryName(name);
    // Starts only after the listeners and libraries are in place, so that even a load finishing at
    // once would reach them.
    preloader->load();

    return host.run ? host.run(*app) : app->exec();
}

// Cuts the list at each newline and sets one preload entry per path. With imgBase "img", the list
// "a.png\nIMG_BASE/b.png" gives "a.png" from positions 0 to 5 and "img/b.png" from 6 to 20; start
// then becomes 21, past the size of 20, and the loop ends.
void ApplicationMain::markPreloads(const std::string& list, const std::string& imgBase,
                                   platform::AssetLibrary& library) {
    std::size_t start = 0;
    // The comparison includes the size itself, so an empty list or one ending in a newline yields
    // a last empty piece, which the path.empty() test drops.
    while (start <= list.size()) {
        std::size_t end = list.find('\n', start);
        if (end == std::string::npos) end = list.size();
        std::string path = list.substr(start, end - start);
        start = end + 1;
        if (path.empty()) continue;
        for (std::size_t at = path.find("IMG_BASE"); at != std::string::npos; at = path.find("IMG_BASE", at)) {
            path.replace(at, 8, imgBase);
            // Steps over the inserted text; otherwise an imgBase that contains "IMG_BASE" would be
            // replaced again without end.
            at += imgBase.size();
        }
        library.preload[path] = true;
    }
}

// Listeners run first, while the old root sprite and the old statics are still there. The statics
// are reset before the new root is created, so that it starts from initial values.
void ApplicationMain::reloadGame() {
    // A listener's text error is traced and the reload goes on, so the reset is never left half done.
    for (rt::Int i = 0; i < reloadListeners->length(); ++i) {
        try {
            reloadListeners->get(i)();
        } catch (const rt::TextError& e) {
            rt::trace(rt::PosInfos{"ApplicationMain", __LINE__, "ApplicationMain", "reloadGame"}, e.text);
        }
    }
    // Saves asked for by the game being torn down reach the disk, and report to nobody.
    platform::SharedObject::dropPendingOutcomes();
    resetForReload();
    if (universal) platform::Lib::current()->removeChild(universal);
    // Needed again after the reset, and done before the new root is created, as in main.
    tindral::Input::loadInputConfig();
    universal = Universal::create();
    platform::Lib::current()->addChild(universal);
    // No preloader runs in a reload, so the new root is told directly what the script preloader's
    // onComplete tells the first one.
    universal->preloaderComplete();
}

// Traces an ErrorEvent by its text and any other error value by its string form. Events of another
// type are ignored.
void ApplicationMain::uncaughtErrorHandler(const std::shared_ptr<platform::Event>& event) {
    auto e = std::dynamic_pointer_cast<platform::UncaughtErrorEvent>(event);
    if (!e) return;
    const rt::PosInfos pos{"ApplicationMain", 310, "ApplicationMain", "uncaughtErrorHandler"};
    if (auto errorEvent = e->error.as<platform::ErrorEvent>()) {
        rt::trace(rt::PosInfos{"ApplicationMain", 306, "ApplicationMain", "uncaughtErrorHandler"}, errorEvent->text);
    } else {
        rt::trace(pos, e->error.toString());
    }
}

// Rethrows the pointer so that the handlers can pick by type. They are tried in order, so the two
// runtime types stand before std::exception. A null pointer or a thrown int, for example, gives
// "null".
std::string ApplicationMain::errorText(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const rt::TextError& e) {
        return e.text;
    } catch (const rt::ValueError& e) {
        return e.value().toString();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "null";
}

int ApplicationMain::entry(const std::function<void()>& registration) {
    try {
        // Has to precede main, whose first step looks up "ApplicationMain" in the class registry.
        if (registration) registration();
        main();
        shutdown();
        return exitCode;
    } catch (...) {
        // Reported before shutdown, while the host and application are still as the failure left
        // them. An error thrown by the shutdown above also lands here, and shutdown then runs a
        // second time.
        reportError(errorText(std::current_exception()));
        // A second failure during teardown is swallowed, so the caller still gets -1 and the first
        // error remains the one reported.
        try {
            shutdown();
        } catch (...) {
        }
        return -1;
    }
}

void ApplicationMain::reportError(const std::string& text) {
    if (host.errorBox) {
        host.errorBox("Error", text);
    } else {
        showErrorBox("Error", text);
    }
}

void ApplicationMain::showErrorBox(const std::string& caption, const std::string& text) {
    // A hosted run (headless, or a test's) stands for no real window, so it opens no display for the box.
    if (host.makeApp) {
        platform::MessageDialog::show(caption, text);
    } else {
        platform::MessageDialog::showWithoutWindow(caption, text);
    }
}

// Also works after a start that failed early: a null root is skipped, and clearing an empty
// pointer does nothing.
void ApplicationMain::shutdown() {
    if (universal) {
        if (auto p = universal->parent()) p->removeChild(universal.get());
    }
    platform::SharedObject::dropPendingOutcomes();
    resetForReload();
    universal = nullptr;
    preloader = nullptr;
    // Released last, after the root sprite and the preloader that were set up under it.
    app = nullptr;
}

// The framework application is owned by the program alone and is not a runtime value: by name it is listed and
// reads as null.
RT_CLASS_BEGIN(ApplicationMain)
    RT_STATIC(app);
    RT_STATIC(universal);
    RT_STATIC(reloadListeners);
    RT_STATIC_METHOD(main);
    RT_STATIC_METHOD(reloadGame);
    RT_STATIC_METHOD(create);
    RT_STATIC_METHOD(uncaughtErrorHandler);
RT_CLASS_END()
