/*
 * Builds the hide sheet from code and handles its three answers. The tick lives only in boxBtn's
 * selected flag until the user confirms; cancelling removes the sheet and stores nothing.
 * Confirming removes the sheet, stores the tick if it is set, and then lets the subclass tell its
 * delegate.
 */
#include "screenparts/balls/SuspendedHiddenBaseView.h"

#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

void SuspendedHiddenBaseView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    double W = UI::Screen::main().width();
    double H = UI::Screen::main().height();
    // The box is centred on the screen, not in the given frame, and is wider when the screen is
    // wider than it is tall.
    double a = W < H ? 300 : 340;
    Gfx::Color orange = Gfx::Color::rgb(0xFF9019);
    // The buttons and the tap recogniser sit inside this sheet, so their callbacks hold it weakly
    // to avoid a cycle.
    std::weak_ptr<SuspendedHiddenBaseView> weakSelf = sharedAs<SuspendedHiddenBaseView>();

    auto box = UI::View::make({ (W - a) / 2, (H - 210) / 2, a, 210 });
    box->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.75));
    box->layer().setCornerRadius(5);
    box->setClipsToBounds(true);
    addSubview(box);

    auto hint = UI::Label::make({ 0, 20, a, 30 });
    hint->setFont(Gfx::Font::boldSystem(20));
    hint->setTextColor(orange);
    hint->setTextAlignment(Gfx::TextAlignment::Center);
    hint->setText(ZMChineseConvert::languageAutoConvert("重新登陆可再次显示"));
    box->addSubview(hint);

    auto tickText = UI::Label::make();
    tickText->setFont(Gfx::Font::system(18));
    tickText->setTextColor(Gfx::Color::whiteColor());
    tickText->setText(ZMChineseConvert::languageAutoConvert("不再弹出此提示"));
    // The text is measured before it gets a frame because the tick and text are centred as one row
    // of 30 + 5 + o. With a = 300 and o = 120 the tick starts at 72.5 and the text at 107.5.
    double o = std::min(a, tickText->sizeThatFits({ a, 30 }).width);
    double tickTop = hint->frame().maxY() + 30;

    boxBtn = UI::Button::make({ (a - 35 - o) / 2, tickTop, 30, 30 });
    boxBtn->setImage(UI::Image::named("Image.bundle/sdk_suspend_uncheck"));
    boxBtn->setSelected(false);
    boxBtn->addAction([weakSelf] {
        if (auto self = weakSelf.lock())
            self->checked();
    }, UI::ControlEventTouchUpInside);
    box->addSubview(boxBtn);

    tickText->setFrame({ boxBtn->frame().maxX() + 5, tickTop, o, 30 });
    // Tapping the text toggles the tick just as tapping the small button does.
    tickText->setUserInteractionEnabled(true);
    tickText->addGestureRecognizer(UI::TapGestureRecognizer::make([weakSelf](UI::GestureRecognizer&) {
        if (auto self = weakSelf.lock())
            self->checked();
    }));
    box->addSubview(tickText);

    // The 91 is the two outer margins of 33 and the gap of 25. With a = 300 each button is 104.5
    // wide, and the hide button ends at 267, 33 from the right side.
    double buttonWidth = (a - 91) / 2;
    double buttonTop = boxBtn->frame().maxY() + 30;
    auto cancel = UI::Button::make({ 33, buttonTop, buttonWidth, 44 });
    cancel->layer().setBorderWidth(1);
    cancel->layer().setBorderColor(orange);
    cancel->layer().setCornerRadius(5);
    cancel->setClipsToBounds(true);
    auto& texts = LanguageManage::shared().searchTextData;
    // The size check covers a missing or short text table; the button then has no title but still
    // works.
    cancel->setTitle(texts && texts->size() > 9 ? Fnd::Str((*texts)[9]) : Fnd::Str());
    cancel->setTitleColor(orange);
    cancel->titleLabel()->setFont(Gfx::Font::system(18));
    cancel->addAction([weakSelf] {
        if (auto self = weakSelf.lock())
            self->cancelHidden();
    }, UI::ControlEventTouchUpInside);
    box->addSubview(cancel);

    auto hide = UI::Button::make({ cancel->frame().maxX() + 25, buttonTop, buttonWidth, 44 });
    hide->layer().setCornerRadius(5);
    hide->setClipsToBounds(true);
    auto gradient = UI::GradientLayer::make();
    gradient->setFrame(hide->bounds());
    gradient->setColors({ Gfx::Color::rgb(0xFFAB19), orange });
    gradient->setLocations({ 0, 1 });
    gradient->setStartPoint({ 0, 0.5 });
    gradient->setEndPoint({ 1, 0.5 });
    // The gradient goes in before the title label, so the label is drawn above it.
    hide->layer().addSublayer(gradient);
    auto hideTitle = UI::Label::make(hide->bounds());
    hideTitle->setFont(Gfx::Font::system(18));
    hideTitle->setTextColor(Gfx::Color::black());
    hideTitle->setTextAlignment(Gfx::TextAlignment::Center);
    hideTitle->setText(ZMChineseConvert::languageAutoConvert("隐藏"));
    hide->addSubview(hideTitle);
    hide->addAction([weakSelf] {
        if (auto self = weakSelf.lock())
            self->hiddenView();
    }, UI::ControlEventTouchUpInside);
    box->addSubview(hide);
}

void SuspendedHiddenBaseView::checked()
{
    // The image and the selected flag must change together: the user sees the one, hiddenView
    // reads the other.
    if (boxBtn->isSelected()) {
        boxBtn->setImage(UI::Image::named("Image.bundle/sdk_suspend_uncheck"));
        boxBtn->setSelected(false);
    } else {
        boxBtn->setImage(UI::Image::named("Image.bundle/sdk_suspend_checked"));
        boxBtn->setSelected(true);
    }
}

void SuspendedHiddenBaseView::cancelHidden()
{
    removeFromSuperview();
}

void SuspendedHiddenBaseView::hiddenView()
{
    // Leaving the superview may release the last owner, and boxBtn and tellDelegate are still used
    // after it.
    auto keepAlive = sharedView();
    removeFromSuperview();
    if (boxBtn->isSelected())
        Fnd::UserDefaults::standard().setString(hiddenTipKey, "yes");
    tellDelegate();
}
