/*
 * Lays out a page of four shortcuts, a close button and a full-size background button, once, from
 * the screen's size at load. A tap on a shortcut pushes another screen on the page's navigation
 * controller, and three of the four first pass a login check. The close button and the background
 * share one way out, which fades the page and then dismisses it. The button callbacks hold the
 * page weakly, whereas the closing animation holds it strongly until it is done.
 */
#include "discover/AppCenterVC.h"

#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "rebate/MoveGameVC.h"
#include "trade/TradeVC.h"
#include "welfare/GoodVoucherVC.h"

#include <cmath>
#include <string>

namespace {

std::string appCentreText(const TextArrayRef& table, std::size_t index)
{
    // A table that is absent or too short gives an empty title instead of a read past its end.
    if (!table || index >= table->size())
        return {};
    return (*table)[index];
}

}

// At a width of 375: 375 / 40 × 38 × 0.25 = 89.06, cut to 89. Cutting down keeps the four entries
// within the width: they start at 9.375 and end at 365.375.
double AppCenterVC::entrySide(double width) { return std::trunc(width / 40 * 38 * 0.25); }

double AppCenterVC::closeButtonInset()
{
    auto& device = Fnd::DeviceProfile::current();
    double width = std::round(device.screenModeWidth());
    double height = std::round(device.screenModeHeight());
    // The sizes were rounded above so that these exact comparisons of doubles hold. Only upright
    // sizes match: 2436 by 1125 would count as not notched.
    bool notched = (width == 1125 && height == 2436) || (width == 828 && height == 1792);
    bool tallStatusBar = device.statusBarHeight() > 20;
    if (notched)
        return tallStatusBar ? 78.85 : 46.55;
    return tallStatusBar ? 74.7 : 44.1;
}

void AppCenterVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    auto& screen = UI::Screen::main();
    double width = screen.width();
    double height = screen.height();
    double side = entrySide(width);
    // The page owns its buttons and they own their actions, so a strong capture here would keep
    // the page alive for good.
    std::weak_ptr<AppCenterVC> weak = sharedAs<AppCenterVC>();
    auto action = [weak](void (AppCenterVC::*method)()) {
        return [weak, method] {
            if (auto self = weak.lock())
                ((*self).*method)();
        };
    };

    // Added first so that it lies beneath the other buttons and gets only the taps that miss them.
    auto background = UI::Button::make(view()->bounds());
    background->addAction(action(&AppCenterVC::back), UI::ControlEventTouchUpInside);
    view()->addSubview(background);

    // On a screen 667 high with an inset of 44.1 the top is 667 - 44.1 - 30 = 592.9, which leaves
    // 14.1 below the 60-point button.
    m_btn_close = UI::Button::make(Gfx::Rect { width / 2 - 30, height - closeButtonInset() - 30, 60, 60 });
    auto closeImage = UI::ImageView::make(Gfx::Rect { 20, 20, 20, 20 });
    closeImage->setImage(UI::Image::named("appCenter_close"));
    m_btn_close->addSubview(closeImage);
    m_btn_close->addAction(action(&AppCenterVC::back), UI::ControlEventTouchUpInside);
    view()->addSubview(m_btn_close);

    auto& texts = LanguageManage::shared();
    // The titles, the click methods and the button members are matched by index, and the pictures
    // by index plus one, so a change of order must be made in all of them.
    const std::string titles[4] = { appCentreText(texts.homeTextData, 30), appCentreText(texts.homeTextData, 31),
        appCentreText(texts.gameDetailTextData, 30), ZMChineseConvert::languageAutoConvert("转移") };
    void (AppCenterVC::*const clicks[4])() = { &AppCenterVC::btnClick1, &AppCenterVC::btnClick2, &AppCenterVC::btnClick3,
        &AppCenterVC::btnClick4 };
    std::shared_ptr<UI::Button>* buttons[4] = { &m_btn_1, &m_btn_2, &m_btn_3, &m_btn_4 };
    double titleHeight = screen.fit(18);
    for (std::size_t i = 0; i < 4; ++i) {
        // At a width of 375 the row's top is 250 above the bottom of the screen and its lower edge
        // 161 above it.
        auto button = UI::Button::make(Gfx::Rect { width / 40 + static_cast<double>(i) * side, height - width / 1.5, side, side });
        auto image = UI::ImageView::make(Gfx::Rect { (side - 0.7 * side) / 2, 0, 0.7 * side, 0.7 * side });
        image->setImage(UI::Image::named("appCenter_img" + std::to_string(i + 1)));
        button->addSubview(image);
        auto title = UI::Label::make(Gfx::Rect { 0, side - titleHeight, side, titleHeight });
        title->setFont(Gfx::Font::system(screen.fit(14)));
        title->setTextAlignment(Gfx::TextAlignment::Center);
        title->setText(Fnd::Str(titles[i]));
        button->addSubview(title);
        button->addAction(action(clicks[i]), UI::ControlEventTouchUpInside);
        view()->addSubview(button);
        *buttons[i] = button;
        m_titleLabs[i] = title;
    }
}

void AppCenterVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // Repeated at each appearance because the bar belongs to the shared navigation controller, and
    // a pushed screen may have shown it again.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void AppCenterVC::pushEntry(const std::shared_ptr<UI::ViewController>& screen)
{
    // Without a navigation controller the tap has no effect.
    if (auto navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void AppCenterVC::pushIfLoggedIn(const std::shared_ptr<UI::ViewController>& screen)
{
    // The target screen was already made by the caller; when nobody is logged in it is dropped,
    // and nothing here pushes it after the login.
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    pushEntry(screen);
}

void AppCenterVC::btnClick1() { pushIfLoggedIn(MoveGameVC::make()); }

void AppCenterVC::btnClick2() { pushIfLoggedIn(GoodVoucherVC::make()); }

void AppCenterVC::btnClick3() { pushIfLoggedIn(ChooseApplyGameTypeVC::make()); }

void AppCenterVC::btnClick4() { pushEntry(TradeVC::make()); }

void AppCenterVC::back()
{
    // The flag is never reset, so a second tap during the fade cannot start another animation and
    // a second dismissal.
    if (m_closing)
        return;
    m_closing = true;
    // A strong reference on purpose: the page must outlive the animation so that the completion
    // can still dismiss it. The dismissal itself is not animated, as the fade has already played.
    auto self = sharedAs<AppCenterVC>();
    UI::View::animate(
        fadeDuration,
        [self] {
            self->view()->setBackgroundColor(Gfx::Color::white(1, 0));
            for (const auto* button : { &self->m_btn_close, &self->m_btn_1, &self->m_btn_2, &self->m_btn_3, &self->m_btn_4 })
                (*button)->setAlpha(0);
        },
        [self](bool) { self->dismissViewController(false); });
}
