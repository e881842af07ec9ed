/*
 * Builds the coupon-claimed pop-up and starts its closing timer as soon as it is initialised.
 * setData then switches the title and picture between the two claim states. Every way out, whether
 * the coupon button, a tap on the dimmed area or the timer, stops the timer first and then hides
 * and removes the view.
 */
#include "home/popups/GetSuccessView.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "home/popups/GetSuccessView_Delegate.h"

void GetSuccessView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    initUI();
}

void GetSuccessView::initUI()
{
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    const double height = screen.height();
    // The buttons belong to this view, so their actions hold it weakly to avoid a cycle.
    std::weak_ptr<GetSuccessView> weakSelf = sharedAs<GetSuccessView>();

    auto dim = UI::Button::make({ 0, 0, width, height });
    dim->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    dim->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->closeClick();
    }, UI::ControlEventTouchUpInside);
    // Added before the card, so the card lies in front of it.
    addSubview(dim);

    const double cardWidth = screen.fit(250);
    const double cardHeight = screen.fit(170);
    m_card = UI::View::make({ width / 2 - screen.fit(125), height / 2 - screen.fit(85), cardWidth, cardHeight });
    m_card->setBackgroundColor(Gfx::Color::whiteColor());
    m_card->layer().setCornerRadius(15);
    m_card->setClipsToBounds(true);
    addSubview(m_card);

    m_title = UI::Label::make({ 0, screen.fit(10), cardWidth, screen.fit(26) });
    m_title->setText(ZMChineseConvert::languageAutoConvert("领取成功"));
    m_title->setFont(Gfx::Font::boldSystem(screen.fit(20)));
    m_title->setTextAlignment(Gfx::TextAlignment::Center);
    m_title->setNumberOfLines(0);
    m_title->setTextColor(ToolClass::colorWithHex(0x288DFF));
    m_card->addSubview(m_title);

    m_successImg = UI::ImageView::make(UI::Image::named("getSuccessImg"));
    // Keeps the picture's 250 to 97 proportion. At scale 1 it runs from 36 to 133 while the button
    // starts at 130, so the button, added later, covers the last 3 points.
    m_successImg->setFrame({ 0, m_title->frame().maxY(), cardWidth, cardWidth * 97 / 250 });
    m_card->addSubview(m_successImg);

    m_seeButton = UI::Button::make({ 0, cardHeight - screen.fit(40), cardWidth, screen.fit(40) });
    m_seeButton->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    m_seeButton->setTitle(ZMChineseConvert::languageAutoConvert("查看我的优惠券"));
    m_seeButton->setTitleColor(Gfx::Color::whiteColor());
    m_seeButton->titleLabel()->setFont(Gfx::Font::system(screen.fit(15)));
    m_seeButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->seeClick();
    }, UI::ControlEventTouchUpInside);
    m_card->addSubview(m_seeButton);

    // The timer holds the pop-up until it fires or is stopped.
    auto self = sharedAs<GetSuccessView>();
    // The view holds the timer and the timer's action holds the view, a cycle that stopTimer
    // breaks on each way out.
    m_timer = Fnd::Timer::scheduled(closeDelay, false, [self] { self->closeClick(); });
}

// Call after initWithFrame, which makes the views changed here. Until then the title reads as
// claimed now, with the picture "getSuccessImg".
void GetSuccessView::setData(int state)
{
    m_state = state;
    const bool now = state == 0;
    m_title->setText(ZMChineseConvert::languageAutoConvert(now ? "领取成功" : "已领取"));
    m_title->setTextColor(ToolClass::colorWithHex(now ? 0x288DFF : 0x666666));
    m_successImg->setImage(UI::Image::named(now ? "getSuccessImg_0" : "getSuccessImg_1"));
}

void GetSuccessView::stopTimer()
{
    // A repeated call finds no timer and does nothing.
    if (m_timer)
        m_timer->invalidate();
    m_timer = nullptr;
}

void GetSuccessView::seeClick()
{
    // Stopped before the delegate runs, so the timeout cannot close the pop-up a second time
    // afterwards.
    stopTimer();
    // If the delegate is gone, the tap simply closes the pop-up.
    if (auto delegate = m_delegate.lock())
        delegate->seeGetSuccess();
    setHidden(true);
    removeFromSuperview();
}

void GetSuccessView::closeClick()
{
    stopTimer();
    setHidden(true);
    removeFromSuperview();
}
