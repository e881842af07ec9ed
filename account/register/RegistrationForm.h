#pragma once

#include "screenparts/session/AccountFormRows.h"

#include <cstddef>
#include <memory>
#include <string_view>

class BaseVC;
namespace UI {
class Button;
class ScrollView;
class TextField;
class View;
enum class KeyboardType;
}

// The form the two registration screens share: a white scroll view under the bars with the
// underlined title, icon rows 50 high from x 20, their fields and the register button.
// Texts are login table entries. Never instantiated.
class RegistrationForm {
public:
    RegistrationForm() = delete;

    // Where the title's underline starts; the first row stands 20 below it.
    static constexpr double titleBottom = 30 + 34;

    // Greys the screen's view, adds the scroll view and the title (entry `title`).
    static std::shared_ptr<UI::ScrollView> addScrollWithTitle(BaseVC& screen, std::size_t title);
    // The icon row (screen width - 40 by 50) at y with the caption entry.
    static std::shared_ptr<UI::View> addRow(UI::View& parent, std::size_t caption, std::string_view icon, double y);
    // The field at x 45 in the row, `width` wide, in the design font size.
    static std::shared_ptr<UI::TextField> addField(
        UI::View& row, double width, double fontSize, UI::KeyboardType keyboard, std::size_t placeholder);
    // The register button (entry 19) at y, added to the parent.
    static std::shared_ptr<UI::Button> addRegisterButton(UI::View& parent, double y);

    // The agreement line at (16, y), wired to the screen: tick and links 20 high in fixed
    // points; the gap after the tick, the link widths and the link font are design values.
    template<class Screen>
    static AccountFormRows::AgreementLine addAgreementLine(UI::View& parent, double y, const std::shared_ptr<Screen>& screen)
    {
        return AccountFormRows::addAgreementLine(parent, { 16, y }, false, screen);
    }
};
