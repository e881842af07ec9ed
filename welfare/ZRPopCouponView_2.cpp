/*
 * Builds the pop-up's fixed layout during frame initialisation; later calls change just the
 * amount's text and font. Positions derive from the screen size, not from the frame passed in.
 * Closing detaches the view from its parent, and the superview callback reports both attaching and
 * detaching to the app-wide pop-up count.
 */
#include "welfare/ZRPopCouponView_2.h"

#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "screenparts/popups/PopCouponParts.h"

void ZRPopCouponView_2::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.7));
    initSubview();
}

void ZRPopCouponView_2::initSubview()
{
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    const double height = screen.height();
    const Gfx::Color red = ToolClass::colorWithHex(0xFD3E16);

    auto picture = PopCouponParts::addPicture(*this, "coupon_2_bg.png", { 0, height / 2 - screen.fit(174), width, screen.fit(348) });

    // With a picture 348u high, 348 / 2.35 is about 148u, so the label starts near 83u and its
    // centre sits near 146u, above the picture's middle at 174u.
    m_label1 = UI::Label::make({ 0, picture->frame().height() / 2.35 - screen.fit(65), width, screen.fit(126) });
    m_label1->setText(Fnd::Str("15"));
    m_label1->setFont(Gfx::Font::boldSystem(screen.fit(80)));
    m_label1->setTextColor(red);
    m_label1->setTextAlignment(Gfx::TextAlignment::Center);
    picture->addSubview(m_label1);

    const double badge = screen.fit(24);
    m_label2 = UI::Label::make({ width / 2 - screen.fit(65), m_label1->frame().y() + 10, badge, badge });
    m_label2->setText(Fnd::Str("¥"));
    m_label2->setFont(Gfx::Font::system(screen.fit(22)));
    m_label2->setTextColor(Gfx::Color::whiteColor());
    m_label2->setBackgroundColor(red);
    m_label2->setTextAlignment(Gfx::TextAlignment::Center);
    // Half the side turns the square badge into a circle.
    m_label2->layer().setCornerRadius(badge / 2);
    m_label2->setClipsToBounds(true);
    picture->addSubview(m_label2);

    m_label3 = UI::Label::make({ width / 2 + screen.fit(50), m_label1->frame().maxY() - screen.fit(40), screen.fit(30), screen.fit(40) });
    m_label3->setText(ZMChineseConvert::languageAutoConvert("元"));
    m_label3->setFont(Gfx::Font::system(screen.fit(22)));
    m_label3->setTextColor(red);
    picture->addSubview(m_label3);

    std::weak_ptr<ZRPopCouponView_2> weakSelf = sharedAs<ZRPopCouponView_2>();
    // Unscaled offsets leave 20 to the right edge and 10 between button and picture.
    m_closeButton = UI::Button::make({ width - 60, height / 2 - screen.fit(174) - 50, 40, 40 });
    m_closeButton->setImage(UI::Image::named("coupon_2_close"));
    // The view owns the button, so a strong capture would form a cycle; the locked pointer also
    // keeps the view alive throughout close().
    m_closeButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->close();
    }, UI::ControlEventTouchUpInside);
    addSubview(m_closeButton);
}

void ZRPopCouponView_2::didMoveToSuperview()
{
    UI::View::didMoveToSuperview();
    // A null superview means the view has been removed.
    AppDelegate::shared().countPopWindow(superview() != nullptr, m_counted);
}

void ZRPopCouponView_2::setAmount(const Fnd::Str& amount)
{
    // Needs initWithFrame() first, since that creates the label.
    m_label1->setText(amount);
    // "5" gets 120u, while "15" or an empty text gets 80u.
    m_label1->setFont(Gfx::Font::boldSystem(UI::Screen::fitted(Fnd::Text16::length(amount.utf8()) == 1 ? 120 : 80)));
}

Fnd::Str ZRPopCouponView_2::amount() const
{
    return m_label1->text();
}

void ZRPopCouponView_2::close()
{
    removeFromSuperview();
}
