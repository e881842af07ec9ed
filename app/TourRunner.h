#pragma once

#include "platform/render/Geometry.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Desk {
class InputRouter;
}
namespace Gfx {
class Bitmap;
}
namespace UI {
class TabBarController;
class View;
class ViewController;
class Window;
}

namespace ZenthoApp {

// Walks the client on the virtual clock without a window: taps go through the window's
// touch delivery as a finger's would, the clock moves through transitions and timers, the
// network is real. Used by the tour, --screenshot and the start-up benchmark.
class TourRunner {
public:
    explicit TourRunner(std::shared_ptr<UI::Window> window);
    ~TourRunner();

    Desk::InputRouter& input() const { return *m_input; }

    // Runs until idle, moving the virtual clock through running transitions (at most
    // `virtualLimit` seconds of it); false when it did not settle.
    bool settle(double virtualLimit = 60);
    // Moves the virtual clock, running what falls due, then settles.
    bool advance(double seconds);
    // The launch: settles, then lets the launch advertisement run out.
    bool settleLaunch();
    // Real time (at most `realLimit` seconds) until every shown web view in the web engine has
    // no navigation in flight and has drawn its page; false when one had not by then.
    bool settleWebPages(double realLimit = 30);

    // Taps the view's centre; false when it is not shown or another view is hit there.
    bool tap(const std::shared_ptr<UI::View>& view);
    // Taps the button of a tab of the root tab bar.
    bool tapTab(size_t index);
    // The first shown view of that class (depth first), or null.
    std::shared_ptr<UI::View> find(std::string_view className) const;
    // The controller on top: through navigation tops and selected tabs, then presented ones.
    std::shared_ptr<UI::ViewController> topViewController() const;
    std::shared_ptr<UI::TabBarController> rootTabs() const;

    // Writes what the window shows; false when it could not be drawn or the file could not be
    // written. Every screenshot is drawn into one frame kept for the next, as a window draws
    // into its own pixels.
    bool writeScreenshot(const std::filesystem::path& file, double scale = 0);

private:
    bool isShown(const UI::View& view) const;
    // Draws the window into m_frame, made anew only when the window's size in pixels changed;
    // false when the renderer drew nothing.
    bool drawFrame(double scale);

    std::shared_ptr<UI::Window> m_window;
    std::unique_ptr<Desk::InputRouter> m_input;
    std::unique_ptr<Gfx::Bitmap> m_frame;
};

}
