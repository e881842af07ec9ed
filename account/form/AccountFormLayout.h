#pragma once

#include "screenparts/session/CodeCountdown.h"
#include "platform/foundation/Str.h"
#include "platform/render/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace Gfx {
class Image;
}

namespace UI {
class Button;
class Label;
class ScrollView;
class TextField;
class View;
enum class KeyboardType;
}

// The layout pieces the account screens build their forms from: the scroll view under the
// bars, the underlined title, fields inside rows, the main buttons, the code button, the
// drop-down arrow of remembered names and the user-name registration link. Screen-specific
// sizes are parameters. Never instantiated.
class AccountFormLayout {
public:
    AccountFormLayout() = delete;

    // A closure that runs the member on the screen while the screen lives.
    template<class Screen>
    static std::function<void()> weakAction(const std::weak_ptr<Screen>& weak, void (Screen::*member)())
    {
        return [weak, member] {
            if (auto target = weak.lock())
                ((*target).*member)();
        };
    }
    // The button's touch-up-inside runs the member on the screen (the screen is its target).
    template<class Screen>
    static void wire(UI::Button& button, const std::weak_ptr<Screen>& weak, void (Screen::*member)())
    {
        addTouchUpInside(button, weak, weakAction(weak, member));
    }
    static void addTouchUpInside(UI::Button& button, std::weak_ptr<const void> target, std::function<void()> action);

    // A scroll view on the parent's bounds whose content rests under the status and
    // navigation bars (top inset and offset: status-bar height + 44).
    static std::shared_ptr<UI::ScrollView> addScrollUnderBars(UI::View& parent);

    // The black bold title (design 25) in `frame`, and under it the action-blue underline,
    // design 25 per UTF-16 unit of the text wide and `underlineHeight` high.
    static std::shared_ptr<UI::Label> addUnderlinedTitle(
        UI::View& parent, const std::string& text, const Gfx::Rect& frame, double underlineHeight = 3);

    // Sets the row's frame, adds it to the parent and returns it.
    static std::shared_ptr<UI::View> place(UI::View& parent, std::shared_ptr<UI::View> row, const Gfx::Rect& frame);

    // A text field in the row, in the system font of `fontSize`, with the keyboard and the
    // placeholder.
    static std::shared_ptr<UI::TextField> addField(
        UI::View& row, const Gfx::Rect& frame, double fontSize, UI::KeyboardType keyboard, const Fnd::Str& placeholder);

    // The action-blue main button of the login and registration screens: white title in the
    // system font of `fontSize`, corners half its height.
    static std::shared_ptr<UI::Button> makePillButton(const Gfx::Rect& frame, const Fnd::Str& title, double fontSize);

    // The confirm button of the password and binding forms: white title in system 15,
    // corner radius 3, on the background picture when there is one, else on action blue.
    static std::shared_ptr<UI::Button> makeConfirmButton(
        const Gfx::Rect& frame, const Fnd::Str& title, std::shared_ptr<const Gfx::Image> background = nullptr);

    // The code button in the row: the system font of `fontSize` and the look's initial title.
    static std::shared_ptr<UI::Button> addCodeButton(
        UI::View& row, const Gfx::Rect& frame, double fontSize, CodeCountdown::Look look, const Fnd::Str& title);

    // The drop-down arrow of remembered names at the right end of a row `rowWidth` wide:
    // a 40 by 50 button holding "bt_down" 14 by 14 at (13, 18).
    static std::shared_ptr<UI::Button> createDropDownButton(double rowWidth);

    // The grey "用户名注册 >" button of the two login screens, centred design 100 above the
    // bottom of a scroll view `scrollHeight` high.
    static std::shared_ptr<UI::Button> createUsernameRegisterButton(double scrollHeight);
};
