#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Font.h"
#include "platform/render/Geometry.h"

#include <functional>
#include <memory>

namespace UI {
class Button;
class View;
}

// The explanation sheets of the task pages: a clear full-page button over the navigation
// controller's view (the bar too) holding a sheet of `height` just below the screen, its top
// corners rounded 15, blue to violet from the top left, with a white handle. A tap on the
// dimming runs `close`. Showing turns the dimming black at 0.7 and slides the sheet up until
// its bottom meets the screen's; hiding slides it back and then hides the dimming.
class TaskSheet {
public:
    static constexpr double slideDuration = 0.15;

    TaskSheet(UI::View& host, const Gfx::Rect& bounds, double height, std::function<void()> close);

    void show();
    void hide();

    const std::shared_ptr<UI::Button>& dimming() const { return m_dimming; }
    const std::shared_ptr<UI::View>& sheet() const { return m_sheet; }
    // Bottom of the handle bar.
    double handleBottom() const;
    // A white-bordered button with a white title, rounded to half its height, running `close`.
    std::shared_ptr<UI::Button> addCloseButton(const Gfx::Rect& frame, const Fnd::Str& title, const Gfx::Font& font);

private:
    double m_height;
    std::function<void()> m_close;
    std::shared_ptr<UI::Button> m_dimming;
    std::shared_ptr<UI::View> m_sheet;
    std::shared_ptr<UI::View> m_handle;
};
