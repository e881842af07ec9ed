#pragma once

#include "platform/ui/View.h"

#include <array>
#include <memory>
#include <string>

namespace UI {
class Button;
class ImageView;
class Label;
class ViewController;
}

// The centre pop-up of the tab bar: four shortcuts (move game, vouchers, apply, trade) and
// the sign-in task panel over a light veil. Any tap elsewhere closes it; a shortcut pushes
// its screen on the visible stack, then fades the whole view out.
class AppCenterView : public UI::View {
public:
    static constexpr double fadeDuration = 0.15;
    static constexpr double pushFadeDuration = 0.25;

    UI_OBJECT(AppCenterView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // Fades the buttons and the panel, then removes the view.
    void close();
    void shortcutTapped(size_t index);
    void taskTapped();

    // The distance of the close button's top from the screen's bottom, less 30.
    static double closeButtonInset();

    std::shared_ptr<UI::Button> backgroundButton;
    std::shared_ptr<UI::Button> closeButton;
    std::array<std::shared_ptr<UI::Button>, 4> shortcuts;
    std::array<std::shared_ptr<UI::Label>, 4> shortcutLabels;
    std::shared_ptr<UI::View> taskView;
    std::shared_ptr<UI::Button> taskButton;
    std::shared_ptr<UI::Label> taskButtonLabel;
    std::shared_ptr<UI::Label> taskLabel;

private:
    void pushAndClose(const std::shared_ptr<UI::ViewController>& controller);
    bool m_closing { false };
};
