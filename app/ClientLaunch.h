#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Fnd {
class Environment;
}
namespace UI {
class Window;
}

namespace ZenthoApp {

// Starts the client in an Environment as the platform starts it: the device's screen, the
// settings file, then the application launched with the AppDelegate as its delegate.
class ClientLaunch {
public:
    struct Insets {
        double statusBar;
        double bottom;
    };
    // The status bar and bottom inset of a phone with that screen: the sizes of known phones,
    // else a notched phone (44, 34) when the screen is at least twice as tall as wide and a
    // phone with a home button (20, 0) otherwise.
    static Insets phoneInsets(double width, double height);

    // Sets the device profile's screen (scale 2) and its insets.
    static void setScreen(Fnd::Environment&, double width, double height);

    // Reads a JSON object of settings and sets each key over the built-in configuration;
    // false with a one-line reason when the file cannot be read or is not a JSON object.
    static bool applyConfigFile(Fnd::Environment&, const std::filesystem::path& file, std::string* error);

    // The window's client plays videos with the real player (libmpv, loaded at the first play)
    // unless the settings name another ("video.player"); headless runs keep the stand-in.
    static void useRealVideoPlayer(Fnd::Environment&);

    // The window's web views show http(s), file and data pages with the web engine (WebKitGTK,
    // loaded at the first such page) when the settings say "web.engine": "webkit"; the web
    // process runs without its sandbox only where that cannot start and "web.allowUnsandboxed"
    // is on. Otherwise (and in headless runs, unless the tour installs it) they show no pages.
    static void useWebEngine(Fnd::Environment&);
    // Web views made from now on show their pages in the web engine (WebKitGTK), whose
    // requests go through the HTTP client's host mapping and CA file.
    static void installWebEngine(Fnd::Environment&, bool allowUnsandboxed);

    // The platform's launch; returns the key window the client made (null when it made none).
    static std::shared_ptr<UI::Window> launch(Fnd::Environment&);
};

}
