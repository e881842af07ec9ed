/*
 * Puts up the verification card, built in one pass by initWithFrame, and wires its two buttons
 * back to the view. Swipe-back is turned off at the start of initWithFrame and on again in
 * close(), so the two belong together. bindUDID() ends in close() as well, which makes that method
 * the common way out: taking the view off the screen without it leaves the swipe off.
 */
#include "screenparts/install/BindUDIDView.h"

#include "api/request/ApiFunc.h"
#include "screenparts/tips/TipCard.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallPopUp.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

void BindUDIDView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    TipCard::setSwipeBackOfCurrentScreen(false);
    const double H = UI::Screen::main().height();
    const double w = frame.width() - 40;
    InstallPopUp::dim(*this);
    // The width comes from the frame but the vertical centring from the screen, so the view should
    // start at the top of the screen.
    backView = UI::View::make({ 20, (H - 211) / 2, w, 211 });
    backView->setBackgroundColor(Gfx::Color::whiteColor());
    backView->layer().setCornerRadius(5);
    backView->setClipsToBounds(true);
    addSubview(backView);

    titleLab = InstallPopUp::label(*backView, { 33, 29, w, 19 }, Gfx::Font::boldSystem(20), 0x232323, "验证设备");
    // Positions run down from the title: it ends at 48, the message spans 73 to 109 and the button
    // 142 to 186, which leaves 25 points of the 211.
    auto message = InstallPopUp::label(*backView, { 33, titleLab->frame().maxY() + 25, w - 66, 36 }, Gfx::Font::system(15),
        0x999999, "首次下载游戏，系统需要验证当前设备信息！");
    message->setNumberOfLines(0);

    // The view owns the buttons and the buttons own their actions, so a strong capture would form
    // a cycle and the view would never be freed.
    std::weak_ptr<BindUDIDView> weak = sharedAs<BindUDIDView>();
    verifyBtn = UI::Button::make({ 35, message->frame().maxY() + 33, w - 70, 44 });
    verifyBtn->layer().setCornerRadius(22);
    verifyBtn->setClipsToBounds(true);
    auto gradient = UI::GradientLayer::make();
    gradient->setFrame(verifyBtn->bounds());
    gradient->setColors({ ToolClass::colorWithHex(0x00A2FF), ToolClass::colorWithHex(0x025BFF) });
    gradient->setStartPoint({ 0, 0 });
    gradient->setEndPoint({ 1, 0 });
    verifyBtn->layer().addSublayer(gradient);
    // Added after the gradient layer, so that the text is drawn above it.
    auto verifyLab = InstallPopUp::label(*verifyBtn, verifyBtn->bounds(), Gfx::Font::system(18), 0xFFFFFF, "马上验证");
    verifyLab->setTextAlignment(Gfx::TextAlignment::Center);
    verifyBtn->addAction([weak] {
        if (auto self = weak.lock())
            self->bindUDID();
    }, UI::ControlEventTouchUpInside);
    backView->addSubview(verifyBtn);

    // The picture fills just the lower left 15 by 15 of the button; the other 12 points above and
    // to the right enlarge the area that takes the tap.
    auto closeBtn = UI::Button::make({ w - 27, 0, 27, 27 });
    closeBtn->setAccessibilityIdentifier("close");
    auto closeImg = UI::ImageView::make({ 0, 12, 15, 15 });
    closeImg->setImage(UI::Image::named("qoa_close_gray"));
    closeBtn->addSubview(closeImg);
    closeBtn->addAction([weak] {
        if (auto self = weak.lock())
            self->close();
    }, UI::ControlEventTouchUpInside);
    backView->addSubview(closeBtn);
}

std::string BindUDIDView::verifyLink()
{
    return ApiFunc::urlManage(Fnd::Config::shared().text("install.verifyServer") + "/index.php/ios/verify");
}

void BindUDIDView::bindUDID()
{
    // close() may drop the last owner of the view, so this reference holds it until the method
    // returns.
    auto keepAlive = sharedView();
    Fnd::Application::shared().openURL(verifyLink());
    close();
}

void BindUDIDView::close()
{
    TipCard::setSwipeBackOfCurrentScreen(true);
    removeFromSuperview();
}
