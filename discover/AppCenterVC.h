#pragma once

#include "kernel/base/BaseVC.h"

#include <array>
#include <memory>

namespace UI {
class Button;
class Label;
}

// Four shortcuts near the bottom of the screen (game transfer, vouchers, rebates behind a
// login; account trading without), each S = ⌊W / 40 × 38 × 0.25⌋ square, and a close button.
// A tap outside them or on the close button fades the page out over 0.15 s and dismisses it;
// the entries push on the page's own navigation controller, so it is presented inside one.
class AppCenterVC : public BaseVC {
public:
    UI_OBJECT(AppCenterVC, BaseVC)

    static constexpr double fadeDuration = 0.15;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The side of an entry for a screen `width` points wide.
    static double entrySide(double width);
    // The distance of the close button's top from the screen's bottom, less 30.
    static double closeButtonInset();

    void btnClick1();
    void btnClick2();
    void btnClick3();
    void btnClick4();
    // Fades the page out, then dismisses it.
    void back() override;

    std::shared_ptr<UI::Button> m_btn_close;
    std::shared_ptr<UI::Button> m_btn_1;
    std::shared_ptr<UI::Button> m_btn_2;
    std::shared_ptr<UI::Button> m_btn_3;
    std::shared_ptr<UI::Button> m_btn_4;
    std::array<std::shared_ptr<UI::Label>, 4> m_titleLabs;

private:
    void pushIfLoggedIn(const std::shared_ptr<UI::ViewController>& screen);
    void pushEntry(const std::shared_ptr<UI::ViewController>& screen);

    bool m_closing { false };
};
