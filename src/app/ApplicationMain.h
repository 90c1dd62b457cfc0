#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Function.h"
#include "runtime/Record.h"

namespace platform {
class App;
class AssetLibrary;
class Event;
class Preloader;
}  // namespace platform

class Universal;

// The program entry: reads the settings, opens the window, puts the root sprite on the stage, preloads and runs
// the frame loop; and the full game reload. Everything is static.
class ApplicationMain {
public:
    static const rt::Class& staticClass();

    // How the run is hosted. The game opens a real window and runs until the window closes; a headless run
    // (the program's --headless, the tests) uses the headless backend and its manual clock.
    struct Host {
        // Makes the application; null: a real window.
        std::function<std::unique_ptr<platform::App>()> makeApp;
        // Runs the loop once preloading has started and returns the exit code; null: the application's exec.
        // A host that returns at once leaves the application running for its caller to drive.
        std::function<int(platform::App&)> run;
        // Shows the fatal-error report (caption, text); null: the message box (see showErrorBox). Tests replace it.
        std::function<void(const std::string& caption, const std::string& text)> errorBox;
    };
    static Host host;

    // The framework application, created by create.
    static std::unique_ptr<platform::App> app;
    // The current root sprite; replaced by reloadGame.
    static std::shared_ptr<Universal> universal;
    // Called first by reloadGame; appended to by Universal.addReloadListener, never emptied.
    static std::shared_ptr<rt::Array<rt::Function>> reloadListeners;
    // The framework preloader of the run.
    static std::shared_ptr<platform::Preloader> preloader;
    // The run loop's exit code, for the process entry.
    static int exitCode;

    static void main();
    static void reloadGame();
    // config: window and context attributes overriding the built-in ones, or null. Returns when the loop ends
    // (at once with a host that drives the application itself), with the loop's exit code.
    static int create(const std::shared_ptr<rt::Record>& config);
    static void uncaughtErrorHandler(const std::shared_ptr<platform::Event>& event);

    // Marks every non-empty line of the preload list, "IMG_BASE" replaced by the asset-scale folder, for
    // preloading in the library. Lines are split at "\n" alone and kept as they are otherwise.
    static void markPreloads(const std::string& list, const std::string& imgBase, platform::AssetLibrary& library);

    // The process entry after the command line: registers every class (registration), runs main, and returns the
    // run loop's exit code; a value thrown out of either is shown in the "Error" box and gives -1.
    static int entry(const std::function<void()>& registration);
    // The text the fatal-error report shows for a thrown value: its text, or "null".
    static std::string errorText(std::exception_ptr error);
    // The fatal-error report: the host's box, or showErrorBox.
    static void reportError(const std::string& text);
    // A message box with no owner window, so it shows before the window exists too: for a run in a real window
    // whose display is not open yet (an error in the settings or the controls) the display is opened for the box
    // alone. Where no display can be had (a headless run, an offscreen or dummy video driver, no display at all)
    // the report goes to standard error.
    static void showErrorBox(const std::string& caption, const std::string& text);
    // Ends the application and forgets the run (tests; the process entry ends with the process).
    static void shutdown();

private:
    ApplicationMain() = default;
};
