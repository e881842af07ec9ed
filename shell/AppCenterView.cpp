/*
 * Builds the tab bar's centre pop-up in code and handles its taps. initWithFrame places nearly
 * everything by the main screen's size rather than the given frame, and each button calls back
 * through a weak reference to the view. A tap ends in close or pushAndClose, which share m_closing
 * so that only one fade is started; the fade's completion then takes the view off its superview.
 * Vouchers and the task centre need a logged-in user; without one the tap goes to login and the
 * pop-up stays up.
 */
#include "shell/AppCenterView.h"

#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "rebate/MoveGameVC.h"

#include <cmath>

namespace {

// A null table or an index past its end gives an empty text, so a missing entry leaves a blank
// label instead of reading out of range.
std::string appCenterTextAt(const TextArrayRef& table, size_t index)
{
    if (!table || index >= table->size())
        return {};
    return (*table)[index];
}

// Screens of other subsystems, made by class name.
std::shared_ptr<UI::ViewController> appCenterControllerNamed(const char* name)
{
    // The cast gives null both for a name the registry cannot make and for a class that is no view
    // controller. Callers may pass that null on, since pushAndClose accepts it.
    auto made = std::dynamic_pointer_cast<UI::ViewController>(UI::ClassRegistry::shared().make(name));
    if (!made)
        Fnd::log(std::string("AppCenterView: no screen ") + name);
    return made;
}

bool appCenterIsTallNotchScreen()
{
    auto& device = Fnd::DeviceProfile::current();
    // Points times scale gives pixels, and rounding makes the exact comparison below dependable:
    // 375 x 812 at scale 3 is 1125 x 2436, and 414 x 896 at scale 2 is 828 x 1792. Width and
    // height must come in this order to match.
    double w = std::round(device.screenWidth() * device.screenScale());
    double h = std::round(device.screenHeight() * device.screenScale());
    return (w == 1125 && h == 2436) || (w == 828 && h == 1792);
}

}

double AppCenterView::closeButtonInset()
{
    bool tallStatusBar = Fnd::DeviceProfile::current().statusBarHeight() > 20;
    // For example, a 375 x 812 screen at scale 3 with a 44 point status bar gets 78.85, which puts
    // the button's top at 812 - 30 - 78.85 = 703.15.
    if (appCenterIsTallNotchScreen())
        return tallStatusBar ? 78.85 : 46.55;
    return tallStatusBar ? 74.7 : 44.1;
}

void AppCenterView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    auto& screen = UI::Screen::main();
    double W = screen.width();
    double H = screen.height();
    // Side of one square shortcut, a quarter of 38/40 of the width, rounded down. A width of 375
    // gives floor(89.06) = 89, so four take 356 and, starting at 9.375, end at 365.375.
    double v = std::floor(W / 40 * 38 * 0.25);
    // The view owns its buttons and they hold these handlers, so a strong reference here would
    // form a cycle and the view would never be freed.
    std::weak_ptr<AppCenterView> weakSelf = sharedAs<AppCenterView>();
    auto closer = [weakSelf] {
        if (auto self = weakSelf.lock())
            self->close();
    };

    // Added first so that it lies beneath everything else and receives just the taps the other
    // controls leave.
    backgroundButton = UI::Button::make(bounds());
    backgroundButton->addTarget(weakSelf, closer, UI::ControlEventTouchUpInside);
    addSubview(backgroundButton);

    closeButton = UI::Button::make({ (W - 60) / 2, H - 30 - closeButtonInset(), 60, 60 });
    auto closeImage = UI::ImageView::make({ 20, 20, 20, 20 });
    closeImage->setImage(UI::Image::named("appCenter_close"));
    closeButton->addSubview(closeImage);
    closeButton->addTarget(weakSelf, closer, UI::ControlEventTouchUpInside);
    addSubview(closeButton);

    auto& texts = LanguageManage::shared();
    // The position ties three things together: title, image and the case in shortcutTapped.
    // Reordering one means reordering all of them.
    const std::string titles[4] = {
        appCenterTextAt(texts.homeTextData, 30),
        appCenterTextAt(texts.homeTextData, 31),
        appCenterTextAt(texts.gameDetailTextData, 30),
        ZMChineseConvert::languageAutoConvert("转移"),
    };
    const std::shared_ptr<const Gfx::Image> images[4] = { UI::Image::named("appCenter_img1"), UI::Image::named("appCenter_img2"),
        UI::Image::named("appCenter_img3"), UI::Image::named("appCenter_img4") };
    for (size_t i = 0; i < 4; ++i) {
        auto button = UI::Button::make({ W / 40 + static_cast<double>(i) * v, H - W / 1.5, v, v });
        auto icon = UI::ImageView::make({ 0.15 * v, 0, 0.7 * v, 0.7 * v });
        icon->setImage(images[i]);
        button->addSubview(icon);
        double labelHeight = 18 * W / 375;
        auto label = UI::Label::make({ 0, v - labelHeight, v, labelHeight });
        label->setText(Fnd::Str(titles[i]));
        label->setFont(Gfx::Font::system(14 * W / 375));
        label->setTextAlignment(Gfx::TextAlignment::Center);
        button->addSubview(label);
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        button->addTarget(weakSelf, [weakSelf, i] {
            if (auto self = weakSelf.lock())
                self->shortcutTapped(i);
        }, UI::ControlEventTouchUpInside);
        addSubview(button);
        shortcuts[i] = button;
        shortcutLabels[i] = label;
    }

    // Sits 40 points above the shortcuts: on a 375 x 812 screen they start at 812 - 250 = 562, and
    // the panel runs from 468 to 522.
    taskView = UI::View::make({ 20, H - W / 1.5 - 94, W - 40, 54 });
    taskView->setBackgroundColor(Gfx::Color::whiteColor());
    taskView->layer().setCornerRadius(10);
    taskView->layer().setShadowColor(Gfx::Color::rgb(0x808080));
    taskView->layer().setShadowOffset({ 1, 1 });
    taskView->layer().setShadowRadius(4);
    taskView->layer().setShadowOpacity(0.6);
    addSubview(taskView);
    auto signIcon = UI::ImageView::make({ 10, 13, 28, 28 });
    signIcon->setImage(UI::Image::named("home_icon_sign"));
    taskView->addSubview(signIcon);
    double panelWidth = W - 40;
    // Leaves room for the icon on the left and the button on the right: with a 335 wide panel the
    // label ends at 239 and the button starts at 249.
    taskLabel = UI::Label::make({ 48, 0, panelWidth - 48 - 96, 54 });
    taskLabel->setText(Fnd::Str(appCenterTextAt(texts.tabbarTextData, 22)));
    taskLabel->setFont(Gfx::Font::system(13 * W / 375));
    taskView->addSubview(taskLabel);

    // Read once while building; it picks both the button's image and its text, so the two agree.
    bool signedToday = AppDelegate::shared().user_today_signed == "1";
    taskButton = UI::Button::make({ panelWidth - 86, (54 - 28) / 2.0, 76, 28 });
    taskButton->setBackgroundImage(signedToday ? UI::Image::named("home_icon_sign_bg0.png") : UI::Image::named("home_icon_sign_bt1.png"));
    taskButtonLabel = UI::Label::make({ 0, 0, 76, 28 });
    taskButtonLabel->setText(Fnd::Str(appCenterTextAt(texts.tabbarTextData, signedToday ? 21 : 20)));
    taskButtonLabel->setFont(Gfx::Font::system(13));
    taskButtonLabel->setTextAlignment(Gfx::TextAlignment::Center);
    taskButton->addSubview(taskButtonLabel);
    taskButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->taskTapped();
    }, UI::ControlEventTouchUpInside);
    taskView->addSubview(taskButton);
}

void AppCenterView::close()
{
    if (m_closing)
        return;
    m_closing = true;
    // A strong reference this time: it keeps the view alive until the completion has removed it.
    auto self = sharedAs<AppCenterView>();
    UI::View::animate(fadeDuration, [self] {
        self->setBackgroundColor(Gfx::Color::rgb(0xFFFFFF, 0));
        self->closeButton->setAlpha(0);
        for (auto& button : self->shortcuts)
            button->setAlpha(0);
        self->taskView->setAlpha(0);
    }, [self](bool) { self->removeFromSuperview(); });
}

void AppCenterView::pushAndClose(const std::shared_ptr<UI::ViewController>& controller)
{
    // A null controller is skipped, yet the pop-up still fades out.
    if (controller)
        ToolClass::pushVC(controller);
    if (m_closing)
        return;
    m_closing = true;
    auto self = sharedAs<AppCenterView>();
    UI::View::animate(pushFadeDuration, [self] { self->setAlpha(0); }, [self](bool) { self->removeFromSuperview(); });
}

void AppCenterView::shortcutTapped(size_t index)
{
    switch (index) {
    case 0:
        pushAndClose(MoveGameVC::make());
        break;
    case 1:
        // Returns before pushAndClose, so the pop-up is not closed by a tap that only led to
        // login.
        if (!TempData::getuserdata()) {
            JumpToAppointVC::home_to_login();
            return;
        }
        pushAndClose(appCenterControllerNamed("GoodVoucherVC"));
        break;
    case 2:
        pushAndClose(ChooseApplyGameTypeVC::make());
        break;
    case 3:
        pushAndClose(appCenterControllerNamed("TradeVC"));
        break;
    default:
        break;
    }
}

void AppCenterView::taskTapped()
{
    if (!TempData::getuserdata()) {
        JumpToAppointVC::home_to_login();
        return;
    }
    pushAndClose(appCenterControllerNamed("ZRTaskCenterVC"));
}
